// The game and the stand-in killed at any moment leave the preferences, the device id and the profile readable,
// and the next start goes on from them.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

#include "devserver/observer/profile_store.h"
#include "engine/core/files.h"
#include "engine/core/random.h"
#include "engine/platform/preferences.h"
#include "tests/harness/spawned_program.h"

namespace Tarvex::Harness {
namespace {

using namespace std::chrono_literals;

/// Start-up and log-in run under the sanitizers, beside other tests: generous limits.
constexpr auto kReadyLimit = 60s;
constexpr auto kHomeLimit = 90s;

/// What the game logs once Home is up, and once a battle's field is.
constexpr std::string_view kAtHome = "OnMainComplete";
constexpr std::string_view kInBattle = "PlayerGameMessage.BattleInstance";
/// What it logs when it has asked the observer to log in.
constexpr std::string_view kLoggingIn = "signal: 53";

/// The bytes of a file name's hex digits: the device id that a saved profile belongs to.
std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (size_t at = 0; at + 1 < hex.size(); at += 2) {
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16));
    }
    return bytes;
}

/// Whether the game reads the preferences file as it stands: a copy of it that it loads is not set aside.
testing::AssertionResult PreferencesRead(const std::filesystem::path& file, const std::filesystem::path& scratch) {
    if (!std::filesystem::exists(file)) return testing::AssertionSuccess() << "no preferences yet";
    const std::filesystem::path copy = scratch / "preferences.json";
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
    const Engine::Preferences preferences(copy);
    if (!std::filesystem::exists(copy)) {
        return testing::AssertionFailure() << "the preferences do not read: " << Engine::ReadFile(file).value_or("");
    }
    return testing::AssertionSuccess();
}

/// Whether every profile the stand-in keeps reads as it reads them: copies that it loads are not set aside.
/// `read` counts them.
testing::AssertionResult ProfilesRead(const std::filesystem::path& folder, const std::filesystem::path& scratch,
                                      int& read) {
    read = 0;
    if (!std::filesystem::exists(folder)) return testing::AssertionSuccess() << "no profiles yet";
    const std::filesystem::path copies = scratch / "profiles";
    std::filesystem::remove_all(copies);
    std::filesystem::create_directories(copies);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::filesystem::path file = entry.path();
        if (file.extension() == ".broken") return testing::AssertionFailure() << file << " was set aside";
        if (file.extension() != ".profile") continue;
        std::filesystem::copy_file(file, copies / file.filename());
        if (!Server::ProfileStore(copies).Load(FromHex(file.stem().string()))) {
            return testing::AssertionFailure() << file << " does not read";
        }
        ++read;
    }
    return testing::AssertionSuccess() << read << " profiles read";
}

/// The stand-in and the game, each on a data folder that outlives the kills.
class KillBench {
public:
    explicit KillBench(std::string profile) : profile_(std::move(profile)) {}

    void StartServer() {
        server_.reset();
        const std::filesystem::path ports = serverFolder_.path() / "ports";
        std::filesystem::remove(ports);
        server_ = std::make_unique<SpawnedProgram>(
            serverFolder_,
            std::vector<std::string>{"--data-dir", ServerData().string(), "--ports-file", ports.string(), "--profile",
                                     profile_},
            "offscreen", "tarvex-devserver");
        std::string settings;
        for (auto waited = 0ms; waited < kReadyLimit && !settings.ends_with("ready\n"); waited += 20ms) {
            std::this_thread::sleep_for(20ms);
            settings = Engine::ReadFile(ports).value_or("");
        }
        ASSERT_TRUE(settings.ends_with("ready\n")) << server_->Log();
        address_ = StandInArguments(settings);
    }

    void StartGame() {
        game_.reset();
        std::vector<std::string> arguments{"--data-dir", GameData().string(), "--size", "320x200"};
        arguments.insert(arguments.end(), address_.begin(), address_.end());
        game_ = std::make_unique<SpawnedProgram>(gameFolder_, std::move(arguments));
        ASSERT_TRUE(game_->Running());
    }

    SpawnedProgram& Game() { return *game_; }
    SpawnedProgram& Server() { return *server_; }

    /// The files that a kill must not break: the game's preferences and device id, the stand-in's profiles.
    /// Once the game has reached its place, each of them must be there.
    void ExpectFilesRead(const std::string& when, bool afterAStart = false) {
        const std::filesystem::path preferences = GameData() / Engine::Preferences::kFileName;
        EXPECT_TRUE(PreferencesRead(preferences, scratch_.path())) << when;
        EXPECT_FALSE(std::filesystem::exists(GameData() / "preferences.json.bad")) << when;
        int profiles = 0;
        EXPECT_TRUE(ProfilesRead(ServerData() / "observer", scratch_.path(), profiles)) << when;
        // A new device id would leave the saved profile behind.
        if (const std::optional<std::string> id = Engine::ReadFile(GameData() / "device_id")) {
            if (deviceId_.empty()) deviceId_ = *id;
            EXPECT_EQ(*id, deviceId_) << when << ": the device id changed";
        }
        if (afterAStart) {
            EXPECT_TRUE(std::filesystem::exists(preferences)) << when;
            EXPECT_EQ(profiles, 1) << when;
            EXPECT_FALSE(deviceId_.empty()) << when;
        }
    }

