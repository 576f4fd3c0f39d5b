/*
 * Compiles the project's design folder once per suite, serves the result from a local HTTPS host
 * and reads it back through BinaryDatabase and Locales. The compiled design is shared by the
 * tests, while each test has its own host, port, certificate folder and client. Every request goes
 * through the callback that Host() builds, which needs the port that SetUp obtains. The tests then
 * check record counts, particular records and the texts of four languages.
 */
#include <gmock/gmock.h>

#include "data/database/binary_database.h"
#include "devserver/design_compiler/design_compiler.h"
#include "devserver/host/file_host.h"
#include "devserver/served_design.h"
#include "engine/core/build_info.h"
#include "engine/core/files.h"
#include "engine/net/https_client.h"

namespace Tarvex::Server {
namespace {

using namespace Database;
using testing::HasSubstr;

// The same instant goes to the compiler as now and serves the season and offer checks, so those
// compare with a fixed time instead of the time of the run.
const UtcTime kCompiled = VirtualClock::kDefaultStart;

/// The game's own design data, compiled once and served by the file host over HTTPS.
class CompiledDesignOverHttps : public testing::Test {
protected:
    // Has to run before any fixture object exists, because the initializer of files dereferences
    // design.
    static void SetUpTestSuite() {
        design = new CompiledDesign(CompileDesign(ProjectFolder() / "devserver" / "design",
                                                  {.version = std::string(ApplicationVersion()), .now = kCompiled}));
    }
    static void TearDownTestSuite() { delete design; }

    // Start returns the port in use; Host() called before this would build an address with port 0.
    void SetUp() override { port = host.Start(0); }
    void TearDown() override {
        host.Stop();
        // Locales keeps its texts outside the fixture, so without this they would still be there
        // for the next test.
        Locales::Clear();
    }

    // The callback captures this, so a DataHost is usable only while the fixture lives. With port
    // 5000 the domain reads tarvex.localhost:5000, the name given to the certificate.
    DataHost Host() const {
        return {.fetch =
                    [this](const FetchRequest& request) {
                        const HttpsResponse response = client.Get(request.url);
                        // Status 0 is taken as no answer; any other status, a 404 included, counts
                        // as received and is left to the caller to judge.
                        return FetchResult{.received = response.status != 0,
                                           .status = static_cast<int>(response.status),
                                           .body = response.body,
                                           .error = response.error};
                    },
                .domainWord = "prod",
                .serviceDomain = fmt::format("tarvex.localhost:{}", port)};
    }

