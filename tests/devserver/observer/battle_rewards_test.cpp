/*
 * Applies finished battles to a profile and checks what comes of them: rating, coins, cards,
 * boxes, the arena booster, the stage of the tutorial and the gifts at its end. ApplyBattleResult
 * changes the profile and returns the reward, so the tests hold one against the other. The profile
 * and the switches of the fixture last for a whole test, and the result of one battle is the start
 * of the next. Battles of the tutorial take another way, through TutorialBattleResult and
 * FinishTutorialBattle, and the menu's part begins with GrantMenuTutorialStart.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "devserver/design_compiler/design_compiler.h"
#include "devserver/observer/battle_rewards.h"
#include "devserver/observer/design_tables.h"
#include "devserver/observer/starting_profiles.h"
#include "engine/core/build_info.h"
#include "tests/devserver/observer/stand_in_design.h"

namespace Tarvex::Server {
namespace {

class BattleRewardsTest : public testing::Test {
protected:
    Database::PlayerProfileInstance profile =
        LoadStartingProfile(StartingProfiles(), "veteran", StandInDesign(), Engine::VirtualClock().UtcNow());
    ResultSwitches switches;

    // Ends a battle with three stars on a victory and one on a defeat, and returns the reward
    // after the profile has been changed. Values to compare with must be read before the call.
    Database::BattleRatingResultReward End(bool victory) {
        BattleOutcome outcome{.victory = victory};
        outcome.result.left.takestars = victory ? 3 : 1;
        return ApplyBattleResult(outcome, profile, StandInDesign(), switches, Engine::VirtualClock().UtcNow());
    }
};

TEST_F(BattleRewardsTest, AWinGivesTheArenasRatingAndCoinsAndEveryThirdWinABox) {
    const uint32_t rating = profile.rating.current();
    const uint32_t soft = profile.currency.soft();
    const uint32_t wins = profile.battleStatistic.wins();
    const auto first = End(true);
    EXPECT_TRUE(first.isWinner);
    EXPECT_GT(first.rating, rating);
    EXPECT_EQ(first.rating, profile.rating.current());
    EXPECT_EQ(profile.currency.soft(), soft + first.soft);
    EXPECT_GT(first.soft, 0);
    EXPECT_EQ(first.StarsInBattle, 3);
    EXPECT_EQ(profile.battleStatistic.wins(), wins + 1);
    // Wins until the count reaches a multiple of three: exactly that one brings a box, into a free slot.
    int boxes = 0;
    // The win above counts as the first of the three, so the loop plays two more. Any three wins
    // in a row hold one multiple of three: from 40 wins come 41, 42 and 43, and 42 brings the box.
    for (int battle = 0; battle < 3; ++battle) {
        const auto result = battle == 0 ? first : End(true);
        // Index 0 means that the win brought no box.
        if (result.lootbox.index == 0) continue;
        ++boxes;
        EXPECT_EQ(profile.battleStatistic.wins() % kWinsForBox, 0u);
        ASSERT_GE(result.lootbox.slot, 1);
        // The reward counts slots from 1 and the profile from 0, so slot 1 is At(0).
        EXPECT_EQ(profile.loots.boxes().At(result.lootbox.slot - 1).index(), result.lootbox.index);
    }
    EXPECT_EQ(boxes, 1);
}

TEST_F(BattleRewardsTest, ADefeatTakesRatingButNeverBelowZero) {
    const uint32_t rating = profile.rating.current();
    const auto result = End(false);
    EXPECT_FALSE(result.isWinner);
    EXPECT_LT(result.rating, rating);
    EXPECT_EQ(result.soft, 0);
    EXPECT_EQ(result.lootbox.index, 0);
    // A defeat costs more than these 3 points. The rating is unsigned, so without the stop at zero
    // the difference would wrap to a huge number.
    profile.rating.current(3);
    EXPECT_EQ(End(false).rating, 0u);
}

TEST_F(BattleRewardsTest, SwitchesScriptOneWinsCardBoxAndNewArena) {
    for (const char* name : {"reward-card", "reward-box", "new-arena"}) ASSERT_TRUE(SetResultSwitch(switches, name));
    // An unknown name is refused with false, so a mistyped switch is noticed.
    EXPECT_FALSE(SetResultSwitch(switches, "reward-everything"));
    const auto& ladder = StandInDesign().components.First<Database::ArenaSettings>();
    // Read before End, which moves the rating on.
    const uint8_t arenaBefore =
        ladder.GetArenaData(static_cast<uint16_t>(profile.rating.current()), StandInDesign().battlefields).number;
    const auto result = End(true);
    EXPECT_NE(result.cards.index, 0);
    EXPECT_EQ(result.cards.count, kRewardCardCopies);
    // The veteran may own copies of this card already, so the kept count can be higher than the
    // reward's.
    EXPECT_GE(profile.cards.Find(result.cards.index)->count(), kRewardCardCopies);
    EXPECT_NE(result.lootbox.index, 0);
    EXPECT_GT(ladder.GetArenaData(static_cast<uint16_t>(result.rating), StandInDesign().battlefields).number,
              arenaBefore);
    // They held for that one result.
    const auto next = End(true);
    EXPECT_EQ(next.cards.index, 0);
}

TEST_F(BattleRewardsTest, AWinIntoANewArenaStartsTheArenaBooster) {
    const Engine::UtcTime now = Engine::VirtualClock().UtcNow();
    // One `now` serves for loading, applying and asking, so the booster is judged at the very
    // moment it starts.
    profile = LoadStartingProfile(StartingProfiles(), "promotion", StandInDesign(), now);
    ASSERT_FALSE(profile.arenaBoosterTime.IsActive(now));
    BattleOutcome outcome{.victory = false};
    ApplyBattleResult(outcome, profile, StandInDesign(), switches, now);
    EXPECT_FALSE(profile.arenaBoosterTime.IsActive(now)) << "a defeat promotes nobody";
    // Set by hand, so that what the defeat took plays no part: from 275 a win has to bring at
    // least 25 to reach 300.
    profile.rating.current(275);
    outcome.victory = true;
    const auto reward = ApplyBattleResult(outcome, profile, StandInDesign(), switches, now);
    // The premise of the next check. If the design's win were smaller, the test would stop here
    // and not blame the booster.
    ASSERT_GE(reward.rating, 300u) << "one win crosses into the third arena";
    EXPECT_TRUE(profile.arenaBoosterTime.IsActive(now));
}

TEST_F(BattleRewardsTest, ATutorialBattleIsPracticeThatTellsItsResultButGivesNoRatingCoinsOrBox) {
    // A copy from before both battles: the rating and its maximum must be reported unchanged after
    // the victory and after the defeat alike.
    const Database::PlayerProfileInstance before = profile;
    for (const bool victory : {true, false}) {
        BattleOutcome outcome{.victory = victory};
        outcome.result.left.takestars = victory ? 3 : 0;
        const auto reward = TutorialBattleResult(outcome, profile);
        EXPECT_EQ(reward.isWinner, victory);
        EXPECT_EQ(reward.StarsInBattle, victory ? 3 : 0);
        EXPECT_EQ(reward.rating, before.rating.current());
        EXPECT_EQ(reward.maxRating, before.rating.max());
        EXPECT_EQ(reward.soft, 0);
        EXPECT_EQ(reward.lootbox.index, 0);
    }
}

}  // namespace
// The stage becomes the battle's number, capped at the count of tutorials and never below its old
// value. With 5 tutorials, battle 2 after battle 3 leaves 3, and battle 9 gives 5.
TEST(TutorialBattleEnd, RaisesTheStageToTheBattleEndedWithinTheTutorialsAndNeverLowersIt) {
    Database::PlayerProfileInstance profile;
    FinishTutorialBattle(profile, 1, 5);
    EXPECT_EQ(profile.tutorial.hard_tutorial_state(), 1);
    FinishTutorialBattle(profile, 3, 5);
    EXPECT_EQ(profile.tutorial.hard_tutorial_state(), 3);
    FinishTutorialBattle(profile, 2, 5);
    EXPECT_EQ(profile.tutorial.hard_tutorial_state(), 3) << "a battle played again lowers nothing";
    FinishTutorialBattle(profile, 9, 5);
    EXPECT_EQ(profile.tutorial.hard_tutorial_state(), 5) << "a request past the last battle ends the tutorial";
}

}  // namespace Tarvex::Server

namespace Tarvex::Server {
namespace {

TEST(MenuTutorialStart, TheEndOfTheBattleTutorialBringsABoxAndTheFirstArenaRewardWithinReach) {
    const Database::DesignData& design = StandInDesign();
    Database::PlayerProfileInstance profile =
        LoadStartingProfile(StartingProfiles(), "trainee", design, Engine::VirtualClock().UtcNow());
    EXPECT_EQ(profile.tutorial.menu_tutorial_state(), 0) << "a stage alone leaves the menu's steps to come";
    // With a highest rating of 0 the first reward is still out of reach, so what is found below
    // comes from the grant.
    ASSERT_EQ(profile.rating.max(), 0u);
    GrantMenuTutorialStart(profile, design);
    const Database::PlayerProfileLootBox& box = profile.loots.boxes().At(0);
    ASSERT_NE(box.index(), 0);
    Database::BinaryLoot loot;
    ASSERT_TRUE(design.loots.Get(box.index(), loot));
    EXPECT_LE(loot.time, 60u) << "the first boxes unlock in seconds";
    // The box is only put into its slot; its unlocking has not begun.
    EXPECT_FALSE(box.started());
    Database::BinaryBattlefields first;
    // Rating 0 finds the first battlefield of the ladder, whose first reward sets the goal.
    ASSERT_TRUE(design.components.First<Database::ArenaSettings>().RatingBattlefield(0, first, design.battlefields));
    // Raised exactly to that reward and no further, so the ones behind it still have to be earned.
    EXPECT_EQ(profile.rating.max(), first.rewards.front().rating);

    // Given again, with a box in a slot and the reward in reach, nothing more comes.
    GrantMenuTutorialStart(profile, design);
    int boxes = 0;
    // Goes through all slots, not just the first, since a second box would land in another one. A
    // slot with index 0 is empty and adds nothing.
    for (int32_t slot = 0; slot < profile.loots.boxes().Count(); ++slot)
        boxes += profile.loots.boxes().At(slot).index() != 0;
    EXPECT_EQ(boxes, 1);

    const auto veteran = LoadStartingProfile(StartingProfiles(), "veteran", design, Engine::VirtualClock().UtcNow());
    // 0x1FFF has its 13 lowest bits set, where the trainee above starts with none.
    EXPECT_EQ(veteran.tutorial.menu_tutorial_state(), 0x1FFF) << "past the whole tutorial, the menu's steps too";
}

}  // namespace
}  // namespace Tarvex::Server
