#include <gmock/gmock.h>

#include "engine/scene/object.h"
#include "tests/engine/scene/scene_fixture.h"

namespace Tarvex::Engine::Testing {
namespace {

/// A pose sets what the three setters would, the subtree's world placement included.
TEST_F(SceneTest, ALocalPoseIsWhatTheThreeSettersWouldMake) {
    Object& posed = scene.CreateObject("Posed");
    Object& child = posed.CreateChild("Child");
    child.transform().SetLocalPosition({0, 1, 0});
    Object& reference = scene.CreateObject("Reference");
    const auto pose = [&](Vec3 position, Vec3 degrees, Vec3 scale) {
        posed.transform().SetLocalPose(position, degrees, scale);
        reference.transform().SetLocalPosition(position);
        reference.transform().SetLocalEuler(degrees);
        reference.transform().SetLocalScale(scale);
    };
    const auto same = [&](const char* what) {
        EXPECT_EQ(posed.transform().localRotation(), reference.transform().localRotation()) << what;
        EXPECT_EQ(posed.transform().localEuler(), reference.transform().localEuler()) << what;
        EXPECT_EQ(posed.transform().WorldMatrix(), reference.transform().WorldMatrix()) << what;
        EXPECT_EQ(child.transform().position(), posed.transform().TransformPoint({0, 1, 0})) << what;
    };
    pose({1, 2, 3}, {0, 0, 370}, {2, 2, 2});
    same("a first pose");
    (void)child.transform().WorldMatrix();
    pose({1, 2, 4}, {0, 0, 370}, {2, 2, 2});
    same("moved with the same angles");
    // Turned by a rotation, the angles last set no longer hold: the same angles must turn it back.
    posed.transform().SetLocalRotation(FromEuler({0, 90, 0}));
    reference.transform().SetLocalRotation(FromEuler({0, 90, 0}));
    pose({1, 2, 4}, {0, 0, 370}, {2, 2, 2});
    same("the same angles after a rotation");
}

}  // namespace
}  // namespace Tarvex::Engine::Testing
