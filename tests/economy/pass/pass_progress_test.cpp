/*
 * Checks the battle pass arithmetic by calling the PassProgress functions directly, with no window
 * or scene. Stars are split into a level and the stars within it, which feed the numbers for the
 * button, the bars and the scroll position. Reward types, particle counts and level states are
 * checked from plain values too.
 */
#include <gtest/gtest.h>

#include "economy/pass/pass_progress.h"

namespace Tarvex::Client {
namespace {

using namespace PassProgress;
using State = BattlePassRewardState;

// Stars per level: 25 stars are two finished levels and 5 stars into the next.
constexpr uint8_t kS = 10;

TEST(PassProgress, TheButtonShowsTheLevelWorkedOnFromTheStarsTheBarAlreadyShows) {
    struct Case {
        int32_t stars, held, levels;
        uint8_t level, inLevel;
        int32_t hold;
        uint32_t shown;
    };
    const Case cases[] = {
        {25, 0, 30, 3, 5, 0, 5},   // level 3 with 5 of 10
        {30, 0, 30, 4, 0, 0, 0},   // a level just finished: the bar shows stars mod S
        {25, 3, 30, 3, 2, 3, 5},   // 3 held: the bar fills from 2 to 5 when they land
        {60, 0, 5, 7, 10, 0, 0},   // past the season's end: a full level
        {32, 5, 30, 3, 7, 5, 2},   // the held stars reach back into the previous level
        {30, 4, 30, 3, 6, 4, 10},  // a level filled by the battle: the bar runs to its end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stars << " stars, " << c.held << " held");
        // Held stars are taken off first, then the rest is split by S, and the level shown is one
        // more than those finished: 32 - 5 = 27 gives level 3 with 7.
        const ButtonLevel button = ButtonLevelStars(c.stars, c.held, kS, c.levels);
        EXPECT_EQ(button.level, c.level);
        EXPECT_EQ(button.stars, c.inLevel);
        // The bar is not given the season's length, so at 60 stars it shows 60 mod 10 = 0 while
        // the button shows a full 10.
        const HeldBar bar = BarWithHold(c.stars, c.held, kS);
        EXPECT_EQ(bar.hold, c.hold);
        EXPECT_EQ(bar.shown, c.shown);
    }
}

TEST(PassProgress, ClaimableLevelsCountTheFreeRewardThenThePremiumOneWithThePass) {
    Database::PlayerProfileBattlePass pass;
    pass.stars(60);
    pass.battlePasses().Add(0, Database::PlayerBattlePassItem{});
    pass.battlePasses().GetByIndex(0)->free(true);
    pass.battlePasses().Add(1, Database::PlayerBattlePassItem{});
    pass.battlePasses().GetByIndex(1)->free(true);
    pass.battlePasses().GetByIndex(1)->premium(true);
    // A season of 5 levels at level 7: levels 0 to 3 count; 0 and 1 have their free rewards taken.
    EXPECT_EQ(CollectableLevels(pass, 7, 5), 2);
    pass.isPremiumBought(true);
    // A level counts once however many of its rewards are due: 0 for its premium reward, 2 and 3
    // for both, and 1 not at all. Levels without an item in the pass count as untaken.
    EXPECT_EQ(CollectableLevels(pass, 7, 5), 3);
    EXPECT_EQ(CollectableLevels(pass, 0, 5), 0);
    EXPECT_EQ(CollectableLevels(pass, 3, 0), 0);
}

TEST(PassProgress, ZeroDivisorsGiveZero) {
    EXPECT_EQ(ReachedLevel(25, 0), 0);
    EXPECT_EQ(ReachedLevel(-5, kS), 0);
    EXPECT_EQ(SliderFill(5, 2, 0, kS), 0);
    EXPECT_EQ(SliderFill(5, 2, 30, 0), 0);
    EXPECT_EQ(BarWithHold(25, 3, 0).shown, 0u);
    EXPECT_EQ(ScrollTargetX(4, 0, 3000, 1000, 5, kS), 0);
    EXPECT_EQ(ButtonLevelStars(25, 0, 0, 30).level, 1);
}

TEST(PassProgress, TheSliderAndTheTopPanelFollowTheStars) {
    // The level counts from zero, so level 2 gives (2 + 1) / 30, and its 5 stars add 5 / (30 ×
    // 10). The next case would come to 30 / 30 + 9 / 300 and is capped at 1.
    EXPECT_FLOAT_EQ(SliderFill(5, 2, 30, kS), 3.f / 30 + 5.f / 300);
    EXPECT_FLOAT_EQ(SliderFill(9, 29, 30, kS), 1);
    const TopPanelNumbers middle = TopPanel(25, kS, 30);
    EXPECT_EQ(middle.nextLevel, 3);
    EXPECT_EQ(middle.stars, 5);
    // Within the last level: its own stars; past the end: a full bar.
    const TopPanelNumbers last = TopPanel(45, kS, 5);
    EXPECT_EQ(last.nextLevel, 4);
    EXPECT_EQ(last.stars, 5);
    const TopPanelNumbers past = TopPanel(80, kS, 5);
    EXPECT_EQ(past.nextLevel, 4);
    EXPECT_EQ(past.stars, kS);
}

TEST(PassProgress, TheScrollKeepsTheStartUntilThePointLiesPastTheViewsFirstFiveEighths) {
    // 30 levels over 6000: level 2 with 5 stars lies at 433.3; the view is 1000 wide.
    EXPECT_EQ(ScrollTargetX(2, 30, 6000, 1000, 5, kS), 0);
    // Level 10 with 5 stars lies at 2100: it comes to the middle.
    EXPECT_FLOAT_EQ(ScrollTargetX(10, 30, 6000, 1000, 5, kS), -1600);
}

TEST(PassProgress, ParticlesGoByTheRewardsAmount) {
    Database::BinaryReward reward;
    reward.soft = 120;
    EXPECT_EQ(ParticleCount(BattlePassRewardType::Soft, reward), 2);
    reward.soft = 40;
    EXPECT_EQ(ParticleCount(BattlePassRewardType::Soft, reward), 0);
    // The soft amount is still set here: the count goes by the type asked for. Cards give 5 even
    // with an empty card list.
    reward.hard = 25;
    EXPECT_EQ(ParticleCount(BattlePassRewardType::Hard, reward), 2);
    reward.shard = 7;
    EXPECT_EQ(ParticleCount(BattlePassRewardType::Shards, reward), 1);
    EXPECT_EQ(ParticleCount(BattlePassRewardType::Cards, reward), 5);
    EXPECT_EQ(ParticleCount(BattlePassRewardType::LootBox, reward), 0);
}

TEST(PassProgress, TheItemIsTheFirstOfSoftHardShardsBoxAndCards) {
    Database::BinaryReward reward;
    EXPECT_EQ(RewardType(reward), BattlePassRewardType::Empty);
    // Fields are filled from the lowest priority up and none is cleared, so each check shows the
    // new item winning over those set before.
    reward.cards.push_back({});
    EXPECT_EQ(RewardType(reward), BattlePassRewardType::Cards);
    reward.lootbox = 2;
    EXPECT_EQ(RewardType(reward), BattlePassRewardType::LootBox);
    reward.shard = 3;
    EXPECT_EQ(RewardType(reward), BattlePassRewardType::Shards);
    reward.hard = 5;
    EXPECT_EQ(RewardType(reward), BattlePassRewardType::Hard);
    reward.soft = 5;
    EXPECT_EQ(RewardType(reward), BattlePassRewardType::Soft);
}

TEST(PassProgress, ALevelIsBuiltFromWhatIsTakenReachedBoughtAndDue) {
    struct Case {
        int32_t level, player;
        bool freeTaken, premiumTaken, bought, dayAhead;
        State free, premium;
    };
    // A taken reward stays Collected even above the player's level, and an unreached level is
    // Locked, not LockedPremium, without the pass. With a day ahead, the player's own level gets
    // ActiveTimer and a lower one CurrentTimer.
    const Case cases[] = {
        {0, 0, false, false, false, false, State::Active, State::LockedPremium},
        {1, 2, true, false, true, false, State::Collected, State::Active},
        {3, 2, false, false, true, false, State::Locked, State::Locked},
        {3, 2, true, false, false, false, State::Collected, State::Locked},
        {2, 2, false, false, false, true, State::ActiveTimer, State::ActiveTimer},
        {1, 2, false, false, false, true, State::CurrentTimer, State::CurrentTimer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " of " << c.player);
        const LevelStates states = BuildStates(c.level, c.player, c.freeTaken, c.premiumTaken, c.bought, c.dayAhead);
        EXPECT_EQ(states.free, c.free);
        EXPECT_EQ(states.premium, c.premium);
        EXPECT_EQ(states.counting, c.dayAhead && c.level <= c.player);
    }
}

}  // namespace
}  // namespace Tarvex::Client
