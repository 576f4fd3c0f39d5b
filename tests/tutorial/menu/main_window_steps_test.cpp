/*
 * Checks the start conditions of the main window's battle, name, upgrade and arena steps, and what
 * ends the last two. The steps sit on one window object but are called directly, so no priority
 * between them plays a part. Their inputs are the battle counts, coins and tutorial bits of the
 * profile and, for the upgrade step, the result of the last battle held by a separate scene
 * object.
 */
#include "client/battle_result/battle_data_container.h"
#include "client/ui/menu_tutorial_link.h"
#include "tests/tutorial/menu/menu_tutorial_fixture.h"
#include "tutorial/menu/arena_name_steps.h"
#include "tutorial/menu/battle_steps.h"

namespace Tarvex::Client {
namespace {

using Database::SoftTutorialState;

/// The main window's battle, upgrade and name steps against the profile they read.
class MainWindowStepsTest : public Testing::MenuTutorialFixture {
protected:
    // Ends in Rebuild, so it also publishes other edits made to `player` before the call.
    void Battles(uint32_t battles, uint32_t wins) {
        player->battleStatistic.battles(battles);
        player->battleStatistic.wins(wins);
        Rebuild();
    }

    Testing::CountingWindow& main = Window("Main");
    Engine::Object& buttons = PlaceYaml(R"(
name: Buttons
rect: {anchor: stretch}
children:
  - {name: Fight, rect: {size: [300, 120]}, with: {Plaque: {}, TarvexButton: {}}}
  - {name: Decks, rect: {at: [-400, 0], size: [120, 120]}, with: {Plaque: {}, TarvexButton: {}}}
  - {name: Heroes, rect: {at: [-400, -200], size: [120, 120]}, with: {Plaque: {}, TarvexButton: {}}}
)");
    StartBattle& battle = main.object().Add<StartBattle>();
    EnterName& name = main.object().Add<EnterName>();
    UpgradeYourTroopsSoftTutorial& troops = main.object().Add<UpgradeYourTroopsSoftTutorial>();
    BattleDataContainer& result = scene.CreateObject("Result").Add<BattleDataContainer>();
};

// 15 battles are still within the limit and 16 are not. The step is given only a transform; the
// pointer must also get the button on that object, as that is what the hand presses.
TEST_F(MainWindowStepsTest, TheBattleButtonIsPointedAtUpToFifteenBattlesWithoutAWaitingBox) {
    battle.StartBattleButton = buttons.Find("Fight")->transform();
    Battles(15, 15);
    ASSERT_TRUE(battle.CanStartTutorial());
    battle.StartTutorial();
    EXPECT_EQ(pointer.Target(), &buttons.Find("Fight")->transform());
    EXPECT_EQ(pointer.TargetButton(), buttons.Find("Fight")->Get<TarvexButton>().Get());
    Battles(16, 16);
    EXPECT_FALSE(battle.CanStartTutorial());
}

// 256 is the arena reward's bit and 32 the name's own. With neither the step waits, with 256 it
// may start, and with 256 + 32 = 288 it is done.
TEST_F(MainWindowStepsTest, TheNameWindowWaitsForTheArenaRewardAndComesOnce) {
    EXPECT_FALSE(name.CanStartTutorial());
    world.Profile().MenuTutorialState(256);
    EXPECT_TRUE(name.CanStartTutorial());
    world.Profile().MenuTutorialState(256 | 32);
    EXPECT_FALSE(name.CanStartTutorial());
}

TEST_F(MainWindowStepsTest, AfterAnEarlyDefeatTheUpgradeHandComesOnceAndGoesWithAnUpgrade) {
    troops.DecksButton = buttons.Find("Decks")->transform();
    troops.HeroesButton = buttons.Find("Heroes")->transform();
    Battles(2, 0);
    result.battleResult = BattleResult::Defeat;
    EXPECT_FALSE(troops.CanStartTutorial()) << "no upgrade in hand";
    player->currency.soft(1000000);
    // The counts do not change; the call is repeated to bring the new coins into the client's
    // profile.
    Battles(2, 0);
    ASSERT_GT(world.Profile().InHandUpgradesCount(), 0);
    result.battleResult = BattleResult::Victory;
    EXPECT_FALSE(troops.CanStartTutorial()) << "after a win";
    result.battleResult = BattleResult::Defeat;
    ASSERT_TRUE(troops.CanStartTutorial());
    troops.StartTutorial();
    // Which button gets the hand depends on the content: the decks if a card of the deck can be
    // upgraded, otherwise the heroes. The test asks the same question instead of fixing one
    // answer.
    const bool cards = world.Profile().inventory().CanUpgradeCardsCountInDeck() > 0;
    EXPECT_EQ(pointer.Target(), &buttons.Find(cards ? "Decks" : "Heroes")->transform());
    SoftTutorialEvents::CardUpgradeClicked.Invoke();
    EXPECT_EQ(pointer.Target(), nullptr);
    // The defeat and the coins are as they were when the step could start, so the refusal comes
    // from the step remembering that it has run.
    EXPECT_FALSE(troops.CanStartTutorial()) << "once in the step's life";
    Battles(5, 0);
    EXPECT_FALSE(troops.CanStartTutorial());
}

// No list is assigned, so there is no first reward and no target, yet the step still runs and
// listens. The event carries no reward, which is why any reward ends it.
TEST_F(MainWindowStepsTest, TheArenaStepWithoutAListPointsAtNothingAndEndsOnAnyReward) {
    TakeArenaRewardSoftTutorial& arena = main.object().Add<TakeArenaRewardSoftTutorial>();
    EXPECT_EQ(arena.FirstReward(), nullptr);
    arena.StartTutorial();
    EXPECT_EQ(pointer.Target(), nullptr);
    // Clears earlier messages, so the one mask read below is the one sent for the reward.
    TakeObserverMessages();
    SoftTutorialEvents::TakeArenaReward.Invoke();
    EXPECT_TRUE(world.Profile().HasSoftTutorialState(SoftTutorialState::TakeArenaReward));
    EXPECT_FALSE(arena.CanStartTutorial());
    EXPECT_EQ(SentMasks(), std::vector<int32_t>{256});
}

}  // namespace
}  // namespace Tarvex::Client