    /// Starts whatever is not running and expects the game at `place` (Home, or the battle a new device begins
    /// with).
    void ExpectNextStartReaches(std::string_view place, const std::string& when) {
        if (!server_ || !server_->Running()) StartServer();
        StartGame();
        EXPECT_TRUE(game_->AwaitLog(place, kHomeLimit)) << when << ": the next start did not reach " << place << "\n"
                                                        << game_->Log();
        game_->Signal(SIGTERM);
        EXPECT_EQ(game_->AwaitExit(20s), 0) << when << "\n" << game_->Err();
    }

private:
    std::filesystem::path ServerData() const { return serverFolder_.path() / "data"; }
    std::filesystem::path GameData() const { return gameFolder_.path() / "data"; }

    std::string profile_;
    Engine::TemporaryFolder serverFolder_, gameFolder_, scratch_;
    std::unique_ptr<SpawnedProgram> server_, game_;
    std::vector<std::string> address_;
    std::string deviceId_;
};

/// A moment to kill at: which program, after which line of the game's log (none: from the game's start), and
/// within how many milliseconds after it. The seed picks the moment.
struct KillPoint {
    const char* name;
    bool killsServer;
    const char* profile;
    std::string_view after;
    int withinMs;
    /// Where the next start goes.
    std::string_view next;
};

void PrintTo(const KillPoint& point, std::ostream* out) { *out << point.name; }

class KillAtAnyMoment : public testing::TestWithParam<KillPoint> {};

TEST_P(KillAtAnyMoment, LeavesTheFilesReadableAndTheNextStartGoesOn) {
    const KillPoint& point = GetParam();
    KillBench bench(point.profile);
    ASSERT_NO_FATAL_FAILURE(bench.StartServer());
    for (const uint64_t seed : {1u, 2u, 3u}) {
        const std::string when = fmt::format("{}, seed {}", point.name, seed);
        Engine::Random random(seed);
        ASSERT_NO_FATAL_FAILURE(bench.StartGame());
        if (!point.after.empty())
            ASSERT_TRUE(bench.Game().AwaitLog(point.after, kHomeLimit)) << when << bench.Game().Log();
        std::this_thread::sleep_for(std::chrono::milliseconds(random.Range(0, point.withinMs)));
        if (point.killsServer) {
            bench.Server().Kill();
            // The game goes on alone for a while, then is killed too: a player who gives up.
            std::this_thread::sleep_for(std::chrono::milliseconds(random.Range(0, 1500)));
        }
        bench.Game().Kill();
        bench.ExpectFilesRead(when);
        bench.ExpectNextStartReaches(point.next, when);
        bench.ExpectFilesRead(when + ", after the next start", true);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, KillAtAnyMoment,
    testing::Values(KillPoint{"the game during start-up", false, "veteran", "", 1500, kAtHome},
                    KillPoint{"the game during log-in", false, "veteran", kLoggingIn, 1000, kAtHome},
                    KillPoint{"the game at Home", false, "veteran", kAtHome, 2000, kAtHome},
                    KillPoint{"the game in its first battle", false, "fresh", kInBattle, 3000, kInBattle},
                    KillPoint{"the stand-in during log-in", true, "fresh", kLoggingIn, 1000, kInBattle},
                    KillPoint{"the stand-in in the first battle", true, "fresh", kInBattle, 3000, kInBattle},
                    KillPoint{"the stand-in at Home", true, "veteran", kAtHome, 2000, kAtHome}),
    [](const testing::TestParamInfo<KillPoint>& info) { return std::to_string(info.index); });

/// A writer killed in the middle of writes, over and over: each time the file holds one whole version, never
/// a part of one. Each child writes versions of a few hundred kilobytes, so that a kill lands inside a write.
template <class Write, class Read>
void KillWriterRepeatedly(Write write, Read read) {
    Engine::Random random(11);
    for (int round = 0; round < 20; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int version = 0;; ++version) write(version);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random.Range(2000, 30000)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        ASSERT_NO_FATAL_FAILURE(read(round));
    }
}

TEST(KilledWriter, LeavesTheFileWholeAtEveryMoment) {
    const Engine::TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "file";
    const auto content = [](int version) { return std::string(300'000, static_cast<char>('a' + version % 26)); };
    KillWriterRepeatedly([&](int version) { Engine::WriteFileAtomically(file, content(version)); },
                         [&](int round) {
                             const std::optional<std::string> bytes = Engine::ReadFile(file);
                             if (!bytes) return;  // killed before the first version landed
                             ASSERT_EQ(bytes->size(), 300'000u) << "round " << round;
                             EXPECT_EQ(bytes->find_first_not_of(bytes->front()), std::string::npos)
                                 << "round " << round;
                         });
}

TEST(KilledWriter, LeavesThePreferencesReadable) {
    const Engine::TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "preferences.json";
    const Engine::TemporaryFolder scratch;
    KillWriterRepeatedly(
        [&](int version) {
            Engine::Preferences preferences(file);
            // Many keys, so that each save is long.
            for (int key = 0; key < 2000; ++key) preferences.SetInt(fmt::format("key{}", key), version);
        },
        [&](int round) {
            EXPECT_TRUE(PreferencesRead(file, scratch.path())) << "round " << round;
            EXPECT_FALSE(std::filesystem::exists(folder.path() / "preferences.json.bad")) << "round " << round;
        });
}

}  // namespace
}  // namespace Tarvex::Harness
