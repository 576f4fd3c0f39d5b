/*
 * Checks the simulation of particle systems and trails and the geometry they build for the world
 * and for a canvas. Most tests follow one pattern: make an inactive system, set its fields,
 * activate it, advance time and look at the particles or vertices. Time moves either through the
 * fixture's Seconds, which runs the whole runtime, or through Simulate, which steps one system by
 * an exact amount. Stopped handlers share the counter stops, so a test can tell one report from
 * none or two.
 */
#include <gmock/gmock.h>

#include "engine/particles/particle_graphics.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/register_particles.h"
#include "engine/particles/trail.h"
#include "engine/render/mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/animation/animation_fixture.h"

namespace Tarvex::Engine::Testing {
namespace {

class ParticleTest : public AnimationTest {
protected:
    // The template text in the first test names ParticleSystem, so the particle types must be in
    // the registry before it is instantiated.
    ParticleTest() { RegisterParticles(runtime.registry()); }

    /// A system made inactive, so that its settings are in place before it first plays.
    ParticleSystem& Make(Object& parent) {
        // The caller has to activate the object once the fields are set; until then nothing is
        // emitted.
        Object& object = parent.CreateChild("Sparks");
        object.SetActive(false);
        return object.Add<ParticleSystem>();
    }

    Object& root = scene.CreateObject("Root");
    int stops = 0;
};

TEST_F(ParticleTest, BurstsCountDownAndTheStopIsReportedOnce) {
    files.Add("sparks", R"(
name: Sparks
active: false
with:
  Listener: {}
  ParticleSystem: {duration: 1, looping: false, rate: 0, bursts: [[0, 30], [0.5, 5]], lifetime: [0.25, 0.25],
                   lifetimeMultiplier: 2, shape: sphere, onStopped: [Listener.Hit]}
)");
    Object& object = *runtime.templates().Instantiate("sparks");
    auto& system = *object.Get<ParticleSystem>();
    // A second listener beside the one the template wires up, so both ways of subscribing are
    // checked for a single report.
    system.Stopped.Add(root, [this] { ++stops; });
    object.SetActive(true);
    EXPECT_TRUE(system.IsPlaying()) << "plays on activation";
    Seconds(1.f / 60);
    EXPECT_EQ(system.particleCount(), 30);
    // Brings the time to 30/60 = 0.5 s, when the second burst is due. The first, born in the first
    // frame, has one frame left to live, so 30 + 5 are alive.
    Seconds(29.f / 60);
    EXPECT_EQ(system.particleCount(), 35);
    Seconds(1.f / 60);
    EXPECT_EQ(system.particleCount(), 5) << "the first burst lived 0.5 s: its lifetime times the multiplier";
    Seconds(0.1f);
    EXPECT_EQ(system.particleCount(), 5);
    // About 1.12 s in all, past both the duration of 1 s and the end of the second burst near 1.0
    // s. With emission over and no particle left, the system stops.
    Seconds(0.5f);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(object.Get<Listener>()->heard.size(), 1u);
    Seconds(1);
    EXPECT_EQ(stops, 1);
}

TEST_F(ParticleTest, EmitsAtItsRateUpToItsCapAndLoops) {
    ParticleSystem& system = Make(root);
    system.rate = 60;
    system.lifetime = {10, 10};
    system.duration = 0.5f;
    system.object().SetActive(true);
    Seconds(1);
    // 60 a second for one second, across two runs of 0.5 s; the tolerance of one allows for how
    // frames round. None has died, as they live ten seconds.
    EXPECT_NEAR(system.particleCount(), 60, 1);
    EXPECT_TRUE(system.IsEmitting()) << "looping";
    // Another second at this rate would bring about 120, so the cap is what holds the count at 70.
    system.maxParticles = 70;
    Seconds(1);
    EXPECT_EQ(system.particleCount(), 70);

    ParticleSystem& bursts = Make(root);
    bursts.rate = 0;
    bursts.bursts = {{0, 2}};
    bursts.duration = 0.5f;
    bursts.lifetime = {10, 10};
    bursts.object().SetActive(true);
    // Runs start at 0, 0.5 and 1.0 s, and the extra 0.1 s makes sure that the third has begun.
    Seconds(1.1f);
    EXPECT_EQ(bursts.particleCount(), 6) << "a burst at the start of each of three runs";
}

TEST_F(ParticleTest, StopLetsTheParticlesFadeOrClearsThemAtOnce) {
    ParticleSystem& system = Make(root);
    system.lifetime = {0.5f, 0.5f};
    system.Stopped.Add(root, [this] { ++stops; });
    system.object().SetActive(true);
    Seconds(0.3f);
    const int live = system.particleCount();
    EXPECT_GT(live, 0);
    system.Stop();
    EXPECT_FALSE(system.IsEmitting());
    // Still playing although it no longer emits: a system plays on while particles are left.
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_EQ(system.particleCount(), live);
    // As long as one lifetime, so even the youngest particle is gone and the stop is reported.
    Seconds(0.5f);
    EXPECT_EQ(stops, 1);

    system.Play();
    Seconds(0.3f);
    system.Stop(true, StopMode::StopEmittingAndClear);
    EXPECT_EQ(system.particleCount(), 0);
    // No time passes after this kind of stop; the report comes within the call itself.
    EXPECT_EQ(stops, 2);
}

TEST_F(ParticleTest, PlayStopAndClearReachTheChildrenAndDeactivationClearsQuietly) {
    ParticleSystem& parent = Make(root);
    ParticleSystem& child = Make(parent.object());
    // With this off, activation alone starts neither system, so whatever the child emits later
    // comes from the parent's Play.
    parent.playOnAwake = child.playOnAwake = false;
    parent.Stopped.Add(root, [this] { ++stops; });
    parent.object().SetActive(true);
    // The child was made inactive in its own right, so activating the parent is not enough.
    child.object().SetActive(true);
    Seconds(0.2f);
    EXPECT_EQ(child.particleCount(), 0);
    parent.Play();
    Seconds(0.5f);
    EXPECT_GT(child.particleCount(), 0);
    EXPECT_GT(parent.particleCount(), 0);
    parent.Clear();
    EXPECT_EQ(child.particleCount(), 0);
    Seconds(0.2f);
    parent.object().SetActive(false);
    EXPECT_EQ(parent.particleCount(), 0);
    EXPECT_FALSE(parent.IsPlaying());
    // Being switched off is not reported as a stop.
    EXPECT_EQ(stops, 0);
}

TEST_F(ParticleTest, ShapesPlaceAndAimNewParticles) {
    struct Case {
        EmitterShape shape;
        std::function<bool(const Particle&)> fits;
    };
    const Case cases[] = {
        {EmitterShape::Point,
         [](const Particle& p) { return p.position == Vec3(0) && std::abs(glm::length(p.velocity) - 1) < 1e-4f; }},
        {EmitterShape::Sphere,
         [](const Particle& p) {
             // Inside the radius of 2 and never heading inwards: a negative dot product would mean
             // moving towards the centre.
             return glm::length(p.position) <= 2 + 1e-4f && glm::dot(p.position, p.velocity) >= 0;
         }},
        {EmitterShape::Cone,
         [](const Particle& p) {
             // Starts on a disc of radius 2 in the plane y = 0 and heads at most 30 degrees away
             // from up. The small allowances are for float rounding.
             return std::abs(p.position.y) < 1e-5f && glm::length(p.position) <= 2 + 1e-4f &&
                    glm::degrees(std::acos(glm::normalize(p.velocity).y)) <= 30 + 1e-3f;
         }},
        {EmitterShape::Box,
         [](const Particle& p) {
             // The box is given by its full size, so {1, 2, 3} reaches 0.5, 1 and 1.5 from the
             // centre.
             return glm::all(glm::lessThanEqual(glm::abs(p.position), Vec3(0.5f, 1, 1.5f))) &&
                    p.velocity == Vec3(0, 1, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        ParticleSystem& system = Make(root);
        system.shape = c.shape;
        system.radius = 2;
        system.angle = 30;
        system.box = {1, 2, 3};
        system.rate = 0;
        system.bursts = {{0, 50}};
        system.object().SetActive(true);
        // Just long enough to fire the burst at time zero. The point shape demands a position of
        // exactly zero, so particles must not move in the step that emits them.
        system.Simulate(1e-4f);
        ASSERT_EQ(system.particleCount(), 50);
        for (const Particle& particle : system.particles()) EXPECT_TRUE(c.fits(particle));
    }
}

TEST_F(ParticleTest, GravityPullsAndWorldParticlesStayBehind) {
    ParticleSystem& system = Make(root);
    system.speed = {0, 0};
    system.shape = EmitterShape::Point;
    system.gravity = 1;
    system.rate = 0;
    system.bursts = {{0, 1}};
    system.space = SimulationSpace::World;
    system.lifetime = {5, 5};
    system.object().SetActive(true);
    for (int i = 0; i < 60; ++i) system.Simulate(1.f / 60);
    // Half of g times t squared gives 4.905 after one second. Stepping at 1/60 s can be off by
    // about 9.81 / 120 = 0.08, which the tolerance covers.
    EXPECT_NEAR(system.particles()[0].position.y, -9.81f / 2, 0.1f);
    system.transform().SetPosition({10, 0, 0});
    MeshData mesh;
    system.BuildQuads(mesh, kRight, kUp);
    EXPECT_NEAR(mesh.vertices[0].position.x, -0.5f, 1e-3f) << "where it was let go, not where the emitter is";

    // The stored position stays at zero and is only read differently: as a world point its left
    // edge is at -0.5, as a local one at 10 - 0.5 = 9.5.
    system.space = SimulationSpace::Local;
    mesh = {};
    system.BuildQuads(mesh, kRight, kUp);
    EXPECT_NEAR(mesh.vertices[0].position.x, 9.5f, 1e-3f) << "a local particle moves with its emitter";
}

TEST_F(ParticleTest, SizeColourAndSpriteSheetFollowEachParticlesLife) {
    ParticleSystem& system = Make(root);
    system.speed = {0, 0};
    system.size = {2, 2};
    system.rate = 0;
    system.bursts = {{0, 1}};
    system.lifetime = {1, 1};
    system.sizeOverLife = Curve({{0, 1, 0, 0}, {1, 0, 0, 0}});
    system.colorOverLife = {Color::White(), Color::Clear()};
    system.sheet = {2, 2};
    system.object().SetActive(true);
    // The first tiny step emits the particle, the second ages it to half of its one-second life.
    system.Simulate(1e-4f);
    system.Simulate(0.5f);
    ASSERT_EQ(system.particleCount(), 1);
    const Particle& particle = system.particles()[0];
    // Four frames spread over the life: 0.5 * 4 = 2, the third when counting from zero.
    EXPECT_EQ(system.FrameOf(particle, {{0, 0}, {1, 1}}), (Rect{{0, 0}, {0.5f, 0.5f}}))
        << "the third frame: lower left";

    UiMesh ui;
    system.BuildQuads(ui, Color::White());
    ASSERT_EQ(ui.vertices.size(), 4u);
    // Vertices 0 and 2 are opposite corners, so their x difference is the width: 2 * 0.5 = 1.
    EXPECT_NEAR(ui.vertices[2].position.x - ui.vertices[0].position.x, 1, 1e-3f) << "half its size at half its life";
    EXPECT_NEAR(ui.vertices[0].color.a, 0.5f, 1e-3f);
}

TEST_F(ParticleTest, OnACanvasParticlesStayInThePlane) {
    ParticleSystem& system = Make(root);
    // This test adds no Canvas; the rect transform is what must keep the sphere's particles flat,
    // in position as well as velocity.
    system.transform().MakeRect();
    system.shape = EmitterShape::Sphere;
    system.rate = 0;
    system.bursts = {{0, 20}};
    system.object().SetActive(true);
    Seconds(0.2f);
    for (const Particle& particle : system.particles()) {
        EXPECT_EQ(particle.position.z, 0);
        EXPECT_EQ(particle.velocity.z, 0);
    }
}

TEST_F(ParticleTest, ATrailDropsPointsThatExpireAndStartsAfreshOnActivation) {
    Object& comet = root.CreateChild("Comet");
    auto& trail = comet.Add<Trail>();
    trail.time = 0.5f;
    trail.minDistance = 0.5f;
    for (int i = 1; i <= 30; ++i) {
        comet.transform().SetPosition({i * 0.1f, 0, 0});
        Seconds(1.f / 60);
    }
    // 30 moves of 0.1 cover 3 units, which is six points at 0.5 apart. They take 0.5 s, so hardly
    // any has expired yet.
    EXPECT_NEAR(trail.pointCount(), 6, 1) << "one each half unit";
    MeshData mesh;
    trail.BuildStrip(mesh, kForward);
    EXPECT_EQ(mesh.vertices.size(), 2u * (trail.pointCount() + 1)) << "two a point, and two at the object";
    EXPECT_FLOAT_EQ(mesh.vertices[1].position.y - mesh.vertices[0].position.y, 1) << "full width at the object";
    UiMesh flat;
    trail.BuildStrip(flat, Color::White());
    // The spine is the points plus the object itself, so it has as many gaps as there are points,
    // and each gap has its own four vertices.
    EXPECT_EQ(flat.vertices.size(), 4u * trail.pointCount()) << "a quad between each two points of the spine";
    Seconds(0.6f);
    EXPECT_EQ(trail.pointCount(), 1) << "the old points are gone; the one where it rests is new";
    comet.SetActive(false);
    comet.SetActive(true);
    EXPECT_EQ(trail.pointCount(), 0);
}

TEST_F(ParticleTest, OnACanvasParticlesJoinTheCanvasBatches) {
    UiSystem ui(runtime);
    Object& canvas = scene.CreateObject("Canvas");
    canvas.transform().MakeRect();
    canvas.Add<Canvas>();
    Object& holder = canvas.CreateChild("Sparks");
    holder.transform().MakeRect();
    holder.SetActive(false);
    auto& system = holder.Add<ParticleSystem>();
    system.rate = 0;
    system.bursts = {{0, 12}};
    system.size = {20, 20};
    system.speed = {100, 100};
    holder.Add<UiParticles>();
    holder.SetActive(true);
    Seconds(1.f / 60);
    const auto draws = ui.Collect();
    ASSERT_EQ(draws.size(), 1u);
    size_t vertices = 0;
    // Summed over the batches, so the test doesn't depend on how the canvas divides its geometry;
    // 12 particles make 48 vertices.
    for (const UiBatch& batch : draws[0].batches) vertices += batch.mesh.vertices.size();
    EXPECT_EQ(vertices, 4u * 12);
    DestroyNow(canvas);  // before the UI it belongs to
}

}  // namespace
}  // namespace Tarvex::Engine::Testing
