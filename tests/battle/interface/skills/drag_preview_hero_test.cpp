/*
 * Checks that a skill's drag preview finds the view of the hero it belongs to and steers that
 * hero's ray. The fixture puts an own minion into a battle and links it to a scene object carrying
 * the view. The preview looks the view up as it becomes active and sets its ray, and the following
 * steps show or hide the ray container. The hero therefore has to exist before the preview is
 * activated.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "battle/interface/skills/drag_previews.h"
#include "battle/presentation/effects/dezaved_irva_visuals.h"
#include "battle/presentation/effects/sonnelon_rirudava_meris_visuals.h"
#include "battle/presentation/units/unit_links.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "tests/battle/presentation/support/battle_world_fixture.h"

namespace Tarvex::Testing {
namespace {

using Client::DezavedBehaviour;
using Client::PiercingArrowDragBehaviour;

class DragPreviewHeroTest : public BattleWorldFixture {
protected:
    DragPreviewHeroTest() {
        runtime.registry().Add<DezavedBehaviour>();
        runtime.registry().Add<Client::SonnelonBehaviour>();
    }
    /// The own hero on index 1, its object carrying `T`.
    template <class T>
    T& OwnHero(Vec3 at) {
        // The snapshot and the frame at the same time 100 bring the minion into the world. Without
        // them MinionsOf(1) could be empty, and front() on an empty list is undefined.
        AddBattle();
        AddMinionSnapshot(1, 100);
        FrameAt(100);
        Engine::Object& object = scene.CreateObject("Hero");
        object.transform().SetPosition(at);
        auto& view = object.Add<T>();
        Client::LinkObject(*world, MinionsOf(1).front(), object);
        return view;
    }
    void Steps(int count) {
        for (int step = 0; step < count; ++step) runtime.Step(false);
    }
};

// While the piercing arrow's preview shows, the archer's ray points at the preview's point and the point turns with
// the ray; when the preview goes the ray goes too.
TEST_F(DragPreviewHeroTest, ThePiercingArrowsPreviewAimsTheHerosRayAtItsPoint) {
    DezavedBehaviour& dezaved = OwnHero<DezavedBehaviour>({-10, 0, 0});
    Engine::Object& rayContainer = dezaved.object().CreateChild("Ray");
    dezaved.RayContainer = Engine::Ref<Engine::Object>(rayContainer);

    Engine::Object& preview = scene.CreateObject("PiercingArrow");
    // The preview stays inactive until Point is set, so its activation finds both the point and
    // the hero.
    preview.SetActive(false);
    // The preview is 15 away from the hero in x and 3 in z, so the ray has to turn off the axes
    // and an unturned point would not match it.
    preview.transform().SetPosition({5, 0.1f, 3});
    Engine::Object& point = preview.CreateChild("Point");
    auto& aim = preview.Add<PiercingArrowDragBehaviour>();
    aim.Point = Engine::Ref<Engine::Object>(point);
    preview.SetActive(true);
    EXPECT_EQ(aim.hero.Get(), &dezaved.object());
    Steps(2);
    EXPECT_TRUE(dezaved.ray);
    EXPECT_EQ(dezaved.RayPoint.Get(), &point.transform());
    EXPECT_TRUE(rayContainer.activeSelf());
    const Quat turned = rayContainer.transform().rotation();
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(point.transform().rotation(), turned)), 1, 1e-4f) << "the point turns with the ray";

    preview.SetActive(false);
    // Deactivation clears the ray flag at once, but the container is only switched off by the next
    // step.
    EXPECT_FALSE(dezaved.ray);
    Steps(1);
    EXPECT_FALSE(rayContainer.activeSelf());
}

// A preview of another hero's skill, or one shown while the hero is missing, leaves every ray alone.
TEST_F(DragPreviewHeroTest, APreviewFindsOnlyItsOwnHerosView) {
    Client::SonnelonBehaviour& sonnelon = OwnHero<Client::SonnelonBehaviour>({-10, 0, 0});
    Engine::Object& magma = scene.CreateObject("MagmaBall");
    auto& ball = magma.Add<Client::MagmaBallDragBehavior>();
    // This object is active from the start, so the lookup has already run when Add returns.
    EXPECT_EQ(ball.hero.Get(), &sonnelon.object());
    Engine::Object& preview = scene.CreateObject("PiercingArrow");
    auto& aim = preview.Add<PiercingArrowDragBehaviour>();
    aim.Point = Engine::Ref<Engine::Object>(preview.CreateChild("Point"));
    // The steps also run the preview's update while it has a point but no hero.
    Steps(2);
    EXPECT_EQ(aim.hero.Get(), nullptr) << "no archer on the field";
}

}  // namespace
}  // namespace Tarvex::Testing