    static inline CompiledDesign* design = nullptr;
    // The order of these members matters: certificate and analytics have their paths in folder,
    // host takes files, certificate and analytics, and client checks against
    // certificate.authority. Destruction runs backwards, so folder goes last.
    TemporaryFolder folder;
    CertificateFiles certificate = EnsureCertificate(folder.path() / "tls", CertificateNames("tarvex.localhost"));
    ServedFiles files = MakeServedFiles(*design, ProjectFolder() / "devserver" / "remote_content");
    AnalyticsLog analytics{folder.path() / "analytics.jsonl"};
    FileHost host{files, certificate, analytics};
    HttpsClient client{{.caFile = certificate.authority}};
    uint16_t port = 0;
};

TEST_F(CompiledDesignOverHttps, FillsEveryTable) {
    DesignData data;
    BinaryDatabase database;
    ASSERT_EQ(database.Read({.host = Host(), .applicationVersion = std::string(ApplicationVersion())}, data), 0);
    EXPECT_EQ(database.appVersion(), ApplicationVersion());

    EXPECT_EQ(data.cards.Count(), 20u) << "the disabled card is dropped";
    // The counts tested for equality are pinned, so adding such a record to the design means
    // changing the number here; the others may grow.
    EXPECT_GT(data.entities.Count(), 20u);
    EXPECT_GT(data.effects.Count(), 0u);
    EXPECT_GT(data.skills.Count(), 14u);
    EXPECT_EQ(data.heroes.Count(), 7u);
    EXPECT_EQ(data.missions.Count(), 6u);
    EXPECT_EQ(data.tutorial.Count(), 5u);
    EXPECT_EQ(data.menuTutorial.Count(), 1u);
    EXPECT_EQ(data.campaigns.Count(), 1u);
    EXPECT_EQ(data.battlefields.Count(), 7u);
    EXPECT_EQ(data.loots.Count(), 5u);
    EXPECT_GT(data.rewards.Count(), 7u);
    EXPECT_EQ(data.bots.Count(), 11u);
    EXPECT_EQ(data.daylics.Count(), 4u);
    EXPECT_EQ(data.shop.Bank().Count(), 8u);
    EXPECT_EQ(data.shop.LootBox().Count(), 6u);
    EXPECT_EQ(data.shop.BattlePass().Count(), 1u);
    EXPECT_EQ(data.shop.Actions().Count(), 3u);
    EXPECT_EQ(data.levels.Records().size(), 15u);
    EXPECT_EQ(data.grid.Tiles().size(), 26u * 14u);
    // Stores are picked by the end of their name, so a new settings store is covered without a
    // change here.
    for (const auto& store : data.components.Stores())
        if (store->Name().ends_with("Settings")) EXPECT_FALSE(store->Empty()) << store->Name();
}

TEST_F(CompiledDesignOverHttps, KeepsWhatTheClientRelies) {
    DesignData data;
    BinaryDatabase database;
    ASSERT_EQ(database.Read({.host = Host(), .applicationVersion = std::string(ApplicationVersion())}, data), 0);

    // The skill searches of the card and hero windows find their fixed indexes.
    for (const uint16_t skill : {3, 6, 65, 67, 74, 78, 79, 80, 81, 83}) EXPECT_TRUE(data.skills.Find(skill)) << skill;
    // Ends the test if the skill is absent, since the next lines dereference it.
    ASSERT_TRUE(data.skills.Find(3));
    EXPECT_EQ(data.skills.Find(3)->effects.size(), 2u);
    // The first effect may carry further components beside these two.
    EXPECT_THAT(data.effects.Find(data.skills.Find(3)->effects[0])->components, testing::IsSupersetOf({36, 66}));
    EXPECT_TRUE(data.entities.Find(116)) << "the trap unit";
    EXPECT_TRUE(data.effects.Find(28));
    EXPECT_TRUE(data.cards.Find(5));

    // New profiles, the arena ladder and the tutorial heroes.
    EXPECT_EQ(data.heroes.Find(1)->prefab, "Rirudava");
    EXPECT_EQ(data.heroes.Find(2)->prefab, "ZuvAdu");
    const auto arenas = data.components.First<ArenaSettings>();
    EXPECT_EQ(arenas.tutorial, 14);
    EXPECT_EQ(arenas.queue.Items(), (std::vector<uint16_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(arenas.GetArenaData(351, data.battlefields).number, 2) << "rating 351 lies in the third arena";
    EXPECT_EQ(data.components.First<LootSettings>().slots, 4);

    // Bridges near (0, ∓5.5) and a season that runs, with offers on sale for more than an hour.
    ASSERT_NE(data.grid.TileAt({0.5f, -5.5f}), nullptr);
    EXPECT_EQ(data.grid.TileAt({0.5f, -5.5f})->status, TileStatus::BridgeUp);
    EXPECT_EQ(data.grid.TileAt({-0.5f, 5.5f})->status, TileStatus::BridgeDown);
    EXPECT_TRUE(data.shop.BattlePass().GetCurrent(kCompiled).has_value());
    // An empty list would pass this loop; FillsEveryTable is what pins the count at three.
    for (const auto& [index, offer] : data.shop.Actions().GetList())
        EXPECT_GT(offer.time.end, kCompiled + std::chrono::hours(1)) << "offer " << index;
}

TEST_F(CompiledDesignOverHttps, ServesEveryLanguageWithTheTextsTheScreensNeed) {
    // Keys the client spells out itself; the rest come from the design records.
    const int kFixed[] = {712,  751,  769,  772,  775,  820,  832,  835,  868,  880,  883,  892,  913,  916,  925,
                          928,  934,  940,  955,  958,  961,  964,  967,  991,  994,  997,  1000, 1003, 1006, 1009,
                          1012, 1015, 1018, 1027, 1030, 1036, 1072, 1075, 1087, 1090, 1117, 1120, 1126, 1132, 1138,
                          1159, 1162, 1174, 1177, 1285, 1291, 1333, 1336, 1348, 1357, 1360, 1363, 1411, 1414, 1456,
                          1459, 1471, 1483, 1486, 1516, 1642, 1645, 1684, 1843, 1909, 1912, 1915, 1957, 1960, 1981,
                          2380, 2389, 6677, 7048, 7062, 7097, 7125, 7797, 7839, 7846};
    // Each of these is in kFixed too; here the text must also show its argument.
    const int kWithParameter[] = {751, 940, 1006, 1336, 1360, 1411, 1414, 1642, 1645, 1843, 1912, 1915, 7062, 7097};
    for (const Language language : {Language::en, Language::ru, Language::es, Language::pt}) {
        // Starts from an empty state, so a text of the previous language cannot stand in for one
        // that is absent.
        Locales::Clear();
        Locales::Init(language, Host());
        ASSERT_EQ(Locales::CurrentLanguage(), language);
        for (const int key : kFixed) {
            const std::string name = fmt::format("locale:{}", key);
            // A result equal to the key is treated as a text that was not found.
            EXPECT_NE(Locales::Get(name), name) << LanguageCode(language);
        }
        // A translation that drops its placeholder would normally lack the 7 passed here.
        for (const int key : kWithParameter)
            EXPECT_THAT(Locales::Get(fmt::format("locale:{}", key), "7"), HasSubstr("7")) << LanguageCode(language);
        EXPECT_NE(Locales::Get("entities:120:title"), "entities:120:title");
    }
}

}  // namespace
}  // namespace Tarvex::Server
