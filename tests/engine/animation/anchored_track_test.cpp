/*
 * Plays a clip that keys one axis of a rect's anchored position on a box made from content, and
 * checks that this axis follows its keys while the other keeps its laid-out value. A track that
 * names no axis, or one besides x and y, has to be refused when its clips are read.
 */
#include <gmock/gmock.h>

#include "engine/animation/animation_library.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/scene/rect_transform.h"
#include "tests/engine/animation/animation_fixture.h"

namespace Tarvex::Engine::Testing {
namespace {

TEST_F(AnimationTest, AClipMovesOneAxisOfAnAnchoredPosition) {
    files.Add("animations/lid", R"(
animations:
  open: {length: 1, tracks: [{path: Lid, property: anchored.y, keys: [[0, 0], [1, 40]]}]}
)");
    files.Add("box", R"(
name: Box
rect: {size: [100, 100]}
with: {SkeletonAnimation: {animations: animations/lid, animation: open, loop: false}}
children: [{name: Lid, rect: {at: [7, 0], size: [80, 20]}, with: {UiImage: {}}}]
)");
    Object& box = *runtime.templates().Instantiate("box");
    RectTransform& lid = *box.Find("Lid")->transform().rect();
    // Halfway between the keys 0 and 40 is 20. A step of 1/60 s moves about 0.67, so the tolerance
    // is less than one step.
    Seconds(0.5f);
    EXPECT_NEAR(lid.anchoredPosition.y, 20, 0.5f);
    EXPECT_FLOAT_EQ(lid.anchoredPosition.x, 7) << "the other axis stays";
    // This makes 1.5 s in all, past the clip's end; without looping it holds the last key.
    Seconds(1);
    EXPECT_NEAR(lid.anchoredPosition.y, 40, 1e-3);
}

TEST_F(AnimationTest, AnAnchoredTrackNeedsOneAxis) {
    for (const char* property : {"anchored", "anchored.z"}) {
        files.Add("animations/bad",
                  fmt::format("animations:\n  a: {{length: 1, tracks: [{{path: ., property: {}, keys: [[0, 0]]}}]}}",
                              property));
        EXPECT_THAT([&] { AnimationLibrary(runtime).Clips("animations/bad"); },
                    testing::ThrowsMessage<ContentError>(testing::HasSubstr("anchored.x or anchored.y")))
            << property;
    }
}

}  // namespace
}  // namespace Tarvex::Engine::Testing
