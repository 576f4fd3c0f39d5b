/*
 * Renders two particle bursts and a trail through the whole graphics path and checks that they are
 * merged into one draw call. The fixture builds clock, runtime, display and graphics in turn, then
 * the test steps the runtime and reads the renderer's counters. A captured picture confirms that
 * something was really drawn.
 */
#include <gmock/gmock.h>

#include "engine/core/clock.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/trail.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/graphics.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"

namespace Tarvex::Engine {
namespace {

// Throws for every name, so nothing the test draws can have been read from content.
class NoContent final : public ContentSource {
public:
    ContentNode Read(std::string_view name) const override { throw ContentError(std::string(name) + " is not here"); }
};

/// A runtime drawing through a camera five units in front of the origin into a small offscreen display.
class ParticleDrawing : public testing::Test {
protected:
    ParticleDrawing() {
        Object& eye = scene.CreateObject("Camera");
        eye.transform().SetPosition({0, 0, -5});
        auto& camera = eye.Add<Camera>();
        camera.fieldOfView = 40;
        camera.clearColor = Color::Black();
    }

    ParticleSystem& Burst(int count) {
        Object& object = scene.CreateObject("Burst");
        // Inactive while it is set up, because activation starts it. Zero speed and a five-second
        // life keep the whole burst in view during the steps.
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

    // The order matters: each member takes references to earlier ones, and destruction runs
    // backwards.
    VirtualClock clock;
    Runtime runtime{clock};
    Display display{{.size = {64, 64}, .vsync = false}};
    NoContent content;
    Graphics graphics{runtime, display, content};
    Scene& scene = runtime.CreateScene("Test");
};

TEST_F(ParticleDrawing, EmittersAndTrailsOfOneSpriteShareOneDrawCallWhateverTheirCount) {
    Burst(50);
    Burst(80);
    Object& comet = scene.CreateObject("Comet");
    auto& trail = comet.Add<Trail>();
    trail.minDistance = 0.01f;
    trail.width = {0.2f, 0.2f};
    for (int i = 0; i < 10; ++i) {
        // Each move of 0.1 exceeds minDistance, so the trail keeps growing.
        comet.transform().SetPosition({-1 + i * 0.1f, -1, 0});
        runtime.Step();
    }
    EXPECT_EQ(graphics.renderer().Stats().drawCalls, 1);
    EXPECT_EQ(graphics.renderer().Stats().items, 3);
    // Two triangles a particle make 260; the trail adds its own, hence at least.
    EXPECT_GE(graphics.renderer().Stats().triangles, 2 * (50 + 80));
    const Image picture = graphics.Capture();
    EXPECT_NE(picture.At(32, 32), Color::Black()) << "the particles show";
}

}  // namespace
}  // namespace Tarvex::Engine
