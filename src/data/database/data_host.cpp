#include "data/database/data_host.h"

#include <fmt/format.h>

namespace Tarvex::Database {

std::string FetchResult::Failure() const {
    if (!received) return error.empty() ? std::string("no response") : error;
    return fmt::format("HTTP status {}", status);
}

std::string DataHost::Url(std::string_view path) const {
    return fmt::format("https://{}.{}/{}", domainWord, serviceDomain, path);
}

FetchResult DataHost::Get(std::string_view path) const {
    if (!fetch) return FetchResult{.error = "no fetcher"};
    return fetch(FetchRequest{Url(path), kRequestTimeout});
}

}  // namespace Tarvex::Database
