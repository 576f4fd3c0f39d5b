#include <gmock/gmock.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "app/app/game_host.h"
#include "engine/core/build_info.h"
#include "engine/core/files.h"
#include "engine/core/clock.h"
#include "engine/platform/fake_platform.h"

extern char** environ;

namespace Tarvex::App {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

/// The game, started with its output in files, killed when a test leaves it running.
class Game {
public:
    Game(const Engine::TemporaryFolder& folder, std::vector<std::string> arguments, const char* videoDriver = "offscreen",
         const char* program = "tarvex")
        : out_(folder.path() / "out"), err_(folder.path() / "err") {
        arguments.insert(arguments.begin(),
                         (std::filesystem::read_symlink("/proc/self/exe").parent_path() / program).string());
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment{std::string("SDL_VIDEODRIVER=") + videoDriver, "ALSOFT_DRIVERS=null"};
        for (char** each = environ; *each; ++each) {
            if (!std::string_view(*each).starts_with("SDL_VIDEODRIVER=")) environment.emplace_back(*each);
        }
        std::vector<char*> envp;
        for (std::string& each : environment) envp.push_back(each.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&files, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&files);
    }
    ~Game() {
        if (pid_ == 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void Signal(int signal) const { kill(pid_, signal); }
    /// The exit status within `limit`, or −1 while it runs.
    int AwaitExit(std::chrono::milliseconds limit) {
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
    std::string Out() const { return Engine::ReadFile(out_).value_or(""); }
    std::string Err() const { return Engine::ReadFile(err_).value_or(""); }

private:
    std::filesystem::path out_, err_;
    pid_t pid_ = 0;
};

TEST(Program, PrintsTheVersionAlone) {
    const Engine::TemporaryFolder folder;
    Game game(folder, {"--version"});
    EXPECT_EQ(game.AwaitExit(20s), 0);
    EXPECT_EQ(game.Out(), std::string(Engine::ApplicationVersion()) + "\n");
}

TEST(Program, RefusesABadSize) {
    const Engine::TemporaryFolder folder;
    Game game(folder, {"--size", "0x720"});
    EXPECT_EQ(game.AwaitExit(20s), 2);
    EXPECT_THAT(game.Err(), HasSubstr("--size: '0x720' is not WIDTHxHEIGHT"));
}

TEST(Program, WithoutAGlContextEndsWithOneLineThatNamesTheCause) {
    const Engine::TemporaryFolder folder;
    Game game(folder, {"--data-dir", (folder.path() / "data").string()}, "no-such-driver");
    EXPECT_EQ(game.AwaitExit(20s), 1);
    const std::string err = game.Err();
    const std::string last = err.substr(err.rfind("tarvex: ") == std::string::npos ? 0 : err.rfind("tarvex: "));
    EXPECT_THAT(last, testing::StartsWith("tarvex: no GL context: "));
    EXPECT_EQ(std::ranges::count(last, '\n'), 1) << last;
}

TEST(Program, QuitsCleanlyOnTerm) {
    const Engine::TemporaryFolder folder;
    Game game(folder, {"--data-dir", (folder.path() / "data").string(), "--size", "320x200"});
    // Running once its window is up.
    for (auto waited = 0ms; waited < 20s && game.Err().find("display 320x200") == std::string::npos; waited += 20ms) {
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_THAT(game.Err(), HasSubstr("display 320x200"));
    std::this_thread::sleep_for(200ms);
    game.Signal(SIGTERM);
    EXPECT_EQ(game.AwaitExit(20s), 0) << game.Err();
}

/// The value of `key=` in the stand-in's ports file.
std::string Setting(const std::string& file, const std::string& key) {
    const size_t start = file.find(key + "=");
    if (start == std::string::npos) return {};
    const size_t value = start + key.size() + 1;
    return file.substr(value, file.find('\n', value) - value);
}

TEST(Program, LogsInToTheStandInReachesTheMenuAndQuitsOnTerm) {
    const Engine::TemporaryFolder serverFolder;
    const std::filesystem::path ports = serverFolder.path() / "ports";
    Game server(serverFolder, {"--data-dir", (serverFolder.path() / "data").string(), "--ports-file", ports.string()},
                "offscreen", "tarvex-devserver");
    std::string settings;
    for (auto waited = 0ms; waited < 30s && settings.find("ready") == std::string::npos; waited += 20ms) {
        std::this_thread::sleep_for(20ms);
        settings = Engine::ReadFile(ports).value_or("");
    }
    ASSERT_THAT(settings, HasSubstr("ready")) << server.Err();

    const Engine::TemporaryFolder folder;
    Game game(folder, {"--data-dir", (folder.path() / "data").string(), "--size", "320x200", "--service-domain",
                       Setting(settings, "domain"), "--https-port", Setting(settings, "https"), "--observer-port",
                       Setting(settings, "observer"), "--ca-file", Setting(settings, "ca")});
    const auto log = [&] { return game.Out() + game.Err(); };
    for (auto waited = 0ms; waited < 60s && log().find("OnMainComplete") == std::string::npos; waited += 50ms) {
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_THAT(log(), HasSubstr("OnMainComplete"));
    EXPECT_THAT(log(), HasSubstr("signal: 53"));
    game.Signal(SIGTERM);
    EXPECT_EQ(game.AwaitExit(20s), 0) << game.Err();
    server.Signal(SIGTERM);
    EXPECT_EQ(server.AwaitExit(20s), 0) << server.Err();
}

TEST(GameHost, AMissingContentFolderIsOneLineThatNamesIt) {
    const Engine::TemporaryFolder folder;
    Engine::VirtualClock clock;
    Engine::FakePlatform platform(folder.path() / "data");
    const struct {
        std::filesystem::path content;
        std::string error;
    } cases[] = {
        {folder.path() / "absent", "the content folder " + (folder.path() / "absent").string() + " is missing"},
        {folder.path(), "the content folder " + folder.path().string() + " has no catalogue.yaml"},
    };
    for (const auto& each : cases) {
        try {
            GameHost host(clock, platform, {.contentFolder = each.content});
            ADD_FAILURE() << "started without " << each.content;
        } catch (const StartupError& error) {
            EXPECT_EQ(error.what(), each.error);
        }
    }
}

}  // namespace
}  // namespace Tarvex::App
