/*
 * Checks ray queries from the bare shape formulas up to picking through cameras. The shape tests
 * call RayBox and RayCapsule directly, while the others build scenes and compare the objects that
 * RaycastAll and PickAll return, including their order. Scenes are changed between queries without
 * a step, except where objects or scenes are destroyed, so a query has to notice changes by
 * itself.
 */
#include <gmock/gmock.h>

#include "engine/physics/collider.h"
#include "engine/physics/ray_shapes.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace Tarvex::Engine {
namespace {

// An empty distance means that the ray must miss.
struct ShapeCase {
    const char* what;
    Ray ray;
    std::optional<float> distance;
};

TEST(RayShapes, BoxesAndCapsulesGiveTheEntryDistance) {
    // A cube of size 2 at z = 5, turned by 45 degrees. Its edge is half a diagonal, about 1.414,
    // from the centre, so the ray enters at about 3.586, and a ray at x = 2 passes by. Starting
    // inside counts as a miss.
    const Mat4 turned = glm::translate(Mat4(1), Vec3(0, 0, 5)) * glm::mat4_cast(FromEuler({0, 45, 0}));
    const float corner = 5 - std::sqrt(2.f);  // the box's edge points at the ray
    const std::vector<ShapeCase> boxes{
        {"straight on", {{0, 0, 0}, kForward}, corner},          {"beside", {{2, 0, 0}, kForward}, std::nullopt},
        {"pointing away", {{0, 0, 0}, -kForward}, std::nullopt}, {"from inside", {{0, 0, 5}, kForward}, std::nullopt},
        {"along a face", {{0, 5, 0}, kForward}, std::nullopt},
    };
    for (const ShapeCase& c : boxes) {
        const auto hit = RayBox(c.ray, turned, Vec3(0), Vec3(2));
        ASSERT_EQ(hit.has_value(), c.distance.has_value()) << c.what;
        if (hit) EXPECT_NEAR(*hit, *c.distance, 1e-4f) << c.what;
    }
    // The scale of -3 carries the centre from z = -2 to 6 and the half depth from 0.5 to 1.5, so
    // the near face is at 6 - 1.5 = 4.5.
    EXPECT_NEAR(*RayBox({{0, 0, 0}, kForward}, glm::scale(Mat4(1), Vec3(1, 1, -3)), {0, 0, -2}, Vec3(1)), 4.5f, 1e-4f)
        << "a mirrored, stretched box";

    // The axis runs from y = -1 to 1 with radius 0.5, so the top is at 1.5. At y = 1.2 the ray is
    // 0.2 above the end's centre and enters about 0.458 before the middle, at 4.542.
    const std::vector<ShapeCase> capsules{
        {"the body", {{0, 0.5f, -5}, kForward}, 4.5f},
        {"a round end", {{0, 1.2f, -5}, kForward}, 5 - std::sqrt(0.25f - 0.04f)},
        {"above", {{0, 1.6f, -5}, kForward}, std::nullopt},
        {"down the axis", {{0, 5, 0}, -kUp}, 3.5f},
        {"from inside", {{0, 0, 0}, kForward}, std::nullopt},
    };
    for (const ShapeCase& c : capsules) {
        const auto hit = RayCapsule(c.ray, {0, -1, 0}, {0, 1, 0}, 0.5f);
        ASSERT_EQ(hit.has_value(), c.distance.has_value()) << c.what;
        if (hit) EXPECT_NEAR(*hit, *c.distance, 1e-4f) << c.what;
    }
    // Both ends coincide, so the axis has no length and must not break the calculation; the entry
    // is at 5 - 1 = 4.
    EXPECT_NEAR(*RayCapsule({{0, 0, -5}, kForward}, Vec3(0), Vec3(0), 1), 4, 1e-5f) << "a sphere";
}

TEST(RaycastAll, HitsEveryActiveColliderNearestFirstAndFollowsTransforms) {
    VirtualClock clock;
    Runtime runtime(clock);
    Scene& scene = runtime.CreateScene("Field");

    Object& far = scene.CreateObject("Far");
    far.transform().SetPosition({0, 0, 10});
    far.Add<BoxCollider>().size = Vec3(2);
    Object& unit = scene.CreateObject("Unit");
    unit.transform().SetPosition({0, 0, 4});
    unit.transform().SetLocalScale(Vec3(2));
    auto& capsule = unit.Add<CapsuleCollider>();
    capsule.radius = 0.25f;
    capsule.height = 1.8f;
    Object& hidden = scene.CreateObject("Hidden");
    hidden.Add<BoxCollider>();
    hidden.SetActive(false);
    Object& ghost = scene.CreateObject("Ghost");
    ghost.transform().SetPosition({0, 0, 2});
    ghost.Add<BoxCollider>().SetEnabled(false);
    // Lives in the persistent scene, yet the same query must find it.
    Object& other = runtime.persistent().CreateObject("OtherLayer");
    other.transform().SetPosition({0, 0, 6});
    other.SetLayer(5);
    other.Add<BoxCollider>();

    const Ray ray{{0, 0, -1}, {0, 0, 2}};  // the direction need not be a unit
    auto hits = RaycastAll(runtime, ray);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].object, &unit);
    // Scale 2 makes the radius 0.5, so the surface is at z = 3.5, which is 4.5 from the start at
    // -1. The distance is in world units: the direction of length 2 does not halve it.
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-4f) << "a radius scaled to 0.5";
    EXPECT_EQ(hits[1].object, &other);
    EXPECT_EQ(hits[2].object, &far);
    EXPECT_NEAR(hits[2].point.z, 9, 1e-4f);

    // The front of Far is at z = 9, ten units from the start, so a limit of 8 drops it alone.
    EXPECT_EQ(RaycastAll(runtime, ray, 8).size(), 2u);
    // The mask has all bits but that of layer 5, which leaves out OtherLayer.
    EXPECT_EQ(RaycastAll(runtime, ray, 100, ~(1u << 5)).size(), 2u);
    unit.transform().SetPosition({3, 0, 4});
    EXPECT_EQ(RaycastAll(runtime, ray).front().object, &other);
}

