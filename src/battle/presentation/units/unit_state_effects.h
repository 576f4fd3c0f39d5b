#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/schema.h"

namespace Tarvex::Database {
struct BinaryEntity;
struct MinionData;
}  // namespace Tarvex::Database

// The components of the special unit templates, which make effect objects follow the unit's replicated state or
// react to the units around it: the golem's dust, the centaur's trail and impact, the turtle's reflect shield, the
// frost golem's aura on its neighbours, the assassin's hide and reveal, and a unit carried along by another. Each
// reads its unit's record through the unit's proxy and does nothing in a frame without one. A pooled unit lives many
// lives: what one life switched on is switched off when the object is deactivated.
namespace Tarvex::Client {

class MinionInitBehaviour;

/// The replicated record of the unit the object stands for, or null.
const Database::MinionData* UnitRecordOf(const Engine::Object& object);

class GolemBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<GolemBehaviour>& s) {
        s.Field("spineDustEffect", &GolemBehaviour::spineDustEffect);
        s.Field("handLEffect", &GolemBehaviour::handLEffect);
        s.Field("handREffect", &GolemBehaviour::handREffect);
    }
    Engine::Ref<Engine::Object> spineDustEffect, handLEffect, handREffect;

protected:
    void Update() override;
};

class CentaurRacingScript : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<CentaurRacingScript>& s) {
        s.Field("spearEffect", &CentaurRacingScript::spearEffect);
        s.Field("mainCentaurTrailEffect", &CentaurRacingScript::mainCentaurTrailEffect);
        s.Field("HITCentaurBoomEffect", &CentaurRacingScript::HITCentaurBoomEffect);
    }
    Engine::Ref<Engine::Object> spearEffect, mainCentaurTrailEffect, HITCentaurBoomEffect;

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool racing_ = false;
};

class TurtleReflectEffectBehaviour : public Engine::Behaviour {
public:
    static constexpr float kShieldHeight = 1.5f;
    static void Describe(Engine::Schema<TurtleReflectEffectBehaviour>& s) {
        s.Field("reflectParticle", &TurtleReflectEffectBehaviour::reflectParticle);
        s.Field("particleForceFieldHit", &TurtleReflectEffectBehaviour::particleForceFieldHit);
        s.Field("particleForceFieldBack", &TurtleReflectEffectBehaviour::particleForceFieldBack);
    }
    Engine::Ref<Engine::Object> reflectParticle;
    Engine::Ref<Engine::Transform> particleForceFieldHit, particleForceFieldBack;

protected:
    void Update() override;
};

/// The frost auras of one battlefield gather into one set of units, refreshed at most every 0.06 s. It lives on
/// the battlefield's pooler and dies with the scene.
class FrostAuraField : public Engine::SceneSingleton<FrostAuraField> {
public:
    static constexpr float kRefresh = 0.06f;
    static void Describe(Engine::Schema<FrostAuraField>&) {}
    std::vector<Engine::Ref<MinionInitBehaviour>> affectedList;
    double UpdateTime = 0;
};

class FrostAuraScript : public Engine::Behaviour {
public:
    static constexpr const char* kSmallAura = "FrostAuraSmall";
    static void Describe(Engine::Schema<FrostAuraScript>& s);

    void OnEnterBattle();
    void OnOutFromBattle();
    void StartFX();
    void StopFX();
    void UpdateAffectedMinions();

    Engine::Ref<Engine::Object> fxGameObject;
    Engine::Ref<MinionInitBehaviour> initBehaviour;
    bool _active = false;
    float radius = 3;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void StopAllSmallAuras();
};

class AssasinBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<AssasinBehaviour>& s);

    void Hide();
    void Unhide();
    void UpdateRevealProgress();
    void UpdateHideProgress();
    void SetMaterial(const std::string& material);
    void SetAlpha(float alpha);
    bool switchStateCheck();

    bool hidden() const { return hiding && !revealing; }
    float alpha() const { return alpha_; }

    std::vector<Engine::Ref<Engine::Object>> meshes;
    std::string normalMaterial, assasinMaterial;
    Engine::Ref<Engine::Object> HideFX, ContinuousHideFX, UnhideFX;
    float transformTime = 0.4f;
    float currentTime = 0;
    bool hiding = false;
    bool revealing = false;
    float switchStateDelay = 0;

protected:
    void Update() override;
    void OnDisable() override;

private:
    /// Hidden assassins show as a ghost to their own side and not at all to the other.
    void ShowHidden(bool hidden);
    bool Enemy() const;
    float alpha_ = 1;
};

class ConnectedUnitBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ConnectedUnitBehaviour>& s) {
        s.Field("PrefabToConnect", &ConnectedUnitBehaviour::PrefabToConnect);
    }
    void SetupConnectedUnit(const Database::BinaryEntity& entity);
    void UnsetConnectedUnit();
    void ReleaseConnectedUnit();
    void ConnectIt(Engine::Object& carried);

    bool connected() const { return static_cast<bool>(connectedTransform); }

    Engine::Ref<MinionInitBehaviour> initBehaviour;
    std::string PrefabToConnect;
    Engine::Ref<Engine::Transform> connectedTransform;
    Engine::Ref<Engine::Animator> connectedAnimator;
    bool isConnectin = false;

protected:
    void Update() override;
    void OnDisable() override;
};

}  // namespace Tarvex::Client
