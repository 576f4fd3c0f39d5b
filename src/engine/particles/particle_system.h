#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/animation/animation_library.h"
#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/particles/particle_batch.h"
#include "engine/render/drawable.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/operation_calls.h"
#include "engine/scene/schema.h"
#include "engine/tween/curve.h"

namespace Tarvex::Engine {

struct MeshData;
struct UiMesh;
struct SpriteFrame;

/// Where new particles start and which way they fly. The emitter's axis is its local +y.
/// - Point: from the centre, in every direction.
/// - Sphere: from inside `radius`, outwards.
/// - Cone: from a disc of `radius` across the axis, within `angle` degrees of it.
/// - Box: from inside `box` (its full size), along the axis.
enum class EmitterShape { Point, Sphere, Cone, Box };
/// Local particles move with the emitter; world particles stay where they were let go.
enum class SimulationSpace { Local, World };
enum class StopMode { StopEmitting, StopEmittingAndClear };

struct Particle {
    /// In the emitter's space or the world's, as the simulation space says.
    Vec3 position{0};
    Vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float size = 1;
};

/// An emitter of small camera-facing pictures, in the world or on a canvas (there with a UiParticles beside it;
/// units are then canvas units and everything stays in the canvas's plane).
///
/// Content sets its fields:
///
///     ParticleSystem: {duration: 1, looping: false, rate: 0, bursts: [[0, 30]], lifetime: [0.4, 0.8],
///                      speed: [2, 4], size: [0.1, 0.2], gravity: 1, shape: sphere, radius: 0.2,
///                      colorOverLife: [white, "#FFFFFF00"], sizeOverLife: [[0, 1], [1, 0]],
///                      sprite: spark_sheet, sheet: [4, 4], onStopped: [../Effect.Done]}
///
/// A playing system emits for `duration` seconds (again and again while `looping`), then lives on until its last
/// particle has gone, and stops: `Stopped` and `onStopped` are raised then, or at once by Stop with clearing.
/// Deactivation clears it without raising them; with `playOnAwake` each activation plays it again.
/// It steps in the animation phase. In the world the cameras draw it, at most one draw call a system; systems and
/// trails of one sprite share calls where their order allows.
class ParticleSystem : public Behaviour, public Animated, public Drawable {
public:
    static void Describe(Schema<ParticleSystem>& s);
    ParticleSystem();

    float duration = 1;
    bool looping = true;
    bool playOnAwake = true;
    /// Ranges [min, max] drawn from for each new particle: seconds, units a second, units.
    Vec2 lifetime{1, 1};
    Vec2 speed{1, 1};
    Vec2 size{1, 1};
    /// Multiplies every new particle's lifetime.
    float lifetimeMultiplier = 1;
    Color color = Color::White();
    /// Times 9.81 units a second squared, downwards in the world.
    float gravity = 0;
    /// New particles beyond this many wait until others die.
    int maxParticles = 1000;
    SimulationSpace space = SimulationSpace::Local;

    /// New particles a second, and [time, count] bursts within each run of `duration`.
    float rate = 10;
    std::vector<Vec2> bursts;

    EmitterShape shape = EmitterShape::Cone;
    float radius = 1;
    float angle = 25;
    Vec3 box{1};

    /// Over each particle's life (0 to 1): a size factor (none: 1) and colours spread evenly (none: white),
    /// both multiplying the particle's own.
    Curve sizeOverLife;
    std::vector<Color> colorOverLife;

    /// A picture of the UI's sprites (none: plain squares); `sheet` cuts it into columns and rows of frames that
    /// play `sheetCycles` times over a particle's life.
    std::string sprite;
    Vec2 sheet{1, 1};
    float sheetCycles = 1;

    Event<> Stopped;
    OperationCalls onStopped;

    /// Starts emitting from the beginning, or goes on if it is emitting already. `withChildren`: the particle
    /// systems below it too, inactive ones included.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopMode mode = StopMode::StopEmitting);
    /// Removes every live particle.
    void Clear(bool withChildren = true);

    /// From Play until it has stopped.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    std::span<const Particle> particles() const { return particles_; }
    /// Seconds into the current run of `duration`.
    float time() const { return time_; }

    /// Moves the simulation on by `seconds` (the animation phase does this each step).
    void Simulate(float seconds);

    /// Camera-facing quads, in the world, one per particle, along `right` and `up` (world units); `spriteUv` is
    /// where the sprite lies in its texture.
    void BuildQuads(MeshData& mesh, Vec3 right, Vec3 up, const Rect& spriteUv = {{0, 0}, {1, 1}}) const;
    /// Quads in the object's own plane (canvas units), tinted.
    void BuildQuads(UiMesh& mesh, Color tint, const Rect& spriteUv = {{0, 0}, {1, 1}}) const;
    /// The texture coordinates of the picture (or of the whole texture) a particle shows now.
    Rect FrameOf(const Particle& particle, const Rect& spriteUv) const;

    void Animate(const GameTime& time) override;
    /// World systems only; one on a canvas is drawn by its UiParticles.
    void Collect(DrawList& list, const Camera& camera, Graphics& graphics) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayAll() { Play(true); }
    void StopAll() { Stop(true); }
    void Emit(int count);
    /// `turn`: the emitter's world rotation, for world particles.
    void EmitOne(Quat turn);
    void EmitDue(float from, float to);
    /// Colour and size factor at a share of life.
    Color ColorAt(float life) const;
    float SizeAt(float life) const;
    bool OnCanvas() const;
    void FinishIfDone();

    std::vector<Particle> particles_;
    Random random_;
    ParticleBatch batch_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float owed_ = 0;
    /// The start of a run has fired its bursts at time 0.
    bool runStarted_ = false;
};

/// Every particle system on `object` and below it, inactive ones included.
std::vector<Ref<ParticleSystem>> ParticleSystemsIn(Object& object);

}  // namespace Tarvex::Engine
