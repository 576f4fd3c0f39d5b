/*
 * Runs whole loads of the design file and the grid file against a fake host and checks what is
 * left in the tables. Read fetches the design file, then the grid, and returns 0 on success or 1
 * on failure. A failure must leave the design tables empty, even if an earlier load had filled
 * them, and makes the locales of the device's language load. The cases cover wrong versions,
 * failed requests, cut or damaged files, empty sections and local files. The last test covers the
 * observer time, which needs no load.
 */
#include <gmock/gmock.h>

#include <map>

#include "data/database/binary_database.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "tests/data/database/design_file_fixture.h"
#include "tests/support/log_capture.h"

namespace Tarvex::Database {
namespace {

using testing::Contains;
using Testing::DesignFileFixture;
using Testing::GridFileFixture;
using testing::HasSubstr;

/// A host that answers from a table of paths and remembers what was asked.
struct FakeHost {
    // Keyed by the path after the host name, such as "Locales/ru.csv". A path without an entry is
    // answered with status 404.
    std::map<std::string, FetchResult> replies;
    std::vector<FetchRequest> requests;

    void Serve(const std::string& path, std::string body) {
        replies[path] = {.received = true, .status = 200, .body = body};
    }

    BinaryDatabase::Source Source(std::string version = Testing::kFixtureVersion) {
        // The fetch function captures this FakeHost by pointer, so the host must outlive the
        // sources made from it. Replies changed later still take effect, because they are looked
        // up on each request.
        DataHost host{.fetch =
                          [this](const FetchRequest& request) {
                              // Recorded before the lookup, so requests answered with 404 are
                              // counted too.
                              requests.push_back(request);
                              const auto found = replies.find(request.url.substr(request.url.find(".localhost/") + 11));
                              return found == replies.end() ? FetchResult{.received = true, .status = 404}
                                                            : found->second;
                          },
                      .domainWord = "test",
                      .serviceDomain = "tarvex.localhost"};
        return {.host = host, .applicationVersion = version, .deviceLanguage = Language::ru};
    }
    bool Asked(std::string_view path) const {
        return std::ranges::any_of(requests, [&](const FetchRequest& r) { return r.url.ends_with(path); });
    }
};

class Loader : public testing::Test {
protected:
    // Also called from inside a test to put all four replies back and empty the locales between
    // cases. It does not forget the recorded requests.
    void SetUp() override {
        Locales::Clear();
        host.Serve("_database.dat", DesignFileFixture());
        host.Serve("_databaseGrid.dat", GridFileFixture());
        host.Serve("Locales/ru.csv", "locale:1,Da\n");
        host.Serve("Locales/en.csv", "locale:1,Yes\n");
    }
    void TearDown() override { Locales::Clear(); }

    // Leaves out the grid on purpose: after a version mismatch the grid is still read while the
    // other tables stay empty. Tests that care about the grid check its size themselves.
    static bool AllEmpty(const DesignData& data) {
        return data.cards.Count() == 0 && data.entities.Count() == 0 && data.effects.Count() == 0 &&
               data.skills.Count() == 0 && data.heroes.Count() == 0 && data.heroes.Hero_minions_list().empty() &&
               data.missions.Count() == 0 && data.tutorial.Count() == 0 && data.menuTutorial.Count() == 0 &&
               data.campaigns.Count() == 0 && data.battlefields.Count() == 0 && data.loots.Count() == 0 &&
               data.rewards.Count() == 0 && data.bots.Count() == 0 && data.components.Links().empty() &&
               std::ranges::all_of(data.components.Stores(), [](const auto& store) { return store->Empty(); }) &&
               data.daylics.Count() == 0 && data.shop.Bank().Count() == 0 && data.shop.LootBox().Count() == 0 &&
               data.shop.BattlePass().Count() == 0 && data.shop.Actions().Count() == 0 && data.levels.Records().empty();
    }

