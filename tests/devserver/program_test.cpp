/*
 * Starts the built devserver as a child process and checks it from outside. The program writes its
 * ports, domain and CA file to a ports file; the test waits for that file to be complete, fetches
 * data over HTTPS, connects to the observer over UDP and ends the program with SIGTERM. Child owns
 * the process, so a failed assertion leaves none running.
 */
#include <gmock/gmock.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/files.h"
#include "engine/net/https_client.h"
#include "engine/net/transport.h"

// POSIX leaves it to the program to declare this variable; posix_spawn needs it to pass the
// environment on.
extern char** environ;

namespace Tarvex::Server {
namespace {

using namespace std::chrono_literals;

/// The built program beside this test's own.
std::filesystem::path Program() {
    // Resolved through the running binary, so the working directory of the test does not matter.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tarvex-devserver";
}

/// Lines "key=value" of the ports file.
std::map<std::string, std::string> ReadSettings(const std::string& text) {
    std::map<std::string, std::string> settings;
    std::istringstream lines(text);
    // Splits at the first '=', so a value may contain more of them. A line without one, such as
    // the closing "ready", is skipped.
    for (std::string line; std::getline(lines, line);)
        if (const size_t equals = line.find('='); equals != std::string::npos)
            settings[line.substr(0, equals)] = line.substr(equals + 1);
    return settings;
}

/// A started program, killed when the test leaves it running.
class Child {
public:
    explicit Child(std::vector<std::string> arguments) {
        // The pointers lead into `arguments`, which outlives the call to posix_spawn; the list
        // must end with a null pointer.
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
    }
    ~Child() {
        // Not only a shortcut: kill with pid 0 would signal the test's own process group.
        if (pid_ == 0) return;
        kill(pid_, SIGKILL);
        // Collects the killed child, which would otherwise stay behind as a zombie.
        waitpid(pid_, nullptr, 0);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return pid_ != 0; }
    void Signal(int signal) const { kill(pid_, signal); }
    /// Waits up to `limit` for the program to end: its exit status, or −1 while it runs.
    int AwaitExit(std::chrono::milliseconds limit) {
        for (auto waited = 0ms; waited < limit; waited += 10ms) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                // The child has been collected and the system may reuse its pid, so the destructor
                // must not signal it any more.
                pid_ = 0;
                // Death by a signal is told apart as the shell does it: SIGKILL, number 9, gives
                // 137.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }

private:
    pid_t pid_ = 0;
};

TEST(Program, ServesTheCompiledDataOverHttpsAndStopsCleanlyOnTerm) {
    const TemporaryFolder folder;
    const std::string program = Program().string(), dataDir = (folder.path() / "data").string(),
                      portsFile = (folder.path() / "ports").string();
    Child child({program, "--data-dir", dataDir, "--ports-file", portsFile});
    ASSERT_TRUE(child.Started()) << program;

    std::string ports;
    // "ready" is the last line, so a file that is missing or only half written keeps the loop
    // waiting, for up to 20 s.
    for (auto waited = 0ms; waited < 20s && !ports.ends_with("ready\n"); waited += 20ms) {
        std::this_thread::sleep_for(20ms);
        ports = ReadFile(portsFile).value_or("");
    }
    const auto settings = ReadSettings(ports);
    ASSERT_TRUE(settings.contains("https")) << ports;

    const HttpsClient client({.caFile = settings.at("ca")});
    const std::string base = fmt::format("https://prod.{}:{}/", settings.at("domain"), settings.at("https"));
    const HttpsResponse database = client.Get(base + "_database.dat");
    EXPECT_TRUE(database.ok) << database.error;
    EXPECT_GT(database.body.size(), 1000u);
    EXPECT_TRUE(client.Get(base + "Locales/pt.csv").ok);
    EXPECT_EQ(client.Get(base + "Locales/de.csv").status, 404);

    // The observer takes connections on its UDP port.
    const auto observer = Engine::Transport::CreateClient();
    const auto connection =
        observer->Connect(Engine::Endpoint::Loopback(static_cast<uint16_t>(std::stoi(settings.at("observer")))));
    for (auto waited = 0ms; waited < 5s && !observer->IsConnected(connection); waited += 10ms) {
        observer->Update();
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(observer->IsConnected(connection));

    child.Signal(SIGTERM);
    // 0 means that the program handled the signal and returned by itself; dying of SIGTERM, number
    // 15, would give 143.
    EXPECT_EQ(child.AwaitExit(10s), 0);
}

}  // namespace
}  // namespace Tarvex::Server
