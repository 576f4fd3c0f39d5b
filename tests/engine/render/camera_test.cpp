/*
 * Takes one runtime through a chain of changes and checks after each which camera Camera::Main
 * picks. The steps build on each other: a depth, tag or active state set early still counts
 * further down, so moving a step changes what the later ones expect.
 */
#include "engine/render/camera.h"

#include "tests/engine/scene/scene_fixture.h"

namespace Tarvex::Engine::Testing {
namespace {

TEST_F(SceneTest, TheMainCameraIsTheTaggedOneElseTheLowestInDepthElseTheFirstInTheHierarchy) {
    EXPECT_FALSE(Camera::Main(runtime)) << "no camera at all";

    Object& holder = scene.CreateObject("Holder");
    Object& second = holder.CreateChild("Second");
    Object& first = scene.CreateObject("First");
    // Puts First ahead of Holder, and so ahead of Holder's child Second, although it was created
    // last.
    first.SetSiblingIndex(0);
    // Enabled in the other order than the hierarchy's.
    Camera& later = second.Add<Camera>();
    Camera& earlier = first.Add<Camera>();
    EXPECT_EQ(Camera::Main(runtime), &earlier) << "a tie in depth goes to the first in the hierarchy";
    EXPECT_THAT(Camera::Active(runtime), testing::ElementsAre(&earlier, &later));

    later.depth = -1;
    EXPECT_EQ(Camera::Main(runtime), &later) << "the lowest depth";
    second.SetActive(false);
    EXPECT_EQ(Camera::Main(runtime), &earlier) << "an inactive camera is none";
    second.SetActive(true);
    EXPECT_EQ(Camera::Main(runtime), &later) << "and counts again once it is back";

    earlier.SetEnabled(false);
    first.SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(runtime), &later) << "a disabled camera is none, tag or not";
    earlier.SetEnabled(true);
    EXPECT_EQ(Camera::Main(runtime), &earlier) << "by its tag, whatever its depth";

    Scene& other = runtime.CreateScene("Other");
    Camera& elsewhere = other.CreateObject("Elsewhere").Add<Camera>();
    elsewhere.depth = -5;
    // The tag would win over any depth. Without it the depths decide across both scenes: -5 in the
    // other one comes before the -1 of later.
    first.SetTag("");
    EXPECT_EQ(Camera::Main(runtime), &elsewhere);
    runtime.UnloadScene(other);
    EXPECT_EQ(Camera::Main(runtime), &later) << "a camera goes with its scene";
    DestroyNow(second);
    EXPECT_EQ(Camera::Main(runtime), &earlier);
    EXPECT_EQ(Camera::Active(runtime).size(), 1u);
}

}  // namespace
}  // namespace Tarvex::Engine::Testing
