#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace Tarvex::Engine {

/// What a request came to. Only a whole answer with a status from 200 to 299 is `ok`.
struct HttpsResponse {
    bool ok = false;
    /// The server's status, or 0 when it never answered.
    long status = 0;
    /// Ended by the time-out.
    bool timedOut = false;
    std::string body;
    /// Why the request failed: the connection's error, or "HTTP 404" and the like.
    std::string error;
};

struct HttpsSettings {
    /// The longest a whole request may take.
    std::chrono::milliseconds timeout{30'000};
    std::chrono::milliseconds connectTimeout{10'000};
    /// Certificates of the authorities to trust; empty trusts the system's.
    std::filesystem::path caFile;
};

/// HTTPS only: the peer's certificate and name are always checked, and redirects are not followed.
/// Host names ending in ".localhost" go to 127.0.0.1.
///
/// Posts travel on a thread of the client's own, started by the first Post: the caller's frames never wait for a
/// connection, a handshake (whose certificate store may take tens of milliseconds to load) or a slow peer.
class HttpsClient {
public:
    using Completion = std::function<void(const HttpsResponse&)>;

    explicit HttpsClient(HttpsSettings settings = {});
    /// Requests still running are abandoned and their completions never run; no peer is waited for.
    ~HttpsClient();
    HttpsClient(const HttpsClient&) = delete;
    HttpsClient& operator=(const HttpsClient&) = delete;

    const HttpsSettings& settings() const { return settings_; }
    void SetCaFile(std::filesystem::path caFile) { settings_.caFile = std::move(caFile); }
    void SetTimeout(std::chrono::milliseconds timeout) { settings_.timeout = timeout; }

    /// Blocks until the answer is complete or the time-out ends it.
    HttpsResponse Get(std::string_view url) const;

    /// Starts sending `body`, with header lines such as "Content-Type: application/json". `done` runs inside a
    /// later Pump, on its thread, while `owner` lives. A header line with a line break fails the request.
    void Post(const Tracked& owner, std::string_view url, std::string body, std::vector<std::string> headers,
              Completion done);

    /// Completes the posts that have finished, without waiting for the others.
    void Pump();
    /// Posts whose completion has not run yet.
    size_t PendingCount() const;

private:
    struct Pending;
    struct Transfers;
    /// What a post's completion needs, kept on the caller's thread.
    struct Waiting {
        Ref<const Tracked> owner;
        Completion done;
    };

    HttpsSettings settings_;
    std::unique_ptr<Transfers> transfers_;
    std::map<uint64_t, Waiting> waiting_;
    uint64_t nextPost_ = 1;
};

}  // namespace Tarvex::Engine