TEST(RaycastAll, SeesEveryChangeOfWhichCollidersAreLiveAndKeepsHierarchyOrderOnTies) {
    VirtualClock clock;
    Runtime runtime(clock);
    Scene& scene = runtime.CreateScene("Field");
    const Ray ray{{0, 0, -1}, kForward};
    // Queries afresh on each call, so consecutive checks show whether a change to the scene has
    // reached the result.
    const auto names = [&] {
        std::vector<std::string> found;
        for (const RaycastHit& hit : RaycastAll(runtime, ray)) found.push_back(hit.object->name());
        return found;
    };
    using ::testing::ElementsAre;

    // Two boxes in one place: the child's collider is enabled first, the parent still comes first.
    Object& parent = scene.CreateObject("Parent");
    parent.transform().SetPosition({0, 0, 4});
    Object& child = parent.CreateChild("Child");
    child.Add<BoxCollider>();
    // Added after the child's collider on purpose: order of creation would give Child first, and
    // the tie must be settled by the hierarchy.
    auto& parentBox = parent.Add<BoxCollider>();
    EXPECT_THAT(names(), ElementsAre("Parent", "Child"));

    Object& late = scene.CreateObject("Late");
    late.transform().SetPosition({0, 0, 2});
    late.SetActive(false);
    late.Add<BoxCollider>();
    EXPECT_THAT(names(), ElementsAre("Parent", "Child")) << "on an inactive object";
    late.SetActive(true);
    EXPECT_THAT(names(), ElementsAre("Late", "Parent", "Child")) << "activated";
    parentBox.SetEnabled(false);
    EXPECT_THAT(names(), ElementsAre("Late", "Child")) << "disabled";
    parentBox.SetEnabled(true);
    EXPECT_THAT(names(), ElementsAre("Late", "Parent", "Child")) << "enabled again";
    parent.SetActive(false);
    EXPECT_THAT(names(), ElementsAre("Late")) << "below an inactive parent";
    parent.SetActive(true);

    // Moved before the parent in the hierarchy, the child comes first among equals.
    child.SetParent(nullptr, Keep::World);
    // Having kept its world position, the child is still level with the parent, so only the new
    // place in the hierarchy can change the order.
    child.SetSiblingIndex(0);
    EXPECT_THAT(names(), ElementsAre("Late", "Child", "Parent"));

    Destroy(late);
    // Destroy is followed by a step before the result is checked, and so is UnloadScene below.
    runtime.RunSteps(1);
    EXPECT_THAT(names(), ElementsAre("Child", "Parent")) << "destroyed";

    Scene& other = runtime.CreateScene("Other");
    Object& beyond = other.CreateObject("Beyond");
    beyond.transform().SetPosition({0, 0, 9});
    beyond.Add<BoxCollider>();
    EXPECT_THAT(names(), ElementsAre("Child", "Parent", "Beyond"));
    runtime.UnloadScene(other);
    runtime.RunSteps(1);
    EXPECT_THAT(names(), ElementsAre("Child", "Parent")) << "its scene unloaded";
}

