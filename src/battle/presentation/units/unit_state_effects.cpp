/*
 * Drives the special looks of single unit types from the state of the battle. The golem, centaur
 * and turtle read their unit's record on each Update and switch effects to match its state. Frost
 * auras follow the driver's battle events and pool the units they reach in one shared
 * FrostAuraField. The assassin is told to hide and unhide from outside and only advances its own
 * timers. A carried unit comes from the ObjectPooler and then copies its carrier's pose. Since
 * unit objects are reused, the OnDisable methods put back what a unit's last use changed.
 */
#include "battle/presentation/units/unit_state_effects.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "battle/presentation/effects/linked_records.h"
#include "battle/presentation/units/minion_init_behaviour.h"
#include "battle/presentation/units/object_pools.h"
#include "client/audio/unit_sounds.h"
#include "data/battle/minion_records.h"
#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {
namespace {

using Database::MinionState;

void SetActiveIfSet(const Engine::Ref<Engine::Object>& object, bool active) {
    if (object) object->SetActive(active);
}

// Null both when the unit has no small aura and when the aura object itself carries no particle
// system.
Engine::ParticleSystem* SmallAura(MinionInitBehaviour& unit) {
    Engine::Object* aura = unit.SmallFrostAura();
    return aura ? aura->Get<Engine::ParticleSystem>().Get() : nullptr;
}

}  // namespace

const Database::MinionData* UnitRecordOf(const Engine::Object& object) {
    return LinkedRecord<Database::MinionData>(object);
}

// ---- golem, centaur, turtle

void GolemBehaviour::Update() {
    const Database::MinionData* unit = UnitRecordOf(object());
    // Without a record the effects keep the state they were last given.
    if (!unit) return;
    const bool walking = unit->state == MinionState::Move;
    SetActiveIfSet(spineDustEffect, walking);
    SetActiveIfSet(handLEffect, walking);
    SetActiveIfSet(handREffect, walking);
}

void CentaurRacingScript::Update() {
    const Database::MinionData* unit = UnitRecordOf(object());
    if (!unit) return;
    const bool racing = unit->state == MinionState::Skill1;
    SetActiveIfSet(mainCentaurTrailEffect, racing);
    SetActiveIfSet(spearEffect, racing);
    // Update only switches this effect on; OnDisable switches it off, not the end of Skill2.
    if (!racing && unit->state == MinionState::Skill2) SetActiveIfSet(HITCentaurBoomEffect, true);
    // The charge's sound plays once, as the race begins.
    if (racing && !racing_) {
        if (auto sounds = object().GetInChildren<MinionSoundManager>(Engine::Inactive::Include)) sounds->PlaySkill1();
    }
    // Keeps the last update's answer, so the sound check above sees only the change from not
    // racing to racing.
    racing_ = racing;
}

void CentaurRacingScript::OnDisable() {
    // A reused object starts as not racing, so its next race plays the sound again.
    racing_ = false;
    SetActiveIfSet(mainCentaurTrailEffect, false);
    SetActiveIfSet(spearEffect, false);
    SetActiveIfSet(HITCentaurBoomEffect, false);
}

void TurtleReflectEffectBehaviour::Update() {
    const Database::MinionData* unit = UnitRecordOf(object());
    if (!unit) return;
    if (unit->state != MinionState::Skill1) {
        SetActiveIfSet(reflectParticle, false);
        return;
    }
    SetActiveIfSet(reflectParticle, true);
    const Engine::Ref<Engine::Object> target = UnitObject(unit->atarget);
    // With no target object the reflection stays on and the two force field systems keep their
    // last position.
    if (!target) return;
    const Vec3 at = target->transform().position() + Vec3(0, kShieldHeight, 0);
    if (particleForceFieldHit) particleForceFieldHit->SetPosition(at);
    if (particleForceFieldBack) particleForceFieldBack->SetPosition(at);
}

// ---- frost aura

