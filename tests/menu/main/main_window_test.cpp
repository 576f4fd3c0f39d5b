/*
 * Exercises the main window through its buttons and through repeated openings, looking at which
 * window becomes current and which messages go to the observer. The tests share one window
 * manager, which refuses an opening that follows another too closely, so they run 0.6 seconds
 * between openings unless that refusal is the point. Several also change shared tables or the
 * profile, and call Rebuild before the window is asked to act on it.
 */
#include "menu/main/main_window.h"

#include "client/battle_result/battle_data_container.h"
#include "data/database/binary_database.h"
#include "data/database/shop_tables.h"
#include "data/database/tutorial_tables.h"
#include "menu/main/menu_arenas.h"
#include "services/game_services/rate_us_window.h"
#include "tests/menu/menu_fixture.h"

namespace Tarvex::Client {
namespace {

using Testing::CountingWindow;

class MainWindow : public Testing::MenuFixture {
protected:
    // The child list gets its full size at once so that every child index is valid, though only
    // two places are filled here. The messages caused by this first opening are taken out at the
    // end, so a test sees just its own.
    MainWindow() {
        main = &Window<MainWindowBehaviour>("Main");
        manager->MainWindow = Engine::Ref<WindowBehaviour>(main);
        main->childs_windows.resize(MainWindowBehaviour::kChildCount);
        main->childs_windows[MainWindowBehaviour::kBattleStart] = Engine::Ref<WindowBehaviour>(&start);
        main->childs_windows[MainWindowBehaviour::kAppExit] = Engine::Ref<WindowBehaviour>(&exit);
        main->Init([] {});
        manager->OpenWindow(*main);
        Run(0.6f);
        TakeObserverMessages();
    }
    // Messages queued up to this point are dropped, so the next take returns what the test's own
    // action sent.
    void AtTutorialStage(uint16_t stage) {
        player->tutorial.hard_tutorial_state(stage);
        Rebuild();
        TakeObserverMessages();
    }

