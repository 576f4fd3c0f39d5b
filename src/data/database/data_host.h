#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/namespace.h"

namespace Tarvex::Engine {
class HttpsClient;
}

// Where the design files and the locale files come from: one HTTPS host a domain word, fetched through whatever
// client the caller hands in.
namespace Tarvex::Database {

struct FetchRequest {
    std::string url;
    /// The whole request, body included, must end within this time or fail.
    std::chrono::milliseconds timeout{};
};

struct FetchResult {
    /// False when no complete response arrived: no connection, an untrusted certificate, a broken body, a time-out.
    bool received = false;
    int status = 0;
    std::string body;
    /// Why nothing was received.
    std::string error;

    /// A complete response with a 2xx status.
    bool Succeeded() const { return received && status >= 200 && status < 300; }
    /// Why the request failed, for the log.
    std::string Failure() const;
};

using Fetch = std::function<FetchResult(const FetchRequest&)>;

/// Fetches through `client`, which checks the peer's certificate and name and ends every request after its own
/// time-out (the same 30 s by default). The client must outlive the result.
Fetch HttpsFetch(const HttpsClient& client);

struct DataHost {
    /// Every design and locale request gives up after this.
    static constexpr std::chrono::milliseconds kRequestTimeout{30'000};

    Fetch fetch;
    /// The word before the service domain that picks the environment ("prod" in the shipped settings).
    std::string domainWord;
    std::string serviceDomain;

    /// "https://" + word + "." + service domain + "/" + path.
    std::string Url(std::string_view path) const;
    /// A failed fetch when no fetcher is set.
    FetchResult Get(std::string_view path) const;
};

}  // namespace Tarvex::Database
