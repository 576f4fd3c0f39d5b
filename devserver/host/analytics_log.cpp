#include "devserver/host/analytics_log.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>

#include <fmt/chrono.h>

#include "engine/core/log.h"

namespace Tarvex::Server {

AnalyticsLog::AnalyticsLog(std::filesystem::path file) : file_(std::move(file)) {}

bool AnalyticsLog::Record(std::string_view path, std::string_view body) {
    nlohmann::json event = nlohmann::json::parse(body, nullptr, false);
    if (event.is_discarded() || !event.is_object()) return false;
    const nlohmann::json line = {
        {"time", fmt::format("{:%FT%TZ}", std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()))},
        {"path", path},
        {"body", std::move(event)},
    };
    const std::lock_guard lock(mutex_);
    std::error_code ignored;
    std::filesystem::create_directories(file_.parent_path(), ignored);
    std::ofstream out(file_, std::ios::app);
    out << line.dump() << '\n';
    out.flush();
    if (!out) {
        Log::Error("analytics: cannot append to {}", file_.string());
        return false;
    }
    return true;
}

}  // namespace Tarvex::Server
