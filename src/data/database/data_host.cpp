/*
 * Builds the HTTPS address of a file and fetches it through a replaceable function, reporting a
 * missing fetcher or an incomplete response in the FetchResult.
 */
#include "data/database/data_host.h"

#include <fmt/format.h>

#include "engine/net/https_client.h"

namespace Tarvex::Database {

std::string FetchResult::Failure() const {
    // Meant for a result that did not succeed: a complete one failed by its status alone, so the
    // status is the reason.
    if (!received) return error.empty() ? std::string("no response") : error;
    return fmt::format("HTTP status {}", status);
}

std::string DataHost::Url(std::string_view path) const {
    return fmt::format("https://{}.{}/{}", domainWord, serviceDomain, path);
}

Fetch HttpsFetch(const HttpsClient& client) {
    return [&client](const FetchRequest& request) {
        const HttpsResponse response = client.Get(request.url);
        // A status with a broken body, or a time-out after the status, is no complete response.
        const bool complete = response.ok || (response.status != 0 && response.status / 100 != 2 && !response.timedOut);
        // When ok is false, a 404 without a time-out is complete and reports its status, while a
        // 200 counts as not received and reports the error text.
        return FetchResult{.received = complete,
                           .status = static_cast<int>(response.status),
                           .body = response.ok ? response.body : std::string(),
                           .error = response.error};
    };
}

FetchResult DataHost::Get(std::string_view path) const {
    // received keeps its default of false, so Succeeded() is false and Failure() gives this text.
    if (!fetch) return FetchResult{.error = "no fetcher"};
    return fetch(FetchRequest{Url(path), kRequestTimeout});
}

}  // namespace Tarvex::Database
