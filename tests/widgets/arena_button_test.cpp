/*
 * Checks what the arena button shows for a player's rating: how far its bar is filled, which
 * checkpoints can be collected and whether the last battle reached a new one. Rating sets the
 * profile first, and Button then builds a button that reads it when it wakes. The last test covers
 * the label that shows a change of rating.
 */
#include <gmock/gmock.h>

#include "client/battle_result/battle_data_container.h"
#include "data/database/arena_tables.h"
#include "data/database/settings.h"
#include "tests/widgets/widgets_fixture.h"
#include "widgets/arena_button.h"
#include "widgets/rating_position.h"

namespace Tarvex::Client {
namespace {

constexpr uint16_t kTestArena = 900;

class ArenaButtonTest : public WidgetTest {
protected:
    static void SetUpTestSuite() {
        WidgetTest::SetUpTestSuite();
        // The arena table is shared by the whole process, and the static initialiser adds the
        // arena once even if the suite is set up again.
        static const bool added = [] {
            Database::BinaryBattlefields arena;
            arena.index = kTestArena;
            // Checkpoints at 100 and 200 and the end at 300 cut the bar into three equal parts.
            arena.rating = 300;
            arena.rewards = {{100, 1}, {200, 2}};
            Database::Battlefields::Instance().Add(arena);
            return true;
        }();
        (void)added;
    }
    // The best rating is set apart from the current one, because checkpoints are judged by the
    // best. Rebuild has to follow for the profile to take up the new values.
    void Rating(uint32_t current, uint32_t max) {
        player->rating.current(current);
        player->rating.max(max);
        Rebuild();
    }
    /// An arena button with only its checkpoint bar, made once the profile is as the test wants it.
    ArenaButtonBehaviour& Button() {
        files.Add("checkpoint", "name: Checkpoint\nrect: {size: [64, 64]}\nwith: {RewardViewBehaviour: {}}");
        Engine::Object& button = scene.CreateObject("Arena");
        // Kept inactive until the list and the checkpoint template are set, since the button fills
        // its bar on waking. Each call makes a further button.
        button.SetActive(false);
        button.transform().MakeRect();
        Engine::Object& list = button.CreateChild("Checkpoints");
        list.transform().MakeRect();
        auto& made = button.Add<ArenaButtonBehaviour>();
        made.CheckpointList = Engine::Ref<Engine::Transform>(&list.transform());
        made.Checkpoint = "checkpoint";
        button.SetActive(true);
        return made;
    }
};

TEST_F(ArenaButtonTest, CheckpointsShareTheBarEquallyAndTheRatingMovesLinearlyBetweenThem) {
    struct Case {
        uint16_t rating;
        float share;
    };
    // At 150 the first part is full and half of the second: (1 + 0.5) / 3 = 0.5.
    for (const Case& c : {Case{0, 0}, Case{100, 1 / 3.f}, Case{150, 0.5f}, Case{200, 2 / 3.f}, Case{300, 1}}) {
        EXPECT_NEAR(CalculateFilledPercentage(kTestArena, c.rating), c.share, 1e-5) << c.rating;
    }
    EXPECT_THAT([] { CalculateFilledPercentage(4321, 10); },
                testing::ThrowsMessage<std::runtime_error>(testing::StrEq("Can't find arena with index: 4321.")));
}

TEST_F(ArenaButtonTest, ACheckpointExactlyAtTheBestRatingIsReached) {
    // The second arena starts at 100; its checkpoints lie at 140, 180, 220 and 260.
    Rating(180, 180);
    ArenaButtonBehaviour& button = Button();
    ASSERT_EQ(button.rewardsViews.size(), 4u);
    EXPECT_EQ(button.rewardsViews[0]->state(), RewardIconState::Collectable);
    EXPECT_EQ(button.rewardsViews[1]->state(), RewardIconState::Collectable) << "180 reaches 180";
    EXPECT_EQ(button.rewardsViews[2]->state(), RewardIconState::Collected) << "ahead: shown as collected, unchecked";
    uint8_t count = 0;
    // The count comes back through the argument: 140 and 180 are reached, 220 and 260 are not.
    EXPECT_TRUE(button.HasCollectableRewards(count));
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(button.HasReward());
}

TEST_F(ArenaButtonTest, ANewCheckpointOfTheLastBattleIsNoticed) {
    Rating(150, 150);
    Engine::Object& kept = scene.CreateObject("BattleData");
    BattleDataContainer& battle = kept.Add<BattleDataContainer>();
    // The button is not given this container and has to find it in the scene. With a best rating
    // of 150, the checkpoint at 140 is new after 130 but not after 145, and 180 is still ahead in
    // both cases.
    battle.PreviousMaxRating = 130;
    EXPECT_TRUE(Button().HasNewReward()) << "the battle passed 140";
    battle.PreviousMaxRating = 145;
    // A fresh button is built, so nothing is carried over from the first answer.
    EXPECT_FALSE(Button().HasNewReward());
}

TEST_F(ArenaButtonTest, RatingChangesReadSignedInTheirColours) {
    Engine::Object& change = scene.CreateObject("Change");
    RatingUpdateBehaviour& update = change.Add<RatingUpdateBehaviour>();
    // The container is the object itself, so hiding it for a change of 0 shows in its own active
    // flag.
    update.ContainerRect = Engine::Ref<Engine::Object>(&change);
    update.AddTextText = Engine::Ref<Engine::Text>(&Make<Engine::Text>("Text", &change));
    update.SetAdditionalValue(12);
    EXPECT_EQ(update.AddTextText->text, "+12");
    EXPECT_EQ(update.AddTextText->color, update.GreenColor);
    update.SetAdditionalValue(-7);
    EXPECT_EQ(update.AddTextText->text, "-7");
    EXPECT_EQ(update.AddTextText->color, update.RedColor);
    update.SetAdditionalValue(0);
    EXPECT_FALSE(change.activeSelf());
    update.Add(-5);  // a loss drops no particles, and needs no registry
}

}  // namespace
}  // namespace Tarvex::Client
