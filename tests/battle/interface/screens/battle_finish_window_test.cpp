/*
 * Runs the result window as it is built from its shipped layout and checks its buttons, tap hints,
 * header stars and the step to the next battle. A test writes the outcome into the results
 * container, opens the window and then runs time so that the fades and star animations reach the
 * state to check. The outcome has to be written before the window opens, because the header
 * already shows it at that moment. The last test follows the tutorial path from the profile to the
 * message for the observer.
 */
#include <gmock/gmock.h>

#include "battle/interface/screens/battle_finish_window_behaviour.h"
#include "battle/interface/screens/battle_start_window_behaviour.h"
#include "client/battle_result/battle_data_container.h"
#include "client/net/observer_components.h"
#include "client/profile/profile_instance.h"
#include "data/database/tutorial_tables.h"
#include "engine/scene/object.h"
#include "tests/battle/interface/screens/screens_fixture.h"

namespace Tarvex::Testing {
namespace {

using Client::BattleDataContainer;
using Client::BattleFinishWindowBehaviour;
using Client::BattleResult;

/// The shipped result window over a result that the test writes into the result data.
class BattleFinishWindowTest : public ScreensFixture {
protected:
    // The container is made together with the fixture, so it is already in the scene when a test
    // builds its window.
    BattleFinishWindowTest() { data = &scene.CreateObject("Results").Add<BattleDataContainer>(); }

    // Builds a new window on each call and keeps a pointer to the latest only. A test that opens
    // several must destroy one before it opens the next.
    BattleFinishWindowBehaviour& Open() {
        window = Build("battle/screens/finish_window").Get<BattleFinishWindowBehaviour>().Get();
        return *window;
    }
    // A button counts as usable when its group and all parents of it are active and the group
    // takes input. The alpha is left out, so a group that is still fading in may already pass.
    bool Usable(const Engine::Ref<Engine::CanvasGroup>& group) const {
        return group->object().activeInHierarchy() && group->interactable;
    }
    std::string CollectText() const { return window->CollectRewardsButtonText->text; }

