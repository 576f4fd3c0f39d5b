/*
 * Checks which loot boxes the main window's steps react to and how the unlocking hand appears and
 * leaves. Tests write boxes into the profile through Lay, ask a step whether it can start, start
 * it by hand, and then watch the pointer. The profile has four slots in play while the scene's row
 * has one, which lets a box exist in the data without anything on screen to point at.
 */
#include "tutorial/menu/loot_box_steps.h"

#include "client/ui/menu_tutorial_link.h"
#include "economy/loot/loot_box_slots.h"
#include "tests/tutorial/menu/menu_tutorial_fixture.h"
#include "tutorial/menu/battle_steps.h"
#include "tutorial/menu/tutorial_slots.h"

namespace Tarvex::Client {
namespace {

using Database::SoftTutorialState;

/// The main window's loot steps over a row that has only one slot of the four.
class LootBoxStepsTest : public Testing::MenuTutorialFixture {
protected:
    // Empties the four slots first, so that a box in a test is there because the test laid it.
    LootBoxStepsTest() {
        for (int slot = 0; slot < 4; ++slot) Lay(slot, 0, false, false);
    }
    /// Box `index` (0: none) in slot `slot` of the profile.
    void Lay(int slot, uint16_t index, bool started, bool arrived, uint32_t secondsToOpen = 60) {
        auto& boxes = player->loots.boxes();
        Database::PlayerProfileLootBox box = boxes.At(slot);
        box.index(index);
        box.started(started);
        box.arrived(arrived);
        box.secondsToOpen = secondsToOpen;
        boxes.Set(slot, box);
        Rebuild();
    }

    Engine::Object& row = PlaceYaml(R"(
name: Row
rect: {size: [400, 180]}
children:
  - {use: menu/loot/slot, name: Slot1}
)");
    Testing::CountingWindow& main = Window("Main");
    UnlockTutorialLootbox& unlock = main.object().Add<UnlockTutorialLootbox>();
    LootBoxBehaviour& slot = *row.child(0).Get<LootBoxBehaviour>();
};

// The three boxes differ only in progress: started with 60 s left does not count, started with 0 s
// left does, and not started does. Slots are numbered from 0, so the box laid in slot 2 is found
// as 2.
TEST_F(LootBoxStepsTest, AWaitingBoxIsOneNotStartedOrReadyInTheFirstFourSlots) {
    const ProfileInstance& profile = world.Profile();
    EXPECT_FALSE(StartBattle::HasAtStartRewards(profile));
    Lay(2, 1, true, true, 60);
    EXPECT_FALSE(StartBattle::HasAtStartRewards(profile)) << "unlocking";
    Lay(2, 1, true, true, 0);
    EXPECT_TRUE(StartBattle::HasAtStartRewards(profile)) << "ready";
    Lay(2, 1, false, false);
    EXPECT_TRUE(StartBattle::HasAtStartRewards(profile)) << "closed";
    EXPECT_EQ(TutorialSlots::FirstWithBox(profile), 2);
    EXPECT_EQ(TutorialSlots::Box(profile, 9), nullptr) << "a slot the profile lacks is empty";
}

// CanStartTutorial looks at the profile and picks slot 3, although the row ends at slot 0.
// Starting must then cope with the absent slot. The box has landed, so the wait for a landing box
// is not what keeps the target null.
TEST_F(LootBoxStepsTest, ASlotTheSceneLacksCountsAsEmptyAndPointsAtNothing) {
    unlock.LootboxContainer = row.transform();
    Lay(3, 1, false, true);
    ASSERT_TRUE(unlock.CanStartTutorial());
    EXPECT_EQ(unlock.LootboxToOpen, 3);
    unlock.StartTutorial();
    Run(0.1f);
    EXPECT_EQ(pointer.Target(), nullptr);
}

TEST_F(LootBoxStepsTest, TheHandPointsAtTheFirstBoxUntilASlotWithABoxIsClicked) {
    unlock.LootboxContainer = row.transform();
    Lay(0, 1, false, false);
    ASSERT_TRUE(unlock.CanStartTutorial());
    unlock.StartTutorial();
    Run(0.5f);
    EXPECT_EQ(pointer.Target(), nullptr) << "a box that has not landed is pointed at 0.7 s later";
    // 0.5 s + 0.3 s = 0.8 s, just past the 0.7 s delay.
    Run(0.3f);
    ASSERT_NE(pointer.Target(), nullptr);
    EXPECT_EQ(pointer.TargetButton(), slot.button.Get());

    Lay(0, 0, false, false);
    SoftTutorialEvents::LootBoxClick.Invoke(slot);
    EXPECT_NE(pointer.Target(), nullptr) << "a click on an empty slot does not count";
    Lay(0, 1, false, true);
    SoftTutorialEvents::LootBoxClick.Invoke(slot);
    EXPECT_EQ(pointer.Target(), nullptr);
    // The event is shared by the whole program, so a listener left behind would be called after
    // its step is gone.
    EXPECT_EQ(SoftTutorialEvents::LootBoxClick.ListenerCount(), 0u);
}

TEST_F(LootBoxStepsTest, NoLootBoxStepStartsOnceTheirBitsAreSet) {
    OpenTutorialLootbox& open = main.object().Add<OpenTutorialLootbox>();
    open.LootboxContainer = row.transform();
    Lay(0, 1, true, true, 0);
    EXPECT_TRUE(open.CanStartTutorial());
    EXPECT_FALSE(unlock.CanStartTutorial()) << "a box is unlocking";
    // 1, 512 and 4096 are the three bits the loot box tutorial sets in turn. The box is still
    // ready, so the bits alone turn the answer to false.
    world.Profile().MenuTutorialState(1 | 512 | 4096);
    EXPECT_FALSE(open.CanStartTutorial());
    Lay(0, 1, false, true);
    // The box is now one that could be unlocked, and of the three bits only the last is given,
    // which is enough to stop the unlocking step.
    world.Profile().MenuTutorialState(4096);
    EXPECT_FALSE(unlock.CanStartTutorial());
}

}  // namespace
}  // namespace Tarvex::Client
