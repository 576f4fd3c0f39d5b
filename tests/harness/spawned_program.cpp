/*
 * Starts a built program as a child process with its output sent to two files, and follows it
 * through its process id and those files. A `pid_` of 0 means that there is no child to signal or
 * wait for: the start failed, or the end has been collected. Kill, AwaitExit and AwaitLog can each
 * collect the end, and whichever does so sets `pid_` to 0.
 */
#include "tests/harness/spawned_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <thread>

#include "engine/core/files.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace Tarvex::Harness {

using namespace std::chrono_literals;

SpawnedProgram::SpawnedProgram(const Engine::TemporaryFolder& folder, std::vector<std::string> arguments,
                               const char* videoDriver, const char* program)
    : out_(folder.path() / "out"), err_(folder.path() / "err") {
    // Taken from the folder of the running executable, so the working directory does not matter.
    // The path also serves as argv[0].
    arguments.insert(arguments.begin(),
                     (std::filesystem::read_symlink("/proc/self/exe").parent_path() / program).string());
    // These pointers lead into the strings of `arguments`, which must not change from here until
    // the spawn.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment{std::string("SDL_VIDEODRIVER=") + videoDriver, "ALSOFT_DRIVERS=null"};
    for (char** each = environ; *each; ++each) {
        // An inherited video driver is dropped, so that the one chosen above is the only one.
        if (!std::string_view(*each).starts_with("SDL_VIDEODRIVER=")) environment.emplace_back(*each);
    }
    std::vector<char*> envp;
    for (std::string& each : environment) envp.push_back(each.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Descriptors 1 and 2 are standard output and error. Truncating means that a second program
    // started in the same folder overwrites the output of the first.
    posix_spawn_file_actions_addopen(&files, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&files);
}

SpawnedProgram::~SpawnedProgram() { Kill(); }

void SpawnedProgram::Signal(int signal) const {
    if (pid_ != 0) kill(pid_, signal);
}

void SpawnedProgram::Kill() {
    if (pid_ == 0) return;
    kill(pid_, SIGKILL);
    // Waits for the end, so that no zombie is left and the id is not used again after the system
    // may have given it to another process.
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
}

// A child ended by SIGKILL (9) gives 137. An end already collected by Kill or AwaitLog has no
// status left to report, and the result is −1 after the full limit.
int SpawnedProgram::AwaitExit(std::chrono::milliseconds limit) {
    for (auto waited = 0ms; waited < limit; waited += 10ms) {
        int status = 0;
        if (pid_ != 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = 0;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(10ms);
    }
    return -1;
}

std::string SpawnedProgram::Out() const { return Engine::ReadFile(out_).value_or(""); }
std::string SpawnedProgram::Err() const { return Engine::ReadFile(err_).value_or(""); }

bool SpawnedProgram::AwaitLog(std::string_view text, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (Log().find(text) != std::string::npos) return true;
        if (pid_ == 0 || waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = 0;
            // Read once more, because the program may have written the text between the last read
            // and its end.
            return Log().find(text) != std::string::npos;
        }
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

namespace {

/// The value of `key=` in key=value lines; empty when there is none.
std::string Setting(std::string_view lines, std::string_view key) {
    // With the "=" in the prefix, a key does not match a longer one that starts with it.
    const std::string prefix = std::string(key) + "=";
    for (size_t start = 0; start < lines.size();) {
        // A last line without a newline ends at the end of the text; `start` then passes it and
        // the loop stops.
        const size_t end = std::min(lines.find('\n', start), lines.size());
        const std::string_view line = lines.substr(start, end - start);
        if (line.starts_with(prefix)) return std::string(line.substr(prefix.size()));
        start = end + 1;
    }
    return {};
}

}  // namespace

// A key that the file lacks gives an empty argument, so read the file only once it is complete.
std::vector<std::string> StandInArguments(std::string_view portsFile) {
    return {"--service-domain", Setting(portsFile, "domain"),   "--https-port", Setting(portsFile, "https"),
            "--observer-port",  Setting(portsFile, "observer"), "--ca-file",    Setting(portsFile, "ca")};
}

}  // namespace Tarvex::Harness
