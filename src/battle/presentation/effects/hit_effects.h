#pragma once

#include "battle/presentation/field/minion_panel.h"
#include "client/ui/tarvex_helpers.h"
#include "engine/core/math.h"
#include "engine/render/camera_shake.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "engine/tween/ease.h"

// What a unit shows when it strikes and when it is struck: the melee flash on a clip's "HitStart" event, and the
// damage feedback (particles at the aim point, the side's damage look, a scale punch) with the point that
// projectiles aim at.
namespace Tarvex::Client {

class MinionInitBehaviour;
class MinionMaterialsBehaviour;

class SimpleHitEffect : public Engine::Behaviour, public BattleOnlyPart {
public:
    static constexpr float kAdditionalSeconds = 0.45f;
    static constexpr float kTargetFlashHeight = 0.5f;

    static void Describe(Engine::Schema<SimpleHitEffect>& s);
    /// The clip's event: the flash (on the target when so authored), a second flash, the camera shake.
    void HitStart();

    /// Whether a strike shakes the battle camera, and how.
    bool shake = false;
    Engine::CameraShakeSettings ShakeSettings{0.12f, 10, 0.02f, 0.25f};
    Engine::Ref<Engine::Object> Effect;
    Engine::Ref<Engine::Object> AdditionalEffect;
    Engine::Ref<Engine::Object> HitEffectObject;
    float effectDuration = 1.5f;
    bool shouldSetEffectOnTarget = false;

protected:
    /// A flash cut short by the unit's return to the pool is not carried into its next life.
    void OnDisable() override;
};

class DamageEffect : public Engine::Behaviour, public UnitDamageLook, public BattleOnlyPart {
public:
    static void Describe(Engine::Schema<DamageEffect>& s);

    void SetHeroEnemy(bool hero, bool enemy) override {
        isHero = hero;
        isEnemy = enemy;
    }
    /// Particles, the damage look and a scale punch; the own look comes back when the punch ends.
    void Punch() override;
    /// The point that projectiles aim at: the custom one when set.
    Engine::Transform* GetDamagePoint() const;
    void PlayDamageEffect();

    bool shouldBump = true;
    Engine::Ref<Engine::Transform> DefaultDamagePoint;
    Engine::Ref<Engine::Transform> CustomDamagePoint;
    Engine::Ref<Engine::Object> DefaultEffect;
    bool isEnemy = false;
    bool isHero = false;
    Vec3 PunchPower{0.2f, 0.2f, 0.2f};
    Engine::Ease PunchEase = Engine::Ease::OutQuad;
    float PunchDuration = 0.25f;

protected:
    void OnEnable() override;
    void Start() override;

private:
    Engine::Ref<MinionInitBehaviour> minionInitBehaviour_;
    Engine::Ref<MinionMaterialsBehaviour> minionMaterialsBehaviour_;
};

/// A walking tree's footfalls, called by its walk clip: the dust under the foot that lands.
class DendroidWalkEffectBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<DendroidWalkEffectBehaviour>& s) {
        s.Field("leftStepDust", &DendroidWalkEffectBehaviour::leftStepDust);
        s.Field("rightStepDust", &DendroidWalkEffectBehaviour::rightStepDust);
        s.Operation("LeftStep", &DendroidWalkEffectBehaviour::LeftStep);
        s.Operation("RightStep", &DendroidWalkEffectBehaviour::RightStep);
    }
    void LeftStep() { Step(leftStepDust, rightStepDust); }
    void RightStep() { Step(rightStepDust, leftStepDust); }

    Engine::Ref<Engine::Object> rightStepDust, leftStepDust;

private:
    static void Step(const Engine::Ref<Engine::Object>& on, const Engine::Ref<Engine::Object>& off) {
        if (on) on->SetActive(true);
        if (off) off->SetActive(false);
    }
};

}  // namespace Tarvex::Client