TEST(PickAll, FollowsEachCamerasRayAndLayersTopCameraFirst) {
    VirtualClock clock;
    Runtime runtime(clock);
    Display display({.size = {200, 100}, .vsync = false});
    Scene& scene = runtime.CreateScene("Field");

    Object& worldCamera = scene.CreateObject("WorldCamera");
    worldCamera.transform().SetPosition({0, 10, -10});
    // From ten up and ten back, a pitch of 45 degrees looks straight at the origin.
    worldCamera.transform().SetRotation(FromEuler({45, 0, 0}));
    auto& world = worldCamera.Add<Camera>();
    world.cullingMask = 1u << 0;
    Object& overlayCamera = scene.CreateObject("OverlayCamera");
    overlayCamera.transform().SetPosition({100, 50, -10});
    auto& overlay = overlayCamera.Add<Camera>();
    overlay.projection = Projection::Orthographic;
    // This is half the height of the view: 100 units fill 100 pixels, and with the camera at (100,
    // 50) a pixel's coordinates equal the world x and y it shows. The button at (30, 20) is
    // therefore under pixel (30, 20).
    overlay.orthographicSize = 50;
    overlay.depth = 1;
    overlay.cullingMask = 1u << 5;

    Object& unit = scene.CreateObject("Unit");
    unit.transform().SetPosition({2, 0, 0});
    unit.Add<CapsuleCollider>().height = 1.8f;
    Object& button = scene.CreateObject("Button");
    button.SetLayer(5);
    button.transform().SetPosition({30, 20, 0});
    button.Add<BoxCollider>().size = {20, 20, 1};

    const Vec3 onUnit = world.WorldToScreenPoint({2, 0.5f, 0});
    // The overlay camera casts a ray through this pixel too, but its mask leaves out the unit's
    // layer, so the unit is reported once.
    const auto touched = PickAll(runtime, Vec2(onUnit));
    ASSERT_EQ(touched.size(), 1u);
    EXPECT_EQ(touched[0].object, &unit);

    const auto both = PickAll(runtime, {30, 20});
    // At least one, since the world camera may add hits behind the button; only the first place is
    // fixed.
    ASSERT_GE(both.size(), 1u);
    EXPECT_EQ(both[0].object, &button) << "the overlay camera is asked first";
    EXPECT_TRUE(PickAll(runtime, {199, 99}).empty());
}

}  // namespace
}  // namespace Tarvex::Engine
