/*
 * Emits, moves and draws particles for one emitter. Simulate ages and moves the living ones, then
 * EmitDue works out from the rate and the bursts how many are due, and Emit adds them within
 * maxParticles. Play and Stop switch emission, while the system counts as playing until its last
 * particle has died, when FinishIfDone raises the stopped events. Positions are kept in the
 * emitter's own space or in the world's, as `space` says, and both BuildQuads methods convert them
 * for drawing.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/ui_mesh.h"

namespace Tarvex::Engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr int kMaxRunsPerStep = 100;

// Counts up with each system constructed, so no two start from the same seed, and a run that
// constructs them in the same order gives them the same seeds.
uint64_t NextSeed() {
    static uint64_t seed = 0x5EED;
    return ++seed;
}

}  // namespace

void ParticleSystem::Describe(Schema<ParticleSystem>& s) {
    s.Field("duration", &ParticleSystem::duration);
    s.Field("looping", &ParticleSystem::looping);
    s.Field("playOnAwake", &ParticleSystem::playOnAwake);
    s.Field("lifetime", &ParticleSystem::lifetime);
    s.Field("speed", &ParticleSystem::speed);
    s.Field("size", &ParticleSystem::size);
    s.Field("lifetimeMultiplier", &ParticleSystem::lifetimeMultiplier);
    s.Field("color", &ParticleSystem::color);
    s.Field("gravity", &ParticleSystem::gravity);
    s.Field("maxParticles", &ParticleSystem::maxParticles);
    s.Field("space", &ParticleSystem::space);
    s.Field("rate", &ParticleSystem::rate);
    s.Field("bursts", &ParticleSystem::bursts);
    s.Field("shape", &ParticleSystem::shape);
    s.Field("radius", &ParticleSystem::radius);
    s.Field("angle", &ParticleSystem::angle);
    s.Field("box", &ParticleSystem::box);
    s.Field("sizeOverLife", &ParticleSystem::sizeOverLife);
    s.Field("colorOverLife", &ParticleSystem::colorOverLife);
    s.Field("sprite", &ParticleSystem::sprite, NameKind::Sprite);
    s.Field("sheet", &ParticleSystem::sheet);
    s.Field("sheetCycles", &ParticleSystem::sheetCycles);
    s.Field("onStopped", &ParticleSystem::onStopped);
    s.Operation("Play", &ParticleSystem::PlayAll);
    s.Operation("Stop", &ParticleSystem::StopAll);
}

ParticleSystem::ParticleSystem() : random_(NextSeed()) {}

std::vector<Ref<ParticleSystem>> ParticleSystemsIn(Object& object) {
    return object.GetAllInChildren<ParticleSystem>(Inactive::Include);
}

void ParticleSystem::OnEnable() {
    AnimationRunner::Of(runtime()).Add(*this, *this);
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    AnimationRunner::Of(runtime()).Remove(*this);
    particles_.clear();
    // The flags are cleared directly and not through FinishIfDone, so disabling raises no stopped
    // event.
    playing_ = emitting_ = false;
}

void ParticleSystem::Play(bool withChildren) {
    if (withChildren) {
        for (const auto& system : ParticleSystemsIn(object())) system->Play(false);
        return;
    }
    // Playing again while emitting changes nothing. After a Stop, a new run starts from time 0 and
    // particles still in flight are kept.
    if (emitting_) return;
    playing_ = emitting_ = true;
    time_ = 0;
    owed_ = 0;
    runStarted_ = false;
}

void ParticleSystem::Stop(bool withChildren, StopMode mode) {
    if (withChildren) {
        for (const auto& system : ParticleSystemsIn(object())) system->Stop(false, mode);
        return;
    }
    // Particles already out live on, and the stopped events wait for the last of them; with
    // StopEmittingAndClear they come at once.
    emitting_ = false;
    if (mode == StopMode::StopEmittingAndClear) particles_.clear();
    FinishIfDone();
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren) {
        for (const auto& system : ParticleSystemsIn(object())) system->Clear(false);
        return;
    }
    particles_.clear();
    FinishIfDone();
}

void ParticleSystem::FinishIfDone() {
    if (!playing_ || emitting_ || !particles_.empty()) return;
    // Cleared before the events, so that they are raised once and a listener may call Play without
    // its new run being undone here.
    playing_ = false;
    Stopped.Invoke();
    onStopped.Invoke();
}

void ParticleSystem::Animate(const GameTime& time) { Simulate(time.delta); }

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    // Age and move what there is first, so that new particles start their life this step.
    if (!particles_.empty()) {
        // Without gravity the pull is nothing, and the way down (a walk up the parents) is not needed.
        const Vec3 down =
            space == SimulationSpace::World || gravity == 0 ? -kUp : transform().InverseTransformDirection(-kUp);
        const Vec3 pull = down * (gravity * kGravity * seconds);
        for (Particle& particle : particles_) {
            particle.age += seconds;
            // Velocity changes before position, so the pull of this step already counts in its
            // movement.
            particle.velocity += pull;
            particle.position += particle.velocity * seconds;
        }
        std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    }

    if (emitting_) {
        // With a duration of zero a run would use up no time and the loop below would make no
        // headway.
        const float run = std::max(duration, 1e-3f);
        // With a looping duration of 2, time_ at 1.5 and a step of 1, this emits for 1.5 to 2,
        // then for 0 to 0.5, and time_ ends at 0.5. Time left after the last permitted run is
        // discarded.
        float from = time_;
        float left = seconds;
        // Runs that a long step passes over, each with its bursts; bounded however long the step.
        for (int runs = 0; left > 0 && emitting_ && runs < kMaxRunsPerStep; ++runs) {
            if (from + left < run) {
                EmitDue(from, from + left);
                from += left;
                break;
            }
            EmitDue(from, run);
            left -= run - from;
            from = 0;
            // Lets a burst at time 0 fire again in the next run.
            runStarted_ = false;
            if (!looping) emitting_ = false;
        }
        time_ = emitting_ ? from : run;
    }
    FinishIfDone();
}

void ParticleSystem::EmitDue(float from, float to) {
    // The fraction is carried over: at rate 10, a step of 0.25 owes 2.5, so 2 are emitted and 0.5
    // kept; the next such step owes 3 and emits 3.
    owed_ += rate * (to - from);
    const int due = FloorToInt(owed_);
    owed_ -= static_cast<float>(due);
    int burst = 0;
    for (const Vec2& b : bursts) {
        // x is the burst's time and y its count. The interval leaves out `from` and includes `to`,
        // so a burst on the border of two steps fires once; the first step of a run also includes
        // `from`, or a burst at 0 would never fire.
        if ((b.x > from || (!runStarted_ && b.x >= from)) && b.x <= to) burst += std::max(0, RoundToInt(b.y));
    }
    runStarted_ = true;
    Emit(due + burst);
}

void ParticleSystem::Emit(int count) {
    // With maxParticles 100 and 95 alive, a request for 10 adds 5. The other 5 are lost, since
    // EmitDue has already taken them off what is owed.
    const int room = std::max(0, maxParticles - particleCount());
    if (std::min(count, room) <= 0) return;
    // World particles start where the emitter is now: its turn is worked out once for all of them.
    const Quat turn = space == SimulationSpace::World ? transform().rotation() : kNoRotation;
    for (int i = 0; i < std::min(count, room); ++i) EmitOne(turn);
}

void ParticleSystem::EmitOne(Quat turn) {
    Vec3 position{0};
    Vec3 direction = kUp;
    switch (shape) {
        case EmitterShape::Point: direction = Normalized(random_.InsideUnitSphere()); break;
        case EmitterShape::Sphere:
            position = random_.InsideUnitSphere() * radius;
            direction = Normalized(position);
            break;
        case EmitterShape::Cone: {
            const float turn = random_.Range(0.f, 2 * kPi);
            // The square root spreads points evenly over the disc: a draw of 0.25 gives 0.5, and a
            // quarter of the area does lie within half the radius.
            const float reach = std::sqrt(random_.Value());
            position = Vec3(std::cos(turn), 0, std::sin(turn)) * (reach * radius);
            // The tilt grows from the axis outwards: with an angle of 30, a particle at half the
            // radius leans 15 degrees and one at the rim 30.
            const float tilt = glm::radians(std::clamp(angle, 0.f, 90.f)) * reach;
            direction = Vec3(std::cos(turn) * std::sin(tilt), std::cos(tilt), std::sin(turn) * std::sin(tilt));
            break;
        }
        case EmitterShape::Box:
            position = Vec3(random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f)) * box;
            break;
    }
    // A draw at the very centre of the sphere has no direction, so it goes up.
    if (glm::length(direction) == 0) direction = kUp;
    if (OnCanvas()) {
        // On a canvas everything stays in its plane; depth becomes the other planar axis.
        position = Vec3(position.x, position.y + position.z, 0);
        direction = Normalized(Vec3(direction.x, direction.y + direction.z, 0));
        // y and z can cancel, as in (0, 0.7, -0.7), which leaves no direction in the plane.
        if (glm::length(direction) == 0) direction = kUp;
    }
    Particle particle;
    // Kept above zero because age is divided by it when drawing.
    particle.lifetime = std::max(1e-3f, random_.Range(lifetime.x, lifetime.y) * lifetimeMultiplier);
    particle.size = random_.Range(size.x, size.y);
    const float pace = random_.Range(speed.x, speed.y);
    if (space == SimulationSpace::World) {
        particle.position = transform().TransformPoint(position);
        // Only the emitter's rotation is applied, so its scale does not change the speed.
        particle.velocity = turn * direction * pace;
    } else {
        particle.position = position;
        particle.velocity = direction * pace;
    }
    particles_.push_back(particle);
}

bool ParticleSystem::OnCanvas() const { return std::as_const(transform()).rect() != nullptr; }

Color ParticleSystem::ColorAt(float life) const {
    Color tint = color;
    if (colorOverLife.empty()) return tint;
    if (colorOverLife.size() == 1) return tint * colorOverLife.front();
    // Colours are spaced evenly over the life: with three and a life of 0.75, `along` is 1.5,
    // halfway between the second and the third. Capping `at` at the last pair lets a life of 1
    // give the last colour without reading past the end.
    const float along = Clamp01(life) * static_cast<float>(colorOverLife.size() - 1);
    const size_t at = std::min(colorOverLife.size() - 2, static_cast<size_t>(along));
    return tint * LerpUnclamped(colorOverLife[at], colorOverLife[at + 1], along - static_cast<float>(at));
}

float ParticleSystem::SizeAt(float life) const { return sizeOverLife.empty() ? 1.f : sizeOverLife.Evaluate(life); }

Rect ParticleSystem::FrameOf(const Particle& particle, const Rect& spriteUv) const {
    const int columns = std::max(1, RoundToInt(sheet.x));
    const int rows = std::max(1, RoundToInt(sheet.y));
    const int frames = columns * rows;
    if (frames == 1) return spriteUv;
    const float life = Clamp01(particle.age / particle.lifetime);
    const int frame = std::min(frames - 1, FloorToInt(life * frames * std::max(0.f, sheetCycles))) % frames;
    const Vec2 cell = spriteUv.Size() / Vec2(columns, rows);
    // Frames run left to right from the top row down.
    const Vec2 min = spriteUv.min + Vec2(frame % columns, rows - 1 - frame / columns) * cell;
    return {min, min + cell};
}

void ParticleSystem::BuildQuads(MeshData& mesh, Vec3 right, Vec3 up, const Rect& spriteUv) const {
    const bool local = space == SimulationSpace::Local;
    // Moves centres only. The corners are set off along the camera's axes, so quads face the
    // camera and keep their size whatever the emitter's rotation or scale.
    const Mat4 place = local ? transform().WorldMatrix() : Mat4(1);
    for (const Particle& particle : particles_) {
        const float life = Clamp01(particle.age / particle.lifetime);
        const float half = particle.size * SizeAt(life) / 2;
        const Vec3 centre = Vec3(place * Vec4(particle.position, 1));
        const uint32_t packed = PackColor(ColorAt(life));
        const Rect uv = FrameOf(particle, spriteUv);
        const Vec3 normal = glm::cross(up, right);
        // The mesh may already hold vertices, so indices count from its present end.
        const auto base = static_cast<uint32_t>(mesh.vertices.size());
        const auto corner = [&](float x, float y, Vec2 coordinate) {
            mesh.vertices.push_back({centre + (right * x + up * y) * half, normal, packed, coordinate, 0});
        };
        corner(-1, -1, uv.min);
        corner(-1, 1, {uv.min.x, uv.max.y});
        corner(1, 1, uv.max);
        corner(1, -1, {uv.max.x, uv.min.y});
        // Clockwise as seen from the camera, which looks along `normal`'s opposite.
        for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + index);
    }
}

void ParticleSystem::BuildQuads(UiMesh& mesh, Color tint, const Rect& spriteUv) const {
    const bool world = space == SimulationSpace::World;
    for (const Particle& particle : particles_) {
        const float life = Clamp01(particle.age / particle.lifetime);
        const float half = particle.size * SizeAt(life) / 2;
        // A canvas mesh is in the object's own space, so world particles are brought back into it;
        // depth is then dropped.
        const Vec3 at = world ? transform().InverseTransformPoint(particle.position) : particle.position;
        const Vec2 centre(at);
        const Color shade = ColorAt(life) * tint;
        const Rect uv = FrameOf(particle, spriteUv);
        mesh.AddQuad(
            {centre + Vec2(-half, -half), uv.min, shade}, {centre + Vec2(half, -half), {uv.max.x, uv.min.y}, shade},
            {centre + Vec2(half, half), uv.max, shade}, {centre + Vec2(-half, half), {uv.min.x, uv.max.y}, shade});
    }
}

}  // namespace Tarvex::Engine

namespace Tarvex::Engine {

void ParticleSystem::Collect(DrawList& list, const Camera& camera, Graphics& graphics) {
    if (OnCanvas() || particles_.empty()) return;
    // Comes before BuildQuads, which needs the sprite's rectangle, and before Add, which needs the
    // material.
    const Rect uv = batch_.Prepare(graphics, *this, sprite);
    const Quat facing = camera.View().rotation;
    MeshData data;
    BuildQuads(data, facing * kRight, facing * kUp, uv);
    batch_.Add(list, data);
}

}  // namespace Tarvex::Engine
