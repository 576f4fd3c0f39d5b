/*
 * Shows a unit's own strikes and the damage it takes. HitStart reads the unit's replicated state
 * through the proxy found among its parents, and shows the flash only if the unit is alive and in
 * a striking state. Timed callbacks put the flash objects away, and disabling the behaviour does
 * so early. Punch works apart from that: it replays the hit particles, puts on the damage
 * materials and starts a scale punch whose completion brings the default materials back.
 * References that were not authored are skipped.
 */
#include "battle/presentation/effects/hit_effects.h"

#include "battle/presentation/field/entity_proxy_behaviour.h"
#include "battle/presentation/sync/battle_buckets_system.h"
#include "battle/presentation/units/minion_init_behaviour.h"
#include "battle/presentation/units/minion_materials_behaviour.h"
#include "battle/presentation/units/unit_links.h"
#include "client/app/client_world.h"
#include "data/battle/minion_records.h"
#include "engine/ecs/world.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

namespace Tarvex::Client {

using Database::MinionData;
using Database::MinionState;

namespace {

/// States in which a clip's strike shows no flash: the unit is not striking.
bool IsCalm(MinionState state) {
    // Any state not named here counts as striking, so a new state shows the flash unless it is
    // added.
    return state == MinionState::Idle || state == MinionState::Move || state == MinionState::Paralize;
}

}  // namespace

// ---- the melee flash ----

void SimpleHitEffect::Describe(Engine::Schema<SimpleHitEffect>& s) {
    s.Field("shake", &SimpleHitEffect::shake);
    s.Field("ShakeSettings", &SimpleHitEffect::ShakeSettings);
    s.Field("Effect", &SimpleHitEffect::Effect);
    s.Field("AdditionalEffect", &SimpleHitEffect::AdditionalEffect);
    s.Field("HitEffectObject", &SimpleHitEffect::HitEffectObject);
    s.Field("effectDuration", &SimpleHitEffect::effectDuration);
    s.Field("shouldSetEffectOnTarget", &SimpleHitEffect::shouldSetEffectOnTarget);
    // Clips reach the method through this string, so it has to match the event name they carry.
    s.Operation("HitStart", &SimpleHitEffect::HitStart);
}

void SimpleHitEffect::HitStart() {
    // Effect gates the whole event: without it neither the second flash nor the camera shake
    // plays.
    if (!Effect) return;
    ClientWorld* world = ClientWorld::Instance();
    // The clips call this on the model, below the unit's root, which names the entity.
    auto proxy = object().GetInParents<EntityProxyBehaviour>(Engine::Inactive::Include);
    // The liveness check comes before the record lookup, so an event that arrives after the entity
    // is gone ends here.
    if (!world || !proxy || !world->IsAlive(proxy->Entity)) return;
    const MinionData* minion = world->Find<MinionData>(proxy->Entity);
    if (!minion || IsCalm(minion->state)) return;

    Effect->SetActive(true);
    if (shouldSetEffectOnTarget) {
        // The target is a replication index, resolved through the buckets to an entity and then to
        // its scene object. If a link is missing, the flash still plays at the position it already
        // has.
        auto* buckets = world->GetExistingSystem<BattleBucketsSystem>();
        const MinionClientBucket* target = buckets ? buckets->Minions().Find(minion->atarget) : nullptr;
        const SceneTransform* bound =
            target && world->IsAlive(target->entity) ? world->Find<SceneTransform>(target->entity) : nullptr;
        if (bound && bound->object) {
            const Vec3 at = bound->object->transform().position();
            // Only x and z come from the target: one at (3, 2, -1) gets the flash at (3, 0.5, -1).
            Effect->transform().SetPosition({at.x, kTargetFlashHeight, at.z});
        }
    }
    // The callback captures its own reference instead of reading the member later, and tests it
    // because the object may be gone by then.
    Engine::Ref<Engine::Object> flash = Effect;
    Invoke(effectDuration, [flash] {
        if (flash) flash->SetActive(false);
    });
    if (AdditionalEffect) {
        AdditionalEffect->SetActive(true);
        Engine::Ref<Engine::Object> second = AdditionalEffect;
        Invoke(kAdditionalSeconds, [second] {
            if (second) second->SetActive(false);
        });
    }
    if (shake) Engine::CameraShaker::ShakeMain(runtime(), ShakeSettings);
}

void SimpleHitEffect::OnDisable() {
    if (Effect) Effect->SetActive(false);
    if (AdditionalEffect) AdditionalEffect->SetActive(false);
}

// ---- damage feedback ----

void DamageEffect::Describe(Engine::Schema<DamageEffect>& s) {
    s.Field("shouldBump", &DamageEffect::shouldBump);
    s.Field("DefaultDamagePoint", &DamageEffect::DefaultDamagePoint);
    s.Field("CustomDamagePoint", &DamageEffect::CustomDamagePoint);
    s.Field("DefaultEffect", &DamageEffect::DefaultEffect);
    s.Field("PunchPower", &DamageEffect::PunchPower);
    s.Field("PunchEase", &DamageEffect::PunchEase);
    s.Field("PunchDuration", &DamageEffect::PunchDuration);
    s.Operation("Punch", &DamageEffect::Punch);
}

void DamageEffect::OnEnable() {
    if (DefaultEffect) DefaultEffect->SetActive(false);
    // Without a side panel, isEnemy keeps its value, for example the one given by SetHeroEnemy.
    if (auto panel = object().GetInChildren<UnitSidePanel>(Engine::Inactive::Include)) isEnemy = panel->IsEnemy();
}

void DamageEffect::Start() {
    minionMaterialsBehaviour_ = object().Get<MinionMaterialsBehaviour>();
    minionInitBehaviour_ = object().Get<MinionInitBehaviour>();
}

// Falls back from the custom point to the default one and then to the unit's own transform, so the
// result is never null and callers use it unchecked.
Engine::Transform* DamageEffect::GetDamagePoint() const {
    if (CustomDamagePoint) return CustomDamagePoint.Get();
    if (DefaultDamagePoint) return DefaultDamagePoint.Get();
    return &transform();
}

void DamageEffect::PlayDamageEffect() {
    if (!DefaultEffect) return;
    // Moved before it is switched on, so it does not appear at the previous hit's position.
    DefaultEffect->transform().SetPosition(GetDamagePoint()->position());
    DefaultEffect->SetActive(true);
    if (auto particles = DefaultEffect->Get<Engine::ParticleSystem>()) particles->Play();
}

void DamageEffect::Punch() {
    if (!shouldBump) return;
    // Switched off first, so that PlayDamageEffect really switches it on again even when the last
    // hit's effect is still showing.
    if (DefaultEffect) DefaultEffect->SetActive(false);
    PlayDamageEffect();
    // Covers a punch that comes before Start has filled these references.
    if (!minionMaterialsBehaviour_) minionMaterialsBehaviour_ = object().Get<MinionMaterialsBehaviour>();
    if (!minionInitBehaviour_) minionInitBehaviour_ = object().Get<MinionInitBehaviour>();
    if (minionMaterialsBehaviour_) {
        // The side held by the init behaviour wins; the local flag serves only units without one.
        minionMaterialsBehaviour_->SetDamageMaterials(minionInitBehaviour_ ? minionInitBehaviour_->isEnemy : isEnemy);
    }
    Engine::Tween::CompleteOf(transform());
    Engine::Ref<MinionMaterialsBehaviour> materials = minionMaterialsBehaviour_;
    Engine::Tween::PunchScale(transform(), PunchPower, PunchDuration, 1, 0).Ease(PunchEase).OnComplete([materials] {
        if (materials) materials->SetDefaultMaterials();
    });
}

}  // namespace Tarvex::Client