void FrostAuraScript::Describe(Engine::Schema<FrostAuraScript>& s) {
    s.Field("fxGameObject", &FrostAuraScript::fxGameObject);
    s.Operation("OnEnterBattle", &FrostAuraScript::OnEnterBattle);
    s.Operation("OnOutFromBattle", &FrostAuraScript::OnOutFromBattle);
    s.Operation("StartFX", &FrostAuraScript::StartFX);
    s.Operation("StopFX", &FrostAuraScript::StopFX);
    s.Operation("UpdateAffectedMinions", &FrostAuraScript::UpdateAffectedMinions);
}

void FrostAuraScript::Start() {
    // OnEnable makes the same lookup; whichever runs first fills the field and the other leaves it
    // alone.
    if (!initBehaviour) initBehaviour = object().Get<MinionInitBehaviour>();
    radius = 3;
}

void FrostAuraScript::OnEnable() {
    if (!initBehaviour) initBehaviour = object().Get<MinionInitBehaviour>();
    if (!initBehaviour) return;
    // Both subscriptions are dropped first, so enabling again never leaves a handler registered
    // twice. A unit already in battle enters at once instead of waiting for an event that may have
    // passed.
    initBehaviour->atBattleEvent.Remove(*this);
    initBehaviour->outBattleEvent.Remove(*this);
    if (initBehaviour->atBattle) {
        OnEnterBattle();
    } else {
        Listen(initBehaviour->atBattleEvent, [this] { OnEnterBattle(); });
    }
}

void FrostAuraScript::OnEnterBattle() {
    Engine::Log::Info("Golem Entered battle");
    if (initBehaviour) {
        // Entering and leaving swap subscriptions: after this only the leaving event is listened
        // to, and OnOutFromBattle turns it round again.
        initBehaviour->atBattleEvent.Remove(*this);
        Listen(initBehaviour->outBattleEvent, [this] { OnOutFromBattle(); });
    }
    _active = true;
}

void FrostAuraScript::OnOutFromBattle() {
    Engine::Log::Info("Golem Left battle");
    if (initBehaviour) {
        initBehaviour->outBattleEvent.Remove(*this);
        Listen(initBehaviour->atBattleEvent, [this] { OnEnterBattle(); });
    }
    _active = false;
}

void FrostAuraScript::Update() {
    if (!initBehaviour || !initBehaviour->atBattle) return;
    UpdateAffectedMinions();
}

// Runs for each frost unit in battle, all feeding one list. Units in reach are added on each call,
// but the auras change only when more than kRefresh has passed since UpdateTime. The first script
// to see that relights everything and stamps the time, so others in the same frame return early
// and their finds wait for the next refresh. A unit that was in reach at any moment since the last
// refresh is therefore lit.
void FrostAuraScript::UpdateAffectedMinions() {
    const Engine::Ref<FrostAuraField> field = FrostAuraField::Instance();
    if (!field || !initBehaviour) return;
    const Vec3 here = initBehaviour->transform().localPosition();
    for (const Engine::Ref<MinionInitBehaviour>& unit : MinionInitBehaviour::MinionsList()) {
        if (!unit || unit.Get() == initBehaviour.Get() || !unit->atBattle || !unit->object().activeInHierarchy())
            continue;
        // Local positions give the true distance only while the units' parents share one space.
        // The limit is exclusive: with radius 3, a unit at 2.9 is reached and one at exactly 3 is
        // not.
        if (glm::distance(unit->transform().localPosition(), here) >= radius) continue;
        if (std::ranges::find(field->affectedList, unit) == field->affectedList.end())
            field->affectedList.push_back(unit);
    }
    const double now = time().time;
    if (now - field->UpdateTime <= FrostAuraField::kRefresh) return;
    // Everything stops first, so a unit that is no longer listed loses its aura and the loop below
    // restarts only the listed ones.
    StopAllSmallAuras();
    for (const Engine::Ref<MinionInitBehaviour>& unit : field->affectedList) {
        if (!unit) continue;
        Engine::Object* aura = unit->SmallFrostAura();
        if (!aura) continue;
        if (!aura->activeSelf()) aura->SetActive(true);
        if (auto particles = aura->Get<Engine::ParticleSystem>(); particles && !particles->IsPlaying())
            particles->Play(true);
    }
    field->affectedList.clear();
    field->UpdateTime = now;
}

