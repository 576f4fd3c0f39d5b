/*
 * Checks two battle result widgets on bare scene objects: one test steps a reward view through its
 * prizes, the other gives a finish view its outcome and its reward in separate calls and counts
 * the change notifications. The expectations read the views' public fields straight after the
 * calls, with no frame run in between.
 */
#include <gmock/gmock.h>

#include "battle/interface/screens/older_result_views.h"
#include "engine/scene/object.h"
#include "tests/battle/presentation/support/battle_world_fixture.h"

namespace Tarvex::Testing {
namespace {

using Client::BattleResultView;
using Client::FinishBattleBehaviour;

class OlderResultViewsTest : public BattleWorldFixture {
protected:
    // The child starts inactive, so an activeSelf of true later on can only come from the view
    // under test.
    Engine::Object& Hidden(Engine::Object& parent, std::string name) {
        Engine::Object& child = parent.CreateChild(std::move(name));
        child.SetActive(false);
        return child;
    }
};

TEST_F(OlderResultViewsTest, TheRewardsShowOneByOneInTheirOrderSkippingEmptyOnes) {
    Engine::Object& root = scene.CreateObject("Result");
    auto& view = root.Add<BattleResultView>();
    view.booksGO = Hidden(root, "Books");
    view.pointsGO = Hidden(root, "Points");
    view.coinsGO = Hidden(root, "Coins");
    // The books amount keeps its default, so the first NextReward passes over the books and lands
    // on the points in the same call.
    view.points = 20;
    view.coins = 15;
    view.NextReward();
    EXPECT_FALSE(view.booksGO->activeSelf()) << "no books to show";
    EXPECT_TRUE(view.pointsGO->activeSelf());
    EXPECT_FALSE(view.coinsGO->activeSelf());
    view.NextReward();
    EXPECT_TRUE(view.coinsGO->activeSelf());
}

TEST_F(OlderResultViewsTest, TheFinishLearnsItsStateAndRewardApart) {
    auto& finish = scene.CreateObject("Finish").Add<FinishBattleBehaviour>();
    int changes = 0;
    finish.ChangeDataEvent.Add(finish, [&changes] { ++changes; });
    finish.SetupState(Database::BattlePlayerSide::Left, Database::BattlePlayerSide::Left);
    EXPECT_EQ(finish.result, FinishBattleBehaviour::WinResult);
    finish.SetupState(Database::BattlePlayerSide::Right, Database::BattlePlayerSide::Left);
    EXPECT_EQ(finish.result, FinishBattleBehaviour::LoseResult);
    // Lose is left from the call above, and a winner of None does not replace it.
    finish.SetupState(Database::BattlePlayerSide::None, Database::BattlePlayerSide::Left);
    EXPECT_EQ(finish.result, FinishBattleBehaviour::LoseResult) << "no winner keeps the result";
    Database::BattleRatingResultReward reward;
    reward.rating = 370;
    reward.soft = 25;
    finish.SetupReward(reward);
    EXPECT_TRUE(finish.StateSet);
    EXPECT_TRUE(finish.RewardSet);
    EXPECT_EQ(finish.points, 370);
    EXPECT_EQ(finish.coins, 25);
    // Three SetupState calls and one SetupReward give 3 + 1 = 4, so the call without a winner
    // notifies too.
    EXPECT_EQ(changes, 4);
}

}  // namespace
}  // namespace Tarvex::Testing
