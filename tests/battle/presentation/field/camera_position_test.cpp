/*
 * Checks which camera places belong to a screen shape and how the camera moves between them. The
 * places are plain numbers chosen to be told apart, and the mover is driven by stepping the
 * runtime on a virtual clock, so no real time passes.
 */
#include <gmock/gmock.h>

#include "battle/presentation/field/camera_position.h"
#include "engine/core/clock.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace Tarvex::Testing {
namespace {

using Client::CameraPosition;
using Client::PositionData;

class CameraPositionTest : public testing::Test {
protected:
    CameraPositionTest() {
        // Each set carries its own number in x, so a test can tell from start.x alone which set
        // was picked.
        positions.aspect_21_9 = Set(21);
        positions.aspect_195_9 = Set(195);
        positions.aspect_18_9 = Set(18);
        positions.aspect_16_9 = Set(16);
        positions.aspect_16_10 = Set(1610);
        positions.aspect_4_3 = Set(4);
        positions.aspect = {{0, 10, -10}, {0, 20, -20}, {6, 30, -30}};
    }
    static PositionData Set(float tag) { return {{tag, 0, 0}, {tag, 1, 0}, {tag, 2, 0}}; }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.5 seconds give 30 steps.
    void Seconds(float seconds) { runtime.RunSteps(static_cast<int>(seconds * 60 + 0.5f)); }

    // The order matters: the runtime refers to the clock, the scene comes from the runtime and the
    // components from the holder.
    Engine::VirtualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.CreateScene("Battle");
    Engine::Object& holder = scene.CreateObject("CameraHolder");
    CameraPosition& positions = holder.Add<CameraPosition>();
    Client::MainCameraMoveBehaviour& mover = holder.Add<Client::MainCameraMoveBehaviour>();
};

TEST_F(CameraPositionTest, TheScreenShapePicksItsSetAtTheThresholds) {
    struct Case {
        float aspect;
        float set;
    };
    for (const Case c : {Case{2.4f, 21}, Case{2.33f, 21}, Case{2.32f, 195}, Case{2.15f, 195}, Case{2.1f, 18},
                         Case{1.99f, 18}, Case{1.78f, 16}, Case{1.77f, 16}, Case{1.6f, 1610}, Case{1.59f, 4}}) {
        EXPECT_EQ(positions.ForAspect(c.aspect).start.x, c.set) << c.aspect;
    }
}

TEST_F(CameraPositionTest, PercentagesRunFromTheStartToThePreparation) {
    // The way is linear: at 50 percent y is 10 + 0.5 * (20 - 10) = 15.
    EXPECT_EQ(positions.GetPersentagePosition(100), Vec3(0, 20, -20));
    EXPECT_EQ(positions.GetPersentagePosition(0), Vec3(0, 10, -10));
    EXPECT_EQ(positions.GetPersentagePosition(50), Vec3(0, 15, -15));
    EXPECT_EQ(positions.GetBattlePosition(), Vec3(6, 30, -30));
    EXPECT_EQ(positions.GetPositionByAspect(true), Vec3(0, 20, -20));
}

TEST_F(CameraPositionTest, ASecondMoveStartsWhereTheFirstWasStopped) {
    mover.cameraPosition = positions;
    runtime.RunSteps(1);  // the holder starts at its preparation place
    EXPECT_EQ(holder.transform().localPosition(), Vec3(0, 20, -20));
    holder.transform().SetLocalPosition({0, 10, -10});
    mover.StartZoomCamera(1, 100);
    // The move lasts one second, so this stops in the middle of it. The checks just ask for a
    // height between 10 and 20 and so hold for any easing that stays between its ends.
    Seconds(0.5f);
    const Vec3 halfway = holder.transform().localPosition();
    EXPECT_GT(halfway.y, 10);
    EXPECT_LT(halfway.y, 20);

    mover.MoveToBattlePos(2);
    runtime.RunSteps(1);
    const Vec3 next = holder.transform().localPosition();
    EXPECT_NEAR(next.y, halfway.y, 0.3f) << "no jump: the new move starts from where the camera is";
    Seconds(2);
    EXPECT_EQ(holder.transform().localPosition(), Vec3(6, 30, -30));
}

}  // namespace
}  // namespace Tarvex::Testing
