/*
 * Feeds battle results into the container that carries them back to the menu, and checks the
 * rating change, the report of a new arena and what Clear leaves. Rating must come before
 * SetBattleData, which takes the profile's rating as the one from before the battle.
 */
#include <gmock/gmock.h>

#include "client/battle_result/battle_data_container.h"
#include "tests/widgets/widgets_fixture.h"

namespace Tarvex::Client {
namespace {

class BattleDataTest : public WidgetTest {
protected:
    BattleDataTest() {
        // Every reported arena number is kept, so a test can tell one report from two.
        data.ArenaOpenReported.Add(data, [this](int32_t number) { opened.push_back(number); });
    }
    void Rating(uint32_t current, uint32_t max) {
        player->rating.current(current);
        player->rating.max(max);
        Rebuild();
    }
    static Database::BattleRatingResultReward Result(uint32_t rating, bool won) {
        Database::BattleRatingResultReward result;
        result.rating = rating;
        result.isWinner = won;
        return result;
    }

    BattleDataContainer& data = scene.CreateObject("BattleData").Add<BattleDataContainer>();
    std::vector<int32_t> opened;
};

TEST_F(BattleDataTest, ALossKeepsTheRatingFromBeforeTheBattle) {
    Rating(1000, 1000);
    data.SetBattleData(Result(980, false));
    // The result holds the new rating, not the change: 980 - 1000 = -20.
    EXPECT_EQ(data.RatingDelta(), -20);
    EXPECT_EQ(data.battleResult, BattleResult::Defeat);
    EXPECT_FALSE(data.isVictory());
    EXPECT_FALSE(data.CheckForNewArena());
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(data.GetRewardResourcesSlotsCount(), 1) << "the rating changed, no coins";
}

TEST_F(BattleDataTest, AWinIntoTheNextArenaReportsItOnce) {
    Rating(290, 290);  // the second arena spans 100 to 299
    // 310 passes 300, where the third arena starts. Arena numbers count from 0, so the second
    // arena is 1 and the newly opened one is 2.
    data.SetBattleData(Result(310, true));
    EXPECT_TRUE(data.CheckForNewArena());
    EXPECT_TRUE(data.CheckForNewArenaForChanged());
    EXPECT_THAT(opened, testing::ElementsAre(2));
    EXPECT_EQ(data.PreviousArena.number, 1);
    data.NewArenaShown();
    EXPECT_FALSE(data.CheckForNewArena());
    EXPECT_TRUE(data.CheckForNewArenaForChanged()) << "each show clears its own flag";
}

TEST_F(BattleDataTest, ClearingKeepsWhatTheMenuStillShows) {
    Rating(150, 150);
    // The rating equals the one before the battle, so the change is 0 and takes no reward slot.
    auto result = Result(150, true);
    result.StarsInBattle = 3;
    data.SetBattleData(result);
    EXPECT_EQ(data.GetRewardResourcesSlotsCount(), 0) << "no coins, rating unchanged";
    EXPECT_EQ(data.starsWeGotInBattle, 3);
    // Resets the stars, the previous rating and the result, but keeps the previous best rating and
    // the outcome of the battle.
    data.Clear();
    EXPECT_EQ(data.starsWeGotInBattle, 0);
    EXPECT_EQ(data.PreviousRating, 0u);
    EXPECT_EQ(data.battleRatingResultReward.rating, 0u);
    EXPECT_EQ(data.PreviousMaxRating, 150u);
    EXPECT_TRUE(data.isVictory());
}

}  // namespace
}  // namespace Tarvex::Client
