#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvex::Engine {
class TemporaryFolder;
}

namespace Tarvex::Harness {

/// One of the built programs (beside the running test), started with its output in files of `folder` ("out",
/// "err"), and killed when it is left running.
class SpawnedProgram {
public:
    SpawnedProgram(const Engine::TemporaryFolder& folder, std::vector<std::string> arguments,
                   const char* videoDriver = "offscreen", const char* program = "tarvex");
    ~SpawnedProgram();
    SpawnedProgram(const SpawnedProgram&) = delete;
    SpawnedProgram& operator=(const SpawnedProgram&) = delete;

    /// Started, and not yet seen to end.
    bool Running() const { return pid_ != 0; }
    void Signal(int signal) const;
    /// Kills at once, without a chance to save, and reaps it.
    void Kill();
    /// The exit status within `limit` (128 + the signal for a signalled end), or −1 while it runs.
    int AwaitExit(std::chrono::milliseconds limit);
    std::string Out() const;
    std::string Err() const;
    /// Both outputs, for the lines that it logs.
    std::string Log() const { return Out() + Err(); }
    /// Waits until the output holds `text`; false when `limit` passes first or the program ends.
    bool AwaitLog(std::string_view text, std::chrono::milliseconds limit);

private:
    std::filesystem::path out_, err_;
    pid_t pid_ = 0;
};

/// The game's arguments that point it at a running stand-in, from the stand-in's ports file (`key=value` lines:
/// domain, https, observer, ca; then "ready").
std::vector<std::string> StandInArguments(std::string_view portsFile);

}  // namespace Tarvex::Harness
