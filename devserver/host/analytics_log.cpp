/*
 * Turns a posted body into one JSON line stamped with the UTC time in whole seconds, and appends
 * it to a file that is opened and closed again for each event.
 */
#include "devserver/host/analytics_log.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>
#include <chrono>

#include <fmt/chrono.h>

#include "engine/core/log.h"

namespace Tarvex::Server {

AnalyticsLog::AnalyticsLog(std::filesystem::path file) : file_(std::move(file)) {}

bool AnalyticsLog::Record(std::string_view path, std::string_view body) {
    // With exceptions turned off, malformed text comes back as a discarded value. Valid JSON that
    // is not an object, such as `[1]`, is refused as well.
    nlohmann::json event = nlohmann::json::parse(body, nullptr, false);
    if (event.is_discarded() || !event.is_object()) return false;
    const nlohmann::json line = {
        {"time", fmt::format("{:%FT%TZ}", std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()))},
        {"path", path},
        {"body", std::move(event)},
    };
    // Without an indent, dump() escapes line breaks inside strings, so an event cannot spread over
    // two lines.
    const std::string text = line.dump() + '\n';
    const std::lock_guard lock(mutex_);
    std::error_code ignored;
    std::filesystem::create_directories(file_.parent_path(), ignored);
    // The events carry device and advertising identifiers: only the user may read them.
    const int descriptor = open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    // A write that stores only part of the line counts as a failure too.
    const bool written =
        descriptor >= 0 && write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (descriptor >= 0) close(descriptor);
    if (!written) Log::Error("analytics: cannot append to {}", file_.string());
    return written;
}

}  // namespace Tarvex::Server
