/*
 * Checks when a menu control is unlocked by tutorial progress and what a locked one looks like.
 * The first test asks the rule alone with a table of masks, bits and stages; the second places
 * controls from content and sees the rule applied to the object or its button.
 */
#include "tutorial/menu/on_tutorial_hide.h"

#include "data/database/locales.h"
#include "tests/tutorial/menu/menu_tutorial_fixture.h"

namespace Tarvex::Client {
namespace {

class OnTutorialHideTest : public Testing::MenuTutorialFixture {
protected:
    // Taken once and used after later Rebuild calls, so Rebuild has to refresh this same object.
    ProfileInstance& profile = world.Profile();
};

// Both parts must hold: the mask shares a bit with the profile, and the stage has reached `after`.
// With mask 32 | 256 either bit is enough, but 64 is not. Stage 2 of 3 stays locked and 3 of 3
// unlocks. A zero mask never matches, and a shared bit above 15, as with 0x10000, does not count.
TEST_F(OnTutorialHideTest, OneOfTheBitsAndTheBattleTutorialStageUnlock) {
    struct Case {
        int32_t mask;
        int32_t bits;
        uint16_t stage;
        int32_t after;
        bool unlocked;
    };
    for (const Case c : {Case{0, 0x1FFF, 5, 1, false}, Case{32 | 256, 256, 5, 1, true}, Case{32 | 256, 32, 5, 1, true},
                         Case{32 | 256, 64, 5, 1, false}, Case{32, 32, 2, 3, false}, Case{32, 32, 3, 3, true},
                         Case{0x10020, 0x10000, 5, 1, false}}) {
        player->tutorial.hard_tutorial_state(c.stage);
        player->tutorial.menu_tutorial_state(c.bits);
        Rebuild();
        // Needs no scene object, since Unlocked works from the fields and the profile passed in.
        OnTutorialHideBehaviour hide;
        hide.state = c.mask;
        hide.ShowAfterBattleTutorial = c.after;
        EXPECT_EQ(hide.Unlocked(profile), c.unlocked) << c.mask << " " << c.bits << " " << c.stage;
    }
}

TEST_F(OnTutorialHideTest, ALockedControlHidesOrStaysVisibleWithItsButtonLocked) {
    // The profile is set before the controls are placed, because they are checked right after
    // placing, with no call to Apply.
    player->tutorial.menu_tutorial_state(0);
    Rebuild();
    Engine::Object& hidden = PlaceYaml("{name: Hidden, rect: {}, with: {OnTutorialHideBehaviour: {state: 256}}}");
    EXPECT_FALSE(hidden.activeSelf());

    Engine::Object& locked = PlaceYaml(
        "{name: Locked, rect: {}, with: {TarvexButton: {}, OnTutorialHideBehaviour: {state: 256, OnlyLockWithLocale: "
        "true, button: .}}}");
    const TarvexButton& button = *locked.Get<TarvexButton>();
    EXPECT_TRUE(locked.activeSelf());
    EXPECT_FALSE(button.interactable);
    EXPECT_TRUE(button.isLocked);
    EXPECT_EQ(button.localeAlert, Database::Locales::Get("locale:1483"));

    player->tutorial.menu_tutorial_state(256);
    player->tutorial.hard_tutorial_state(5);
    Rebuild();
    // Apply must also undo a lock, restoring both `interactable` and `isLocked`.
    locked.Get<OnTutorialHideBehaviour>()->Apply(profile);
    EXPECT_TRUE(button.interactable);
    EXPECT_FALSE(button.isLocked);
}

}  // namespace
}  // namespace Tarvex::Client
