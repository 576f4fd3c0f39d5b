#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

// The small moving pieces of reward icons and of the boxes that fly about the menu.
namespace Tarvex::Client {

/// A reward icon's appearance as particles arrive: its animator's "ParticlesComes" and a burst.
class RewardParticlesTargetBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<RewardParticlesTargetBehaviour>& s);
    void Appear();

    Engine::Ref<Engine::Animator> IconAnimator;
    Engine::Ref<Engine::ParticleSystem> AppearParticles;
};

enum class RotationAxis : int32_t { Up = 0, Foward = 1, Right = 2 };

/// Spins a flying icon at a speed drawn once, for a while, then eases it back upright.
class RewardParticleRotationBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<RewardParticleRotationBehaviour>& s);
    void SetRotationTime(float seconds) { RotationTimer = seconds; }

    uint8_t minRotationSpeed = 5;
    uint8_t maxRotationSpeed = 30;
    Engine::Ref<Engine::ParticleSystem> ParticleSystem;
    RotationAxis rotationAxis = RotationAxis::Foward;
    Engine::Ref<Engine::Transform> rect;
    float rotationSpeed = 0;
    float RotationTimer = 0;

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Random random_{0x707A};
};

/// Eases a rectangle's anchored position towards `TargetPosition`, a fraction of the way each frame.
class RectPositionToBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<RectPositionToBehaviour>& s);
    void SetLerpSpeed(float speed) { LerpSpeed = Engine::Clamp01(speed); }
    void SetTargetPosition(Vec2 position) { TargetPosition = position; }

    Vec2 TargetPosition{0};
    float LerpSpeed = 0.15f;
    Engine::Ref<Engine::Transform> rect;

protected:
    void Update() override;
};

/// Eases a rectangle's scale towards its start scale times `ScaleMultiplier`, a fraction of the way each frame.
class RectScaleToBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<RectScaleToBehaviour>& s);
    /// The start scale at once.
    void Reset();
    void SetScaleMultiplier(float multiplier) { ScaleMultiplier = multiplier; }
    void SetLerpSpeed(float speed) { LerpSpeed = speed; }

    float ScaleMultiplier = 1;
    float LerpSpeed = 0.15f;
    Engine::Ref<Engine::Transform> rect;
    Vec2 CurrentScale{1, 1};
    Vec2 StartScale{1, 1};

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Transform& Target() { return rect ? *rect : transform(); }
    bool started_ = false;
};

/// A glow that swells and turns for ever while it is shown.
class RewardGlowRotateTween : public Engine::Behaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Tween punchTween;
    Engine::Tween rotateTween;
};

/// Punches its object's scale at intervals while it is enabled: a reward that is ready.
class RewardReadyPunchBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<RewardReadyPunchBehaviour>& s);

    Vec3 PunchPower{0.1f};
    float PunchDuration = 0.4f;
    float PunchPeriod = 1.2f;
    Engine::Ease PunchEase = Engine::Ease::OutQuad;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Tween sequence;
};

/// Counts points up from 0 at a speed that grows with the total, with a pulse at every step.
class RewardPointsViewBehaviour : public Engine::Behaviour {
public:
    struct SpeedValuables {
        float speed = 100;
        int32_t availableOn = 0;
        int32_t valueNumber = 10;
    };
    static void Describe(Engine::Schema<RewardPointsViewBehaviour>& s);
    void DoTakeDamageEffect() { hitProgress = 1 - hitProgress; }

    Engine::Event<> doneEvent;
    int32_t value = 125;
    /// Each entry: [speed, availableOn, valueNumber].
    std::vector<Vec3> speedValuables;
    Engine::Ref<Engine::Text> valueText;
    float hitProgress = 1;
    float hitEffectTime = 0.2f;
    float hitEffectAmplitude = 0.3f;
    bool done = false;
    int32_t lastValueableNumber = 0;
    SpeedValuables currentValuable;

protected:
    void OnEnable() override;
    void Update() override;

private:
    double startTime_ = 0;
};

/// A line of the battle finish's rewards: a picture by id and "+count".
class SimpleRewardItem : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<SimpleRewardItem>& s);
    /// `id` must index `sprites`: std::out_of_range otherwise.
    void ResetData(int32_t id, int32_t count);

    int32_t id = 0;
    int32_t count = 0;
    Engine::Ref<Engine::UiImage> image;
    Engine::Ref<Engine::Text> text;
    std::vector<std::string> sprites;
};

}  // namespace Tarvex::Client