    FakeHost host;
    BinaryDatabase database;
    DesignData data;
};

TEST_F(Loader, LoadsBothFilesFromTheDomainWordsHost) {
    Testing::LogCapture log;
    EXPECT_EQ(database.Read(host.Source(), data), 0);
    EXPECT_EQ(database.appVersion(), "v1");
    EXPECT_EQ(data.cards.Count(), 1u);
    EXPECT_EQ(data.levels.Records().size(), 2u);
    EXPECT_EQ(data.shop.Actions().Count(), 1u);
    EXPECT_EQ(data.grid.Tiles().size(), 2u);
    // Exactly two requests, design file first: a successful load does not ask for locales, which
    // is also why their count is 0 below.
    ASSERT_EQ(host.requests.size(), 2u);
    EXPECT_EQ(host.requests[0].url, "https://test.tarvex.localhost/_database.dat");
    EXPECT_EQ(host.requests[1].url, "https://test.tarvex.localhost/_databaseGrid.dat");
    EXPECT_EQ(host.requests[0].timeout, DataHost::kRequestTimeout);
    EXPECT_TRUE(log.Contains("<color=blue>Read Statistic:</color>\n<color=blue>_cards</color>: 1\n"));
    EXPECT_TRUE(log.Contains("<color=blue>_levels</color>: 2\n<color=blue>_grid</color>: 2"));
    EXPECT_EQ(Locales::Count(), 0u);
}

TEST_F(Loader, AWrongVersionLeavesTheTablesEmptyButReadsTheGridAndTheDeviceLocales) {
    Testing::LogCapture log;
    // The trailing space alone makes the version differ, so the comparison is exact and nothing is
    // trimmed.
    EXPECT_EQ(database.Read(host.Source("v1 "), data), 1);
    EXPECT_TRUE(AllEmpty(data));
    EXPECT_EQ(data.grid.Tiles().size(), 2u);
    EXPECT_TRUE(log.Contains("version \"v1\", not \"v1 \""));
    // The locales come from the host's ru.csv, since the fake source names Russian as the device
    // language. The English file would give "Yes".
    EXPECT_EQ(Locales::Get("locale:1"), "Da");
}

TEST_F(Loader, AFailedRequestGivesOneWithItsCauseEmptyTablesAndTheDeviceLocales) {
    // The first two replies arrive with a bad status, the last two carry only a transport error.
    // In both kinds the cause must show up in the log.
    const struct {
        const char* name;
        FetchResult reply;
        const char* cause;
    } cases[] = {
        {"_database.dat", {.received = true, .status = 404}, "HTTP status 404"},
        {"_databaseGrid.dat", {.received = true, .status = 500, .body = "x"}, "HTTP status 500"},
        {"_database.dat", {.error = "SSL peer certificate or SSH remote key was not OK"}, "certificate"},
        {"_database.dat", {.error = "Timeout was reached"}, "Timeout"},
    };
    for (const auto& example : cases) {
        // Undoes the previous case: its failing reply would break the load that must succeed
        // first, and its locales would satisfy the check at the end.
        SetUp();
        // Tables filled by an earlier load go too.
        ASSERT_EQ(database.Read(host.Source(), data), 0);
        // Only one of the two files fails each time. When it is the grid, the design file still
        // arrives whole, yet its tables must be emptied as well.
        host.replies[example.name] = example.reply;
        Testing::LogCapture log;
        EXPECT_EQ(database.Read(host.Source(), data), 1) << example.cause;
        EXPECT_TRUE(AllEmpty(data)) << example.cause;
        // Unlike a version mismatch, a failed request leaves no grid either, whichever file it was
        // for.
        EXPECT_EQ(data.grid.Tiles().size(), 0u) << example.cause;
        EXPECT_TRUE(log.Contains("<color=red>Read Exception</color>: ")) << example.cause;
        EXPECT_TRUE(log.Contains(example.cause)) << log.text();
        EXPECT_EQ(Locales::Get("locale:1"), "Da") << example.cause;
    }
}

TEST_F(Loader, AFileCutInsideAnySectionGivesOneAndEmptiesEveryTable) {
    const std::string file = DesignFileFixture();
    // The version takes three bytes, a length and two characters, so these cuts leave the length
    // alone or the length and one character. The sections start at 3.
    std::vector<size_t> cuts{1, 2};  // inside the version string
    size_t start = 3;
    for (size_t section = 0; section < Testing::kFixtureSections; ++section) {
        const size_t length = Testing::FixtureSection(section).size();
        // Cuts one byte into the section, at its middle and one byte before its end. The last cut
        // of all is file.size() - 1, so the whole file is never served by mistake.
        cuts.push_back(start + 1);
        cuts.push_back(start + length / 2);
        cuts.push_back(start + length - 1);
        start += length;
    }
    // Proves that the sections add up to the whole file, without which the cuts could miss part of
    // it.
    ASSERT_EQ(start, file.size());
    for (const size_t cut : cuts) {
        host.Serve("_database.dat", file.substr(0, cut));
        Testing::LogCapture log;
        EXPECT_EQ(database.Read(host.Source(), data), 1) << "cut at " << cut;
        EXPECT_TRUE(AllEmpty(data)) << "cut at " << cut;
        EXPECT_TRUE(log.Contains("the file ends") || log.Contains("past the end of the file")) << log.text();
    }
    const std::string grid = GridFileFixture();
    host.Serve("_database.dat", file);
    // Now the design file is whole and the grid lacks its last byte, which must still empty the
    // tables read before it.
    host.Serve("_databaseGrid.dat", grid.substr(0, grid.size() - 1));
    EXPECT_EQ(database.Read(host.Source(), data), 1);
    EXPECT_TRUE(AllEmpty(data));
}

TEST_F(Loader, FailsOnAGridWithTilesButNoUsableTileSize) {
    // As little-endian floats these sizes are zero, NaN and infinity. A check for zero alone would
    // let the other two through.
    for (const char* size : {"00 00 00 00", "00 00 C0 7F", "00 00 80 7F"}) {
        host.Serve("_databaseGrid.dat",
                   Testing::Hex(std::string(size) + " 00 00 D0 41 00 00 60 41 | 01 00 | 03 00 z8"));
        Testing::LogCapture log;
        EXPECT_EQ(database.Read(host.Source(), data), 1) << size;
        EXPECT_TRUE(log.Contains("tile size")) << size;
    }
    // Without tiles nothing is divided.
    host.Serve("_databaseGrid.dat", Testing::Hex("z12 00 00"));
    EXPECT_EQ(database.Read(host.Source(), data), 0);
}

TEST_F(Loader, SectionsWithoutRecordsLoadAsEmptyTables) {
    // Each section still has its counts, all zero. Leaving them out would be a cut file, which is
    // an error, whereas empty tables are a success with result 0.
    std::string empty = Testing::Hex("02 \"v1\" 00 00 | 00 00 00 00");
    for (int i = 0; i < 12; ++i) empty += Testing::Hex("00 00");  // sections 3 to 14
    empty += Testing::Hex("00 00 | 00 00 | 00 00 00 00 00 00 00 00 | 00 00");
    host.Serve("_database.dat", empty);
    EXPECT_EQ(database.Read(host.Source(), data), 0);
    EXPECT_TRUE(AllEmpty(data));
    EXPECT_EQ(data.grid.Tiles().size(), 2u);
    // Lookups on the empty shop tables must give nothing rather than a default record.
    EXPECT_FALSE(data.shop.LootBox().GetAdBox());
    EXPECT_FALSE(data.shop.BattlePass().GetCurrent(VirtualClock::kDefaultStart));
}

TEST_F(Loader, SurvivesDamagedFilesAndNeverKeepsHalfALoad) {
    const std::string file = DesignFileFixture();
    // The fixed seed repeats the same damage on every run, so a failing attempt number can be
    // reproduced.
    Random random(7);
    for (int attempt = 0; attempt < 1500; ++attempt) {
        std::string damaged = file;
        for (int flips = random.Range(1, 4); flips > 0; --flips) {
            // The new byte may happen to equal the old one, or may only change a value, so a
            // damaged file can still load.
            damaged[random.Range(0, static_cast<int>(damaged.size()))] = static_cast<char>(random.Next());
        }
        host.Serve("_database.dat", damaged);
        const uint8_t result = database.Read(host.Source(), data);
        // Both results are allowed, but a 1 must come with empty tables. The same data object
        // serves all attempts, so a failure also has to remove what an earlier success left.
        ASSERT_TRUE(result == 0 || (result == 1 && AllEmpty(data))) << "attempt " << attempt;
    }
    Locales::Clear();
}

TEST_F(Loader, ALocalLoadReadsTheFilesBesideTheWorkingFolder) {
    const TemporaryFolder folder;
    ASSERT_TRUE(WriteFileAtomically(folder.path() / "_database.dat", DesignFileFixture()));
    ASSERT_TRUE(WriteFileAtomically(folder.path() / "_databaseGrid.dat", GridFileFixture()));
    std::filesystem::create_directory(folder.path() / "work");
    // The working folder belongs to the whole process, so it is put back right after the load and
    // before the checks. The files lie one level above it, in the parent of "work".
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path() / "work");
    auto source = host.Source();
    source.isLocal = true;
    const uint8_t result = database.Read(source, data);
    std::filesystem::current_path(previous);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(data.cards.Count(), 1u);
    // A local load must not touch the host, although the source still carries a working fetch
    // function.
    EXPECT_TRUE(host.requests.empty());
}

TEST(ObserverClock, StandsStillUntilTheServerSpeaks) {
    BinaryDatabase database;
    VirtualClock clock;
    database.SetClock(&clock);
    EXPECT_EQ(database.observerTime(), VirtualClock::kDefaultStart.ticks);
    clock.Advance(std::chrono::hours(1));
    // Advancing the clock does not move the observer time, which keeps its value until it is set.
    EXPECT_EQ(database.observerTime(), VirtualClock::kDefaultStart.ticks);
    database.observerTime(5);
    EXPECT_EQ(database.observerTime(), 5);
    // Zero is not stored as a time: it takes the clock's present reading, so the hour advanced
    // above shows up only now.
    database.observerTime(0);
    EXPECT_EQ(database.observerTime(), (VirtualClock::kDefaultStart + std::chrono::hours(1)).ticks);
}

}  // namespace
}  // namespace Tarvex::Database
