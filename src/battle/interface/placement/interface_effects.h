#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/interface/placement/battle_card.h"
#include "engine/core/ref.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

// Small self-running components that animate interface elements and decorative objects.
namespace Tarvex::Client {

/// The charge effect of a hero-skill button: its strength follows the bridges the player holds, and it spins,
/// pausing each time it passes 90 degrees.
class SkillChargeEffectBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<SkillChargeEffectBehaviour>& s);

    void UpdateChargeEffect(bool isFull, uint8_t bridges);
    void UpdateState(uint8_t bridges, bool isCharging);

    Engine::Ref<Engine::Object> effect_1, effect_2, effect_2_2;
    int32_t myBridgesCount = -1;
    float currentSpeed = 360;
    float currentDelay = 0.2f;
    float delay = 0;
    bool runInEditoMode = false;
    // Per-level values that no operation reads.
    float delay_0 = 0.15f, delay_1 = 0.11f, delay_2 = 0.7f;
    float speed_0 = 360, speed_1 = 360, speed_2 = 360;
    Vec2 width_0{210, 50}, width_1{210, 70}, width_2{210, 90};

protected:
    void Update() override;
};

/// A rays-and-glow burst for interface highlights: the rays fade in, spin down from a fast start and bump twice,
/// while the glow breathes for as long as the object is active.
class RaysActivateEffect : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<RaysActivateEffect>& s);

    Engine::Ref<Engine::Transform> raysContainer;
    Engine::Ref<Engine::Transform> glow;
    float alphaTime = 0.5f, bumpTime = 0.5f;
    int bumpTimes = 2;
    float rotateSpeedStart = 1, rotateSpeedEnd = 0.3f, rotateSlowTime = 3;
    float glowAmplitude = 0.5f, glowPeriod = 2;
    float bumpStart = 0.5f, bumpValue = 1.5f;

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::vector<Engine::Ref<Engine::Graphic>> rays;
    Engine::Ref<Engine::Graphic> glowImage;
    float currentAlphaTime = 0, currentBumpTime = 0, currentTimePassed = 0, currentGlowTime = 0;
    bool alphaDone = false, bumped = false, slown = false;
    float speedDelta = 0, currentRotationSpeed = 0;
};

/// The rocking hint arrow on a battle card: it rests while the screen is touched.
class ArrowRotatingBehaviour : public Engine::Behaviour {
public:
    static constexpr float kRockTime = 100;

    static void Describe(Engine::Schema<ArrowRotatingBehaviour>& s) {
        s.Field("card", &ArrowRotatingBehaviour::card);
        s.Field("rotation", &ArrowRotatingBehaviour::rotation);
        s.Field("count", &ArrowRotatingBehaviour::count);
    }

    void Rotate();

    Engine::Ref<BattleCard> card;
    Vec3 rotation{0, 0, -5};
    int count = 0;

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool rotating = false;
    Engine::Tween tween_;
};

/// An idle wobble: a scale shake every 2 or 3 s.
class UnexpectedPoonk : public Engine::Behaviour {
public:
    static constexpr float kShakeTime = 2;

    void DoJump();
    void OnJump();

protected:
    void OnEnable() override { DoJump(); }
    void OnDisable() override { sequence.Kill(); }

private:
    Engine::Tween sequence;
    Engine::Random random_{static_cast<uint64_t>(reinterpret_cast<uintptr_t>(this))};
};

/// Spins about the local y axis after the frame's other updates.
class SimplyRotator : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<SimplyRotator>& s) {
        s.Field("Active", &SimplyRotator::Active);
        s.Field("rotationSpeed", &SimplyRotator::rotationSpeed);
    }
    bool Active = true;
    float rotationSpeed = 0;

protected:
    void LateUpdate() override;
};

/// Swings about the world z axis: sin(time x Speed) x Limit degrees.
class Pendulum : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<Pendulum>& s) {
        s.Field("Limit", &Pendulum::Limit);
        s.Field("Speed", &Pendulum::Speed);
    }
    static float Angle(double time, float speed, float limit);
    float Limit = 100;
    float Speed = 1;

protected:
    void Update() override;
};

/// Faces the same way as the battle camera.
class FaceRotate : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<FaceRotate>& s) {
        s.Field("BillboardX", &FaceRotate::BillboardX);
        s.Field("BillboardY", &FaceRotate::BillboardY);
        s.Field("BillboardZ", &FaceRotate::BillboardZ);
        s.Field("OffsetToCamera", &FaceRotate::OffsetToCamera);
    }
    bool BillboardX = true, BillboardY = true, BillboardZ = true;
    float OffsetToCamera = 0;

protected:
    void Start() override { Face(); }
    void Update() override { Face(); }

private:
    void Face();
};

/// An animatable transparency of every mesh under the object.
class MeshTransparency : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<MeshTransparency>& s) { s.Field("Alpha", &MeshTransparency::Alpha); }
    float Alpha = 1;

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<Engine::Ref<Engine::MeshRenderer>> meshRenderers;
    float prevAlpha = 0;
};

/// Reward particles whose picture sheet plays at a random rate.
class ParticleRewardBehaviour : public Engine::Behaviour {
public:
    static constexpr int kFewestFrames = 20, kMostFrames = 29;

    void SetFPS(uint8_t fps);

protected:
    void Start() override;

private:
    Engine::Ref<Engine::ParticleSystem> particleSystem;
};

/// Settings that templates carry and no operation reads.
class FluidScriptContorller : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<FluidScriptContorller>& s) {
        s.Field("maxMana", &FluidScriptContorller::maxMana);
        s.Field("maxAmplitude", &FluidScriptContorller::maxAmplitude);
        s.Field("punchProgressSpeed", &FluidScriptContorller::punchProgressSpeed);
        s.Field("rotationAplitude", &FluidScriptContorller::rotationAplitude);
        s.Field("rotationSpeedMultiplier", &FluidScriptContorller::rotationSpeedMultiplier);
    }
    int maxMana = 10;
    float maxAmplitude = 0.05f, punchProgressSpeed = 0.1f, rotationAplitude = 5, rotationSpeedMultiplier = 1;
};
class RadialSkillApplyEffect : public Engine::Behaviour {};

}  // namespace Tarvex::Client