    BattleDataContainer* data = nullptr;
    BattleFinishWindowBehaviour* window = nullptr;
};

TEST_F(BattleFinishWindowTest, EveryGroupStartsTransparentAndTheShowEndsWithTheButtons) {
    data->battleResult = BattleResult::Victory;
    Open();
    for (const auto& group : {window->BattleButtonGroup, window->MenuButtonGroup, window->CollectRewardsButtonGroup}) {
        EXPECT_EQ(group->alpha, 0);
        EXPECT_FALSE(group->interactable);
    }
    // Long enough for the whole show to play out. With a plain victory and no box the battle and
    // menu buttons remain, and the collect button is not shown at all.
    Run(8);
    EXPECT_TRUE(Usable(window->BattleButtonGroup));
    EXPECT_TRUE(Usable(window->MenuButtonGroup));
    EXPECT_FALSE(window->CollectRewardsButtonGroup->object().activeInHierarchy());
    EXPECT_EQ(window->BattleButtonGroup->alpha, 1);
    EXPECT_TRUE(window->JustTapOnFigth->activeSelf()) << "a player of few wins is shown the way to the next battle";
    EXPECT_FALSE(window->JustTapOnTakeReward->activeSelf());
}

TEST_F(BattleFinishWindowTest, TheButtonsFollowTheResult) {
    struct Case {
        const char* name;
        BattleResult result;
        bool newArena;
        // 0 stands for no box. The test also derives from it whether ShowButtons is told that a
        // box can be opened.
        uint16_t box;
        const char* collect;  // the collect button's text, or null for the menu button
        bool battleButton;
    };
    // Between them the cases cover both sides of each choice. A new arena takes the collect button
    // for itself and drops the battle button, a box that can be opened keeps both, and a defeat
    // with nothing to collect falls back to the menu button.
    const Case cases[] = {
        {"new arena", BattleResult::Victory, true, 0, "Enter the new arena", false},
        {"won box that can open", BattleResult::Victory, false, 1, "Open the box", true},
        {"defeat without upgrades", BattleResult::Defeat, false, 0, nullptr, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        data->battleResult = each.result;
        data->isNewArena = each.newArena;
        data->battleRatingResultReward.lootbox.index = each.box;
        Open().ShowButtons(each.box != 0);
        Run(1.5f);
        EXPECT_EQ(Usable(window->BattleButtonGroup), each.battleButton);
        // The collect and menu buttons exclude each other, so each branch also checks that the
        // other one is hidden.
        if (each.collect) {
            EXPECT_TRUE(Usable(window->CollectRewardsButtonGroup));
            EXPECT_FALSE(window->MenuButtonGroup->object().activeInHierarchy());
            EXPECT_EQ(CollectText(), each.collect);
        } else {
            EXPECT_TRUE(Usable(window->MenuButtonGroup));
            EXPECT_FALSE(window->CollectRewardsButtonGroup->object().activeInHierarchy());
        }
        // Removed at once, so that the next case does not open its window beside this one.
        Engine::DestroyNow(window->object());
    }
}

TEST_F(BattleFinishWindowTest, EachTapHintPointsAtItsOwnButtonClearOfTheOtherAndOnTheScreen) {
    data->battleResult = BattleResult::Victory;
    Open().ShowCollectRewardsButton("");
    // Both hints are switched on by hand so that their places can be compared in one layout.
    window->JustTapOnFigth->SetActive(true);
    window->JustTapOnTakeReward->SetActive(true);
    Run(1.5f);
    // Brings the layout up to date before any rectangle is read.
    ui.LayoutNow();
    auto rect = [this](const Engine::Object& object) {
        const std::optional<Engine::Rect> shown = ui.ScreenRect(object);
        // An object without a screen rectangle gives an empty one, which would count as apart from
        // everything. The expectation above makes that a failure instead of a quiet pass.
        EXPECT_TRUE(shown) << object.name();
        return shown.value_or(Engine::Rect{});
    };
    auto apart = [](const Engine::Rect& a, const Engine::Rect& b) { return a.Intersection(b).IsEmpty(); };
    const Engine::Object& buttons = *window->BattleButtonGroup->object().parent();
    const Engine::Rect battle = rect(*buttons.Find("Battle/Button"));
    const Engine::Rect collect = rect(*buttons.Find("Collect/Button"));
    const Engine::Rect battleHint = rect(*window->JustTapOnFigth);
    const Engine::Rect collectHint = rect(*window->JustTapOnTakeReward);
    EXPECT_TRUE(apart(collectHint, battle)) << "the collect hint keeps off the next-battle button";
    EXPECT_TRUE(apart(battleHint, collect)) << "the next-battle hint keeps off the collect button";
    EXPECT_FALSE(apart(collectHint, collect)) << "each hint touches its own button";
    EXPECT_FALSE(apart(battleHint, battle));
    for (const Engine::Rect& hint : {battleHint, collectHint}) EXPECT_GE(hint.min.y, 0) << "above the screen's edge";
}

TEST_F(BattleFinishWindowTest, TheHeaderShowsTheResultAndItsStarsOneByOne) {
    data->battleResult = BattleResult::Defeat;
    Open();
    auto& header = *window->Header;
    EXPECT_EQ(header.HeaderText->text, "Defeat");
    EXPECT_EQ(header.TextRect->transform().rect()->anchoredPosition.y, 40) << "a defeat without stars drops its text";
    // Init can be called again on an open header: it replaces the defeat's text and starts the
    // stars afresh for the new count.
    header.Init(2, BattleResult::Victory);
    EXPECT_EQ(header.HeaderText->text, "Victory");
    Run(0.1f);
    auto grown = [](const Engine::Ref<Client::FinishBattleStarBehaviour>& star) {
        // Half size tells a star that has grown from one that has not, without depending on the
        // exact shape of its animation.
        return star->StarActiveRect->transform().localScale().x > 0.5f;
    };
    // After 0.1 s the right star is still small, and after another second both outer stars have
    // grown, which shows that they do not appear together.
    EXPECT_FALSE(grown(header.RightStar));
    Run(1);
    EXPECT_TRUE(grown(header.LeftStar));
    EXPECT_TRUE(grown(header.RightStar));
    EXPECT_FALSE(grown(header.CenterStar)) << "two stars are the outer ones";
}

TEST_F(BattleFinishWindowTest, TheNextBattleDuringTheTutorialAsksForTheNextTutorialBattle) {
    // The player is put at state 2 and battle 3 is asked for, so the table must reach beyond 3 for
    // the case to mean anything.
    ASSERT_GT(Database::Tutorial::Instance().TotalCount(), 3);
    player->tutorial.hard_tutorial_state(2);
    ASSERT_TRUE(
        world->Profile().BuildFromObserverInstance(std::make_shared<Database::PlayerProfileInstance>(*player), false));
    Open().NextBattle();
    std::vector<std::vector<uint8_t>> sent;
    for (const auto entity : world->With<Database::NetworkMessageRaw, Client::ObserverMessageTag>().Entities()) {
        const auto& raw = world->Get<Database::NetworkMessageRaw>(entity);
        // Only the first `size` bytes of the content belong to the message, so the rest is not
        // copied.
        sent.emplace_back(raw.content.begin(), raw.content.begin() + raw.size);
    }
    // The message carries 3, one past the player's state of 2. Contains is used because other
    // observer messages may be waiting too.
    EXPECT_THAT(sent, testing::Contains(std::vector<uint8_t>{71, 3, 0}));
    EXPECT_FALSE(window->object().activeSelf());
    ASSERT_NE(window->OpponentSearchingWindow(), nullptr);
    EXPECT_TRUE(window->OpponentSearchingWindow()->object().activeSelf()) << "the prepared search window opens";
}

}  // namespace
}  // namespace Tarvex::Testing