// Covers the whole unit list, not just the units this script reached. When one frost unit is
// disabled, auras owed to another come back at that one's next refresh.
void FrostAuraScript::StopAllSmallAuras() {
    for (const Engine::Ref<MinionInitBehaviour>& unit : MinionInitBehaviour::MinionsList()) {
        if (!unit) continue;
        if (Engine::ParticleSystem* aura = SmallAura(*unit); aura && aura->IsPlaying()) aura->Stop(true);
    }
}

void FrostAuraScript::OnDisable() {
    if (initBehaviour) {
        initBehaviour->atBattleEvent.Remove(*this);
        initBehaviour->outBattleEvent.Remove(*this);
    }
    _active = false;
    StopAllSmallAuras();
}

void FrostAuraScript::OnDestroy() { OnDisable(); }

void FrostAuraScript::StartFX() {
    if (!fxGameObject) return;
    // Activated before playing, because StopFX stops the particles but leaves the object active,
    // while content may start it inactive.
    fxGameObject->SetActive(true);
    if (auto particles = fxGameObject->Get<Engine::ParticleSystem>()) particles->Play(true);
}

void FrostAuraScript::StopFX() {
    if (!fxGameObject) return;
    if (auto particles = fxGameObject->Get<Engine::ParticleSystem>()) particles->Stop(true);
}

// ---- assassin

void AssasinBehaviour::Describe(Engine::Schema<AssasinBehaviour>& s) {
    s.Field("meshes", &AssasinBehaviour::meshes);
    s.Field("normalMaterial", &AssasinBehaviour::normalMaterial);
    s.Field("assasinMaterial", &AssasinBehaviour::assasinMaterial);
    s.Field("HideFX", &AssasinBehaviour::HideFX);
    s.Field("ContinuousHideFX", &AssasinBehaviour::ContinuousHideFX);
    s.Field("UnhideFX", &AssasinBehaviour::UnhideFX);
    s.Field("transformTime", &AssasinBehaviour::transformTime);
    s.Field("switchStateDelay", &AssasinBehaviour::switchStateDelay);
}

bool AssasinBehaviour::Enemy() const {
    auto driver = object().GetInParents<MinionInitBehaviour>(Engine::Inactive::Include);
    // A unit without a driver counts as the player's own.
    return driver && driver->isEnemy;
}

void AssasinBehaviour::Hide() {
    if (hiding) return;
    hiding = true;
    revealing = false;
    currentTime = 0;
    // SetMaterial acts only on the player's own unit and ShowHidden only on an enemy, so both are
    // called and the side decides which one shows.
    SetMaterial(assasinMaterial);
    SetAlpha(0);
    ShowHidden(true);
}

void AssasinBehaviour::Unhide() {
    if (!hiding || revealing) return;
    // `hiding` stays set during the reveal; UpdateRevealProgress clears both flags at its end.
    revealing = true;
    currentTime = 0;
    SetMaterial(normalMaterial);
    ShowHidden(false);
}

void AssasinBehaviour::Update() {
    if (revealing) {
        UpdateRevealProgress();
    } else if (hiding && currentTime < transformTime) {
        UpdateHideProgress();
    }
}

void AssasinBehaviour::UpdateRevealProgress() {
    // The time is tested before it is advanced: with transformTime 1 and steps of 0.5, the third
    // update ends the reveal.
    if (currentTime >= transformTime) {
        hiding = false;
        revealing = false;
        return;
    }
    currentTime += time().delta;
}

void AssasinBehaviour::UpdateHideProgress() {
    currentTime += time().delta;
    // Rises from 0 to half opacity: with transformTime 2, a currentTime of 0.5 gives 0.125 and 2
    // gives 0.5. The test avoids dividing by zero.
    SetAlpha(transformTime > 0 ? currentTime / transformTime * 0.5f : 0.5f);
}

