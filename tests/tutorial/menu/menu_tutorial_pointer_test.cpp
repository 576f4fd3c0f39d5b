/*
 * Checks the tutorial hand on a button inside a window that tests hide, show and destroy. Three
 * things are watched separately: the animator's "active" flag, the active state of the hand's own
 * object, and the button's face going down. They can differ, as a temporary hide switches the
 * object off and keeps the target, while a closed window clears the flag and keeps the target too.
 */
#include "tutorial/menu/menu_tutorial_pointer.h"

#include "engine/animation/animator.h"
#include "engine/ui/plaque.h"
#include "tests/tutorial/menu/menu_tutorial_fixture.h"

namespace Tarvex::Client {
namespace {

/// The hand from content, pointing at a button of a window object that a test shows and hides.
class MenuTutorialPointerTest : public Testing::MenuTutorialFixture {
protected:
    // This is the animator's flag, not whether the hand's object is active; the tests of the hide
    // calls look at the object itself.
    bool Shown() const { return pointer.PointerAnimator->GetBool("active"); }
    bool Pressed() const { return face.pressed; }
    /// Runs until the button's face goes down; the seconds that took, or -1 within `limit`.
    float UntilPressed(float limit) {
        const float step = 1.0f / Engine::GameTime::kStepsPerSecond;
        // The face is tested before each frame is run, so a face already down gives 0. Callers let
        // an earlier press pass with Run(0.3f) first.
        for (float t = 0; t < limit; t += step) {
            if (Pressed()) return t;
            Run(step);
        }
        return -1;
    }

    Engine::Object& window = PlaceYaml(R"(
name: Window
rect: {anchor: stretch}
children:
  - {name: Button, rect: {at: [200, 100], size: [300, 120]}, with: {Plaque: {}, TarvexButton: {}}}
)");
    Engine::Object& buttonObject = *window.Find("Button");
    TarvexButton& button = *buttonObject.Get<TarvexButton>();
    Engine::Plaque& face = *buttonObject.Get<Engine::Plaque>();
};

TEST_F(MenuTutorialPointerTest, TheHandFollowsItsTargetAndShowsOnlyWhileTheTargetIsActive) {
    pointer.PointerToRect(buttonObject.transform(), &button);
    Run(0.1f);
    EXPECT_TRUE(Shown());
    // The fingertip touches the button in the right third of its lower half, clear of a label's middle.
    const Engine::Rect rect = buttonObject.transform().rect()->rect;
    // The fingertip is brought into the button's own space, where its rect is given. For the 300
    // wide button the limit is 300 / 6 = 50 right of the centre, which is where the right third
    // begins.
    const Vec3 tip = buttonObject.transform().InverseTransformPoint(pointer.Pointer->position());
    EXPECT_GT(tip.x, rect.Centre().x + rect.Size().x / 6) << tip.x;
    EXPECT_LT(tip.x, rect.max.x);
    EXPECT_GT(tip.y, rect.min.y);
    EXPECT_LT(tip.y, rect.Centre().y);

    // Only the parent is switched off, so the hand has to heed the whole chain above its target,
    // not the button's own flag.
    window.SetActive(false);
    Run(0.1f);
    EXPECT_FALSE(Shown()) << "the pointed window is closed";
    window.SetActive(true);
    Run(0.1f);
    EXPECT_TRUE(Shown()) << "back at the same target without pointing again";

    pointer.HidePointerTemporary();
    Run(0.1f);
    EXPECT_FALSE(pointer.Pointer->object().activeSelf());
    pointer.UnhidePointer();
    Run(0.1f);
    EXPECT_TRUE(pointer.Pointer->object().activeSelf());
    EXPECT_EQ(pointer.Target(), &buttonObject.transform());
}

// The second pointing comes 0.3 s into the first beat. If the beat were not restarted, the press
// would come 0.3 s early, far outside the 0.05 s tolerance.
TEST_F(MenuTutorialPointerTest, TheButtonIsPressedAfterOneBeatAndThenEveryBeatFromTheLastPointing) {
    pointer.PointerToRect(buttonObject.transform(), &button);
    Run(0.3f);
    pointer.PointerToRect(buttonObject.transform(), &button);
    EXPECT_NEAR(UntilPressed(1.0f), MenuTutorialPointerBehaviour::kFirstPress, 0.05f) << "one beat, started anew";
    Run(0.3f);
    // The 0.3 s already run since the first press is added back, giving the time from one press to
    // the next.
    EXPECT_NEAR(UntilPressed(2.0f) + 0.3f, MenuTutorialPointerBehaviour::kPressBeat, 0.05f);

    pointer.ReleasePointer();
    Run(0.3f);
    EXPECT_EQ(UntilPressed(2.0f), -1) << "released: no more presses";
    EXPECT_FALSE(Shown());
}

// Without a button the hand still shows but presses nothing. Destroying the window takes the
// button along, and the target must then read as null, not as a pointer to a dead object.
TEST_F(MenuTutorialPointerTest, WithoutAButtonNothingIsPressedAndAVanishedTargetHidesTheHand) {
    pointer.PointerToRect(buttonObject.transform(), nullptr);
    EXPECT_EQ(UntilPressed(2.0f), -1);
    EXPECT_TRUE(Shown());
    Engine::DestroyNow(window);
    Run(0.1f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(pointer.Target(), nullptr);
}

TEST_F(MenuTutorialPointerTest, AStrongHideLetsTheHandComeBackEmptyAndTheHeroMessageShowsWithItsChildren) {
    pointer.PointerToRect(buttonObject.transform(), &button);
    // Unlike the temporary hide, this one drops the target, and the hand's object returns by
    // itself without UnhidePointer.
    pointer.HideStrongPointer();
    EXPECT_FALSE(pointer.Pointer->object().activeSelf());
    Run(0.1f);
    EXPECT_TRUE(pointer.Pointer->object().activeSelf());
    EXPECT_FALSE(Shown());
    EXPECT_EQ(pointer.Target(), nullptr);

    // Hidden first, so that the show below has something to switch on.
    pointer.HideHeroMessage();
    pointer.ShowHeroMessage();
    EXPECT_TRUE(pointer.HeroMessage->activeSelf());
    for (const auto& child : pointer.HeroMessage->children()) EXPECT_TRUE(child->activeSelf()) << child->name();
    pointer.HideHeroMessage();
    EXPECT_FALSE(pointer.HeroMessage->activeSelf());
}

}  // namespace
}  // namespace Tarvex::Client