    MainWindowBehaviour* main = nullptr;
    CountingWindow& start = Window("Start");
    CountingWindow& exit = Window("Exit", WindowType::PopUp);
};

TEST_F(MainWindow, FightAsksForTheNextTutorialBattleUntilTheTutorialIsDoneThenForARatedOne) {
    const auto total = static_cast<uint16_t>(Database::Tutorial::Instance().TotalCount());
    struct Case {
        uint16_t stage;
        std::vector<uint8_t> sent;
    };
    // The second byte is the stage plus one: stage 1 asks for battle 2, and the stage just before
    // the total asks for the total. At the total itself the message is the single byte 54.
    for (const Case& c :
         {Case{1, {71, 2, 0}}, Case{static_cast<uint16_t>(total - 1), {71, static_cast<uint8_t>(total), 0}},
          Case{total, {54}}}) {
        SCOPED_TRACE(c.stage);
        AtTutorialStage(c.stage);
        main->Battle();
        EXPECT_EQ(manager->CurrentWindow(), &start);
        EXPECT_EQ(TakeObserverMessages(), std::vector<std::vector<uint8_t>>{c.sent});
        // Going back to main with a pause on either side keeps the next case clear of the open
        // debounce.
        Run(0.6f);
        manager->OpenWindow(*main);
        Run(0.6f);
    }
}

TEST_F(MainWindow, TheArenasBackdropLeavesWithTheIslandWhenAnotherFullScreenWindowOpens) {
    Engine::Object& arenas =
        PlaceYaml("{name: Arenas, with: {MenuArenasBehaviour: {backdrop: Sky}}, children: [{name: Sky}]}");
    Engine::Object& sky = *arenas.Find("Sky");
    CountingWindow& other = Window("Other");
    other.Init([] {});
    manager->OpenWindow(other);
    Run(0.6f);
    // activeSelf reads the object's own flag, so the backdrop itself must be switched off; hiding
    // a parent would not pass.
    EXPECT_FALSE(sky.activeSelf()) << "a bare backdrop would stand behind the other window";
    manager->OpenWindow(*main);
    Run(0.6f);
    EXPECT_TRUE(sky.activeSelf());
}

TEST_F(MainWindow, FightSendsNothingWhenTheStartWindowDidNotOpen) {
    AtTutorialStage(static_cast<uint16_t>(Database::Tutorial::Instance().TotalCount()));
    // Within the window manager's open debounce the start window is not opened, so no search may begin.
    CountingWindow& other = Window("Other");
    manager->OpenWindow(other);
    manager->OpenWindow(*main);
    main->Battle();
    EXPECT_NE(manager->CurrentWindow(), &start);
    EXPECT_TRUE(TakeObserverMessages().empty());
    // Without a start window at its place there is nothing to open either.
    Run(0.6f);
    // An emptied reference keeps the index valid, so Battle meets a missing window here and not a
    // list that is too short.
    main->childs_windows[MainWindowBehaviour::kBattleStart] = {};
    main->Battle();
    EXPECT_TRUE(TakeObserverMessages().empty());
}

TEST_F(MainWindow, BackOpensTheExitPopUpFromTheMainWindowAndClosesItAgain) {
    // One button does both: the first press opens the exit pop-up, and the second finds it current
    // and closes it.
    main->OnBackButtonDown();
    EXPECT_EQ(manager->CurrentWindow(), &exit);
    Run(0.6f);
    main->OnBackButtonDown();
    EXPECT_EQ(manager->CurrentWindow(), main);
    EXPECT_EQ(exit.closed, 1);
    // A full window goes back to its parent.
    CountingWindow& sub = Window("Sub");
    Run(0.6f);
    manager->OpenWindow(sub);
    Run(0.6f);
    main->OnBackButtonDown();
    EXPECT_EQ(manager->CurrentWindow(), main);
}

TEST_F(MainWindow, OpeningAgainRegistersTheProfileListenersOnce) {
    int loads = 0;
    // Main has been opened once by the fixture and is opened again below. If each opening
    // registered its own listener, the single Rebuild would count 2.
    main->LoadedProfile.Add(*main, [&] { ++loads; });
    Run(0.6f);
    manager->OpenWindow(Window("Sub"));
    Run(0.6f);
    manager->OpenWindow(*main);
    Rebuild();
    EXPECT_EQ(loads, 1);
}

TEST_F(MainWindow, RateUsIsAskedAtEveryOpeningAfterAWonBattleOnly) {
    main->rateUsWindow = "services/rate_us";
    auto& result = canvasObject.CreateChild("BattleData").Add<BattleDataContainer>();
    player->rating.current(300);
    Rebuild();
    // Leaves main for a new window, returns, and counts the rate-us windows below main, hidden
    // ones included. The count covers earlier openings too, which is why the lost battle is tried
    // before the won one.
    auto reopen = [&] {
        Run(0.6f);
        manager->OpenWindow(Window("Sub"));
        Run(0.6f);
        manager->OpenWindow(*main);
        return main->object().GetAllInChildren<RateUsWindow>(Engine::Inactive::Include).size();
    };
    Database::BattleRatingResultReward record;
    record.isWinner = false;
    result.SetBattleData(record, world.Profile());
    EXPECT_EQ(reopen(), 0u);
    record.isWinner = true;
    result.SetBattleData(record, world.Profile());
    EXPECT_EQ(reopen(), 1u);
}

TEST_F(MainWindow, TheClientVersionIsStoredOnceItDiffers) {
    // No action is needed here, as the fixture's constructor has already opened main and that
    // opening stores the version.
    EXPECT_EQ(world.Profile().customRewards().ClientAppVersion(), std::string(Engine::ApplicationVersion()));
}

TEST_F(MainWindow, TheBattlePassOpensOnlyWhileASeasonRuns) {
    CountingWindow& pass = Window("Pass");
    main->childs_windows[MainWindowBehaviour::kBattlePass] = Engine::Ref<WindowBehaviour>(&pass);
    Database::BinaryDatabase& database = Database::BinaryDatabase::Instance();
    // The database is a shared instance, so its time is kept here and put back at the end.
    const int64_t serverTime = database.observerTime();
    Database::BattlePass& seasons = Database::Shop::Instance().BattlePass();
    // After every season has ended there is no pass to show.
    database.observerTime(INT64_MAX);
    Run(0.6f);
    main->BattlePass();
    EXPECT_EQ(manager->CurrentWindow(), main);
    const std::vector<Database::BinaryBattlePass> all = seasons.Values();
    if (!all.empty()) {
        const Database::BinaryBattlePass& first = all.front();
        // The middle of the first season is certainly inside it: a season from 100 to 300 gives
        // 100 + 200 / 2 = 200. With an empty season table only the closed case is checked.
        database.observerTime((first.timeStart + (first.timeEnd - first.timeStart) / 2).ticks);
        main->BattlePass();
        EXPECT_EQ(manager->CurrentWindow(), &pass);
    }
    database.observerTime(serverTime);
    // The result is dropped; the call lets the shared season table look up its current season
    // again under the restored time.
    seasons.GetCurrent();
}

}  // namespace
}  // namespace Tarvex::Client
