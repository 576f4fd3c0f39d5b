#include <gmock/gmock.h>

#include "engine/core/clock.h"
#include "engine/particles/particle_drawer.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/trail.h"
#include "engine/render/draw_list.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "tests/engine/render/gpu_fixture.h"

namespace Tarvex::Engine {
namespace {

class ParticleDrawing : public GpuTest {
protected:
    ParticleSystem& Burst(Object& parent, int count) {
        Object& object = parent.CreateChild("Burst");
        object.SetActive(false);
        auto& system = object.Add<ParticleSystem>();
        system.rate = 0;
        system.bursts = {{0, static_cast<float>(count)}};
        system.shape = EmitterShape::Sphere;
        system.radius = 0.5f;
        system.speed = {0, 0};
        system.size = {0.3f, 0.3f};
        system.lifetime = {5, 5};
        object.SetActive(true);
        return system;
    }

    VirtualClock clock;
    Runtime runtime{clock};
    Scene& scene = runtime.CreateScene("Test");
};

TEST_F(ParticleDrawing, EachEmitterIsOneDrawCallWhateverItsCount) {
    Object& root = scene.CreateObject("Root");
    Burst(root, 50);
    Burst(root, 80);
    Object& comet = root.CreateChild("Comet");
    auto& trail = comet.Add<Trail>();
    trail.minDistance = 0.01f;
    trail.width = {0.2f, 0.2f};
    for (int i = 0; i < 10; ++i) {
        comet.transform().SetPosition({-1 + i * 0.1f, -1, 0});
        runtime.Step();
    }
    ParticleDrawer drawer(shaders());
    DrawList list;
    drawer.Collect(runtime, FrontCamera(), list);
    ASSERT_EQ(list.Items().size(), 3u);
    renderer().Render(list, FrontCamera(), target.get());
    EXPECT_EQ(renderer().Stats().drawCalls, 3);
    EXPECT_GE(renderer().Stats().triangles, 2 * (50 + 80));
    EXPECT_NE(target->Capture().At(32, 32), Color::Black()) << "the particles show";
}

}  // namespace
}  // namespace Tarvex::Engine
