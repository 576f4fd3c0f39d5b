#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Tarvex::Client {

/// The device-side client of one analytics service. On this platform no service's library is present, so each call
/// is kept as one JSON line appended to a file of the data folder: {"client", "call", "args"}. Nothing leaves the
/// machine. A line that cannot be written is logged and lost.
class ClientCallLog {
public:
    /// The file, in the data folder, that every client appends to.
    static constexpr std::string_view kFileName = "analytics_clients.jsonl";

    ClientCallLog(std::filesystem::path file, std::string client)
        : file_(std::move(file)), client_(std::move(client)) {}

    /// Appends one call; `argsJson` is a JSON array or object.
    void Call(std::string_view call, std::string_view argsJson = "[]") const;

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::string client_;
};

}  // namespace Tarvex::Client
