#include <gmock/gmock.h>

#include "engine/animation/clip.h"
#include "tests/engine/animation/animation_fixture.h"

namespace Tarvex::Engine::Testing {
namespace {

/// One joint keyed by several tracks, in among tracks of other objects and kinds: the joint is posed as if each
/// track had been written in its turn, later ones over earlier ones, a cross-fade's share taken track by track.
TEST_F(AnimationTest, EveryTrackOfAJointIsWrittenInItsOrder) {
    const auto clip = AnimationClip::Read("pose", ContentNode::Parse(R"(
length: 1
tracks:
  - {path: Body, property: rotation.x, keys: [[0, 10], [1, 10]]}
  - {path: Body/Arm, property: scale, keys: [[0, [2, 2, 2]]]}
  - {path: Body, property: position.y, keys: [[0, 3]]}
  - {path: Body, property: rotation.z, keys: [[0, 20]]}
  - {path: Flash, property: active, keys: [[0, false]]}
  - {path: Body, property: position, keys: [[0, [1, 1, 1]]]}
  - {path: Body, property: position.x, keys: [[0, 5]]}
)",
                                                                     "pose.yaml"));
    struct Case {
        float weight;
        Vec3 position;
        Vec3 euler;
        Vec3 armScale;
    };
    for (const Case& c :
         {Case{1, {5, 1, 1}, {10, 0, 20}, Vec3(2)}, Case{0.5f, {2.75f, 1.25f, 0.5f}, {5, 0, 10}, Vec3(1.5f)}}) {
        Object& unit = scene.CreateObject("Unit");
        Object& body = unit.CreateChild("Body");
        Object& arm = body.CreateChild("Arm");
        Object& flash = unit.CreateChild("Flash");
        const ClipBinding binding(clip, unit, runtime.registry());
        binding.Apply(0.5, c.weight);
        EXPECT_EQ(body.transform().localPosition(), c.position) << c.weight;
        EXPECT_EQ(body.transform().localEuler(), c.euler) << c.weight;
        EXPECT_EQ(arm.transform().localScale(), c.armScale) << c.weight;
        EXPECT_FALSE(flash.activeSelf());
        EXPECT_TRUE(glm::all(glm::epsilonEqual(body.transform().WorldMatrix()[3], Vec4(c.position, 1), 1e-5f)))
            << "the world placement follows the pose";
    }
}

}  // namespace
}  // namespace Tarvex::Engine::Testing
