#include <gmock/gmock.h>

#include <signal.h>

#include <chrono>
#include <thread>

#include "app/app/game_host.h"
#include "engine/core/build_info.h"
#include "engine/core/clock.h"
#include "engine/core/files.h"
#include "engine/platform/fake_platform.h"
#include "tests/harness/spawned_program.h"

namespace Tarvex::App {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

/// The game (or the stand-in), started with its output in files, killed when a test leaves it running.
using Game = Harness::SpawnedProgram;

TEST(Program, PrintsTheVersionAlone) {
    const Engine::TemporaryFolder folder;
    Game game(folder, {"--version"});
    EXPECT_EQ(game.AwaitExit(20s), 0);
    // Equality, not a search: a single log line on standard output would fail this.
    EXPECT_EQ(game.Out(), std::string(Engine::ApplicationVersion()) + "\n");
}

TEST(Program, RefusesABadSize) {
    const Engine::TemporaryFolder folder;
    Game game(folder, {"--size", "0x720"});
    // A refused argument ends with 2, whereas the failed start in the next test ends with 1.
    EXPECT_EQ(game.AwaitExit(20s), 2);
    EXPECT_THAT(game.Err(), HasSubstr("--size: '0x720' is not WIDTHxHEIGHT"));
}

TEST(Program, WithoutAGlContextEndsWithOneLineThatNamesTheCause) {
    const Engine::TemporaryFolder folder;
    Game game(folder, {"--data-dir", (folder.path() / "data").string()}, "no-such-driver");
    EXPECT_EQ(game.AwaitExit(20s), 1);
    const std::string err = game.Err();
    // Cuts the log down to its last "tarvex: " message. With none, the whole text is kept, since
    // substr would throw on npos, and the next check then shows it.
    const std::string last = err.substr(err.rfind("tarvex: ") == std::string::npos ? 0 : err.rfind("tarvex: "));
    EXPECT_THAT(last, testing::StartsWith("tarvex: no GL context: "));
    // One newline means that nothing follows the message.
    EXPECT_EQ(std::ranges::count(last, '\n'), 1) << last;
}

TEST(Program, QuitsCleanlyOnTerm) {
    const Engine::TemporaryFolder folder;
    Game game(folder, {"--data-dir", (folder.path() / "data").string(), "--size", "320x200"});
    // Running once its window is up.
    for (auto waited = 0ms; waited < 20s && game.Err().find("display 320x200") == std::string::npos; waited += 20ms) {
        // Only the naps are counted, so the real wait can run somewhat past 20 s.
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_THAT(game.Err(), HasSubstr("display 320x200"));
    // Lets the game run on a little past that line before the signal comes.
    std::this_thread::sleep_for(200ms);
    game.Signal(SIGTERM);
    // An exit code of 0 shows that the game handled the signal, as SIGTERM's default action would
    // have killed it.
    EXPECT_EQ(game.AwaitExit(20s), 0) << game.Err();
}

// The stand-in as ./play starts it, for a new device: the game logs in and, for a new player, goes straight into the
// first tutorial battle, whose first message shows.
TEST(Program, LogsInToTheStandInAsANewPlayerOpensTheFirstTutorialBattleAndQuitsOnTerm) {
    // Server and folder are declared before the game's, so they are destroyed after it, even when
    // an assertion leaves the test early.
    const Engine::TemporaryFolder serverFolder;
    const std::filesystem::path ports = serverFolder.path() / "ports";
    Game server(serverFolder, {"--data-dir", (serverFolder.path() / "data").string(), "--ports-file", ports.string()},
                "offscreen", "tarvex-devserver");
    std::string settings;
    for (auto waited = 0ms; waited < 30s && settings.find("ready") == std::string::npos; waited += 20ms) {
        std::this_thread::sleep_for(20ms);
        // The file may not exist yet. Empty text then just means another round.
        settings = Engine::ReadFile(ports).value_or("");
    }
    ASSERT_THAT(settings, HasSubstr("ready")) << server.Err();

    const Engine::TemporaryFolder folder;
    std::vector<std::string> arguments{"--data-dir", (folder.path() / "data").string(), "--size", "320x200"};
    for (std::string& each : Harness::StandInArguments(settings)) arguments.push_back(std::move(each));
    Game game(folder, std::move(arguments));
    // Reads both outputs anew on each call, so the loop sees the log grow whichever stream a line
    // goes to.
    const auto log = [&] { return game.Out() + game.Err(); };
    constexpr std::string_view kFirstMessage = "The tutorial message IntroAlly has loaded";
    for (auto waited = 0ms; waited < 60s && log().find(kFirstMessage) == std::string::npos; waited += 50ms) {
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_THAT(log(), HasSubstr(kFirstMessage));
    EXPECT_THAT(log(), HasSubstr("signal: 53"));
    // Checked after the tutorial message has shown, so it covers the whole way there.
    EXPECT_THAT(log(), Not(HasSubstr("OnMainComplete"))) << "no menu before the tutorial battles";
    // The game goes first, so it quits while its server is still running.
    game.Signal(SIGTERM);
    EXPECT_EQ(game.AwaitExit(20s), 0) << game.Err();
    server.Signal(SIGTERM);
    EXPECT_EQ(server.AwaitExit(20s), 0) << server.Err();
}

TEST(GameHost, AMissingContentFolderIsOneLineThatNamesIt) {
    const Engine::TemporaryFolder folder;
    Engine::VirtualClock clock;
    Engine::FakePlatform platform(folder.path() / "data");
    // The first folder does not exist; the second does but holds no catalogue, and each has its
    // own message.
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
            // Compares the whole text, so a second line or an added prefix would fail.
            EXPECT_EQ(error.what(), each.error);
        }
    }
}

}  // namespace
}  // namespace Tarvex::App
