/*
 * Builds the pointer hands from their templates and follows the fingertip on the screen while
 * their animations run. Make places a hand and gives it its two points, Run lets time pass, and
 * Fingertip lays the interface out again before it measures. The gliding hand is followed through
 * a whole round, the tapping hand must stay where it is, and closing must destroy the object.
 */
#include <gmock/gmock.h>

#include <glm/geometric.hpp>

#include "engine/animation/animator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/scene/rect_transform.h"
#include "tests/client/ui/client_ui_fixture.h"
#include "tutorial/pointer/tutorial_pointer_behaviour.h"

namespace Tarvex::Client::Testing {
namespace {

/// The shipped hands on a 1280 x 720 screen, pointing from a card low on the left to a point up on the right.
class HandTemplateTest : public ClientUiTest {
protected:
    static constexpr Vec3 kStart{300, 120, 0};
    static constexpr Vec3 kTarget{900, 500, 0};

    // The points are set before any time runs, so the first animated frame already knows them.
    TutorialPointerBehaviour& Make(std::string_view address) {
        Engine::Object& hand = Place(address);
        auto pointer = hand.Get<TutorialPointerBehaviour>();
        pointer->startPosition = kStart;
        pointer->targetPosition = kTarget;
        ui.LayoutNow();
        return *pointer;
    }
    /// Where the fingertip is on the screen: the hand's own rectangle is only its pivot.
    Vec2 Fingertip(const TutorialPointerBehaviour& pointer) {
        ui.LayoutNow();
        const std::optional<Rect> at = ui.ScreenRect(pointer.object());
        // Without a rectangle the answer lies far from both points, so a distance check fails
        // instead of passing by chance.
        return at ? at->min : Vec2(-1000);
    }
};

TEST_F(HandTemplateTest, TheGlidingHandPressesOnTheStartGlidesToTheTargetAndBeginsAgain) {
    TutorialPointerBehaviour& pointer = Make("tutorial/battle/hand");
    ASSERT_TRUE(pointer.animator && pointer.handSkeleton && pointer.circleImage);
    EXPECT_GT(pointer.moveSpeed, 20) << "the default crawls";
    Run(0.3f);
    EXPECT_LT(glm::distance(Fingertip(pointer), Vec2(kStart)), 2) << "it presses on the start";
    EXPECT_FALSE(pointer.IsMoving());
    EXPECT_EQ(pointer.handSkeleton->animationName(), "click-start");

    bool glided = false, reached = false;
    // 240 frames of 1/60 s are the four seconds allowed. The loop stops at the target, so that the
    // checks after it see the hand letting go and not its next round.
    for (int frame = 0; frame < 240 && !reached; ++frame) {
        Run(1.f / 60);
        glided = glided || pointer.IsMoving();
        // The tolerance is wider than the 2 used on the start, because a glide stops one step
        // short of its target.
        reached = glm::distance(Fingertip(pointer), Vec2(kTarget)) < 20;
    }
    EXPECT_TRUE(glided);
    EXPECT_TRUE(reached) << "within four seconds";
    Run(0.2f);
    EXPECT_FALSE(pointer.IsMoving());
    EXPECT_EQ(pointer.handSkeleton->animationName(), "click-completion") << "it lets go at the target";
    Run(1.2f);
    EXPECT_LT(glm::distance(Fingertip(pointer), Vec2(kStart)), 2) << "and begins again on the start";

    pointer.ShowCircle();
    EXPECT_TRUE(pointer.circleImage->object().activeSelf());
    EXPECT_FALSE(pointer.tapMarkerImage->object().activeSelf());
    EXPECT_FALSE(pointer.frameImage->object().activeSelf());
    Draw("tutorial_hand");
}

TEST_F(HandTemplateTest, TheTappingHandStaysOnItsPointWhateverTheTarget) {
    TutorialPointerBehaviour& pointer = Make("tutorial/battle/hand_tap");
    // The gliding hand gets to its target within four seconds, so the same time is enough to show
    // that this one does not set out.
    for (int second = 0; second < 4; ++second) {
        Run(1);
        EXPECT_FALSE(pointer.IsMoving());
        EXPECT_LT(glm::distance(Fingertip(pointer), Vec2(kStart)), 2);
    }
    EXPECT_EQ(pointer.handSkeleton->animationName(), "clicks");
}

TEST_F(HandTemplateTest, ItsCloseFadesItAndDestroysIt) {
    TutorialPointerBehaviour& pointer = Make("tutorial/battle/hand");
    // A reference is taken before the close because the pointer's own object is gone afterwards
    // and must not be touched.
    const Engine::Ref<Engine::Object> hand(pointer.object());
    Run(0.5f);
    pointer.DestroyItself();
    Run(0.5f);
    EXPECT_FALSE(hand) << "its close clip ends in FinnallyDie";
}

}  // namespace
}  // namespace Tarvex::Client::Testing
