/*
 * Checks the glide calculation by itself, feeding the progress of one call into the next, without
 * a scene or a clock.
 */
#include <gmock/gmock.h>

#include "tutorial/pointer/tutorial_pointer_behaviour.h"

namespace Tarvex::Testing {
namespace {

using Client::Glide;
using Client::GlideFrame;

// Each half second covers 10 of 100 units, so progress grows by 0.1. The tenth call places the
// hand from 0.9, at x = 90, and then reaches 1. The limit of 100 frames ends the loop if the glide
// never does.
TEST(TutorialPointerGlide, AHundredUnitsAtTwentyTakeFiveSecondsAndStopOneStepShort) {
    const Vec2 start(0, 0);
    const Vec2 target(100, 0);
    float progress = 0;
    int frames = 0;
    GlideFrame frame;
    do {
        frame = Glide(start, target, progress, 0.5f, 20);
        progress = frame.progress;
        ++frames;
    } while (!frame.done && frames < 100);
    EXPECT_EQ(frames, 10) << "5 s in half-second frames";
    EXPECT_FLOAT_EQ(frame.position.x, 90) << "placed from the progress before the frame's step";
}

TEST(TutorialPointerGlide, NoDistanceOrNoSpeedEndsTheGlideInItsFirstFrameAtTheStart) {
    struct Case {
        Vec2 target;
        float speed;
    };
    // The first case has no distance; the others are 100 units away with a speed of zero and below
    // zero.
    for (const Case& c : {Case{Vec2(5, 5), 20}, Case{Vec2(105, 5), 0}, Case{Vec2(105, 5), -3}}) {
        const GlideFrame frame = Glide(Vec2(5, 5), c.target, 0, 1.f / 60, c.speed);
        EXPECT_TRUE(frame.done) << "speed " << c.speed;
        EXPECT_FLOAT_EQ(frame.progress, 1);
        EXPECT_EQ(frame.position, Vec2(5, 5));
    }
}

}  // namespace
}  // namespace Tarvex::Testing
