#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera_shake.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"

// The skill effects of Sonnelon, Rirudava and Meris: effects on the hero switched on and off by the events of the
// skill clips, a magma ball that drops from high above Sonnelon onto the skill's point, and a sword of justice that
// comes into view, falls with a camera shake and vanishes.
namespace Tarvex::Client {

/// Plays or stops every active particle system on the object and below it.
void PlayEffects(Engine::Object* object, bool play);

class SonnelonBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<SonnelonBehaviour>& s);
    void PlayMagmaEffect();
    void PlayAuraEffect();
    void ShakeCamera();

    bool shakeOn = true;
    Engine::CameraShakeSettings ShakeSettings;
    float MagmaEffectDuration = 1;
    float AuraEffectDuration = 1;
    Engine::Ref<Engine::Object> MagrmaHeroEffect;
    Engine::Ref<Engine::Object> AuraHeroEffect;

protected:
    /// A hero put away with an effect on leaves it off for its next life.
    void OnDisable() override;
};

class SonnelonAnimationsEffects : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<SonnelonAnimationsEffects>& s);
    void Skill1TriggerInit() { PlayEffects(underCoverFX.Get(), true); }
    void Skill1TriggerStrike();
    void Skill2TriggerInit();
    void Skill2TriggerStrike();

    Engine::Ref<Engine::Object> staffEnchantFX, strikeFX, underFX, underCoverFX, coverFinishFX;
};

/// On the magma ball's effect: the ball falls from 12 above the hero onto the effect's point and bounces.
class SonnelonBallBehaviour : public Engine::Behaviour {
public:
    static constexpr float kDropHeight = 12;
    static void Describe(Engine::Schema<SonnelonBallBehaviour>& s) {
        s.Field("mainBall", &SonnelonBallBehaviour::mainBall);
        s.Field("container", &SonnelonBallBehaviour::container);
    }
    /// How long the fall of an effect with `delayMs` takes.
    static float FallSeconds(uint16_t delayMs) { return static_cast<float>(delayMs) / 1000.f + 0.3f; }

    Engine::Ref<Engine::Object> mainBall;
    Engine::Ref<Engine::Transform> container;
    std::vector<Engine::Ref<Engine::ParticleSystem>> pss;
    Engine::Ref<Engine::Transform> hero;
    float timer = 0;
    Vec2 previourPosition{3.4028235e38f};

protected:
    void OnEnable() override;
    void Update() override;
};

class RirudavaBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<RirudavaBehaviour>& s);
    void PlayHealEffect();

    float HealEffectDuration = 1;
    Engine::Ref<Engine::Object> HealEffectSwordPart;
    Engine::Ref<Engine::Object> HealEffectHeroPart;

protected:
    void OnDisable() override;
};

enum class SwordStates : int32_t { Spawn = 0, Fall = 1, Grounded = 2, Invisible = 3 };

/// On the sword of justice's effect.
class JusticeSwordBehavior : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<JusticeSwordBehavior>& s);
    void SwitchState(SwordStates state, float waitTime);
    void ShakeCamera();

    bool shakeOn = true;
    Engine::CameraShakeSettings ShakeSettings;
    Engine::Ref<Engine::Transform> rirudavaSword;
    float waitBeforeGround = 0;
    float waitSwordTime = 0;
    float swordSpeed = 0.3f;
    float bottomYPoint = 0;
    float intensity = 0;
    Vec3 startPosition{0};
    SwordStates swordState = SwordStates::Invisible;
    SwordStates previousState = SwordStates::Invisible;
    bool canMove = false;
    bool canFall = false;
    float stateTime = 0;

protected:
    void OnEnable() override;
    void Update() override;
};

class MerisSkillViewBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<MerisSkillViewBehaviour>& s);
    void Skill1TriggerInit() { PlayEffects(Skill1InitFX.Get(), true); }
    void Skill1TriggerStrike() { PlayEffects(Skill1InitFX.Get(), false); }
    void PlaySecondSkillVFX();
    void StopSecondSkillVFX();

    Engine::Ref<Engine::Object> Skill1InitFX;
    std::vector<Engine::Ref<Engine::ParticleSystem>> Skill2InitFX;
    Engine::Ref<Engine::Object> strikeFX, underFX;
};

}  // namespace Tarvex::Client