void AssasinBehaviour::SetMaterial(const std::string& material) {
    if (material.empty() || Enemy()) return;
    for (const Engine::Ref<Engine::Object>& mesh : meshes) {
        if (!mesh) continue;
        for (auto& renderer : mesh->GetAllInChildren<Engine::MeshRenderer>(Engine::Inactive::Include))
            renderer->SetMaterialName(material);
    }
}

void AssasinBehaviour::SetAlpha(float alpha) { alpha_ = alpha; }

void AssasinBehaviour::ShowHidden(bool hidden) {
    if (!Enemy()) return;
    // For the other side the assassin is gone: its body, its shadow and its panel.
    for (const Engine::Ref<Engine::Object>& mesh : meshes) SetActiveIfSet(mesh, !hidden);
    if (auto driver = object().GetInParents<MinionInitBehaviour>(Engine::Inactive::Include)) {
        SetActiveIfSet(driver->shadow, !hidden);
        driver->SetPanelVisible(!hidden);
    }
}

bool AssasinBehaviour::switchStateCheck() {
    // Each call takes off one frame's delta, so it keeps time only when called once a frame. From
    // 0.5 with steps of 0.25, the first call returns false and the second true.
    switchStateDelay -= time().delta;
    return switchStateDelay <= 0;
}

void AssasinBehaviour::OnDisable() {
    SetMaterial(normalMaterial);
    // Must come before `hiding` is cleared, or an enemy put away while hidden would keep its
    // meshes, shadow and panel off at its next use.
    if (hiding) ShowHidden(false);
    currentTime = 0;
    hiding = false;
    revealing = false;
    alpha_ = 1;
}

// ---- carried unit

void ConnectedUnitBehaviour::SetupConnectedUnit(const Database::BinaryEntity& entity) {
    if (isConnectin) return;
    // Set before GetMinion, which may run the callback inside the call; ConnectIt ignores an
    // object when this flag is off.
    isConnectin = true;
    ObjectPooler* pooler = ObjectPooler::instance();
    if (!pooler) return;
    // The callback may also run later, after a load, so it holds a ref and checks that this
    // behaviour still exists.
    pooler->GetMinion(entity, [self = Engine::Ref<ConnectedUnitBehaviour>(*this)](Engine::Object& carried) {
        if (self) self->ConnectIt(carried);
    });
}

void ConnectedUnitBehaviour::ConnectIt(Engine::Object& carried) {
    if (!isConnectin) return;
    connectedTransform = Engine::Ref<Engine::Transform>(carried.transform());
    connectedAnimator = carried.GetInChildren<Engine::Animator>(Engine::Inactive::Include);
    // The carried unit becomes a sibling of its carrier, not a child, so switching the carrier off
    // does not switch it off too.
    carried.SetParent(object().parent(), Engine::Keep::World);
    carried.SetActive(true);
}

void ConnectedUnitBehaviour::Update() {
    if (!connectedTransform) return;
    connectedTransform->SetPosition(transform().position());
    // Copying the local rotation matches the carrier because both hang under the same parent.
    connectedTransform->SetLocalRotation(transform().localRotation());
}

void ConnectedUnitBehaviour::UnsetConnectedUnit() {
    isConnectin = false;
    if (!connectedTransform) return;
    // Deactivating gives the object back to the pool. It has to happen before the release, which
    // clears the transform.
    connectedTransform->object().SetActive(false);
    ReleaseConnectedUnit();
}

// Lets go of the carried unit without deactivating it, so after OnDisable it stays on the field by
// itself; UnsetConnectedUnit is the way to put it away.
void ConnectedUnitBehaviour::ReleaseConnectedUnit() {
    isConnectin = false;
    if (connectedTransform) connectedTransform->object().SetParent(object().parent(), Engine::Keep::World);
    connectedTransform = {};
    connectedAnimator = {};
}

void ConnectedUnitBehaviour::OnDisable() {
    isConnectin = false;
    ReleaseConnectedUnit();
}

}  // namespace Tarvex::Client
