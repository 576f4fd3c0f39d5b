#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace Tarvex::Server {

/// Keeps every analytics event the client posts: one JSON object a line, appended to a file.
/// Safe to call from the host's worker threads.
class AnalyticsLog {
public:
    explicit AnalyticsLog(std::filesystem::path file);

    /// Appends {"time", "path", "body"}; false when `body` is not a JSON object or the line cannot be written.
    bool Record(std::string_view path, std::string_view body);

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::mutex mutex_;
};

}  // namespace Tarvex::Server
