/*
 * Takes a unit from its death to the return of its object to the pool. Die reaches MakeDeath
 * directly or through the DieAfterClip routine, and MakeDeath shows the effect and hides the body.
 * Nothing here waits for the effect: the signal that its particles have stopped, which
 * ParticleSystemCallback subscribes to in Awake, finishes the work.
 */
#include "battle/presentation/effects/death_effect.h"

#include "battle/presentation/units/minion_init_behaviour.h"
#include "battle/presentation/units/minion_state_systems.h"
#include "battle/presentation/units/object_pools.h"
#include "client/ui/tarvex_helpers.h"
#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {

void DeathEffect::Die() {
    if (auto panel = object().GetInChildren<UnitHealthPanel>(Engine::Inactive::Include)) panel->Delete();
    if (!_playDeathAnimation) {
        MakeDeath();
        return;
    }
    StartRoutine(DieAfterClip());
}

Engine::Routine DeathEffect::DieAfterClip() {
    float length = 0;
    if (auto animator = object().GetInChildren<Engine::Animator>(Engine::Inactive::Include)) {
        MyExtensionAnimator::ResetBools(*animator, "");
        length = animator->currentStateLength();
    }
    // Without an animator the length stays 0, and the death still goes on to MakeDeath through
    // this same wait.
    co_await Engine::Seconds(length);
    MakeDeath();
}

void DeathEffect::MakeDeath() {
    if (Effect) {
        // The effect is moved before it is switched on, so it does not appear where it last stood.
        // With no spawn point it stands at the world origin.
        Effect->transform().SetPosition(DeathEffectSpawnPoint ? DeathEffectSpawnPoint->position() : Vec3(0));
        Effect->SetActive(true);
    }
    auto driver = object().Get<MinionInitBehaviour>();
    if (!driver) return;
    driver->DoMinionInvisible();
    if (InitBehaviour* custom = driver->customInit()) custom->DoMinionInvisible();
}

void DeathEffect::DoAddDeathEffect() {
    if (addDeathEffect.empty()) return;
    ObjectPooler* pooler = ObjectPooler::instance();
    Engine::Object* effect = pooler ? pooler->GetEffect(addDeathEffect) : nullptr;
    if (!effect) return;
    effect->transform().SetPosition(transform().position());
    effect->SetActive(true);
    TarvexHelpers::TurnParticlesOn(*effect);
}

void ParticleSystemCallback::Awake() {
    if (auto particles = object().Get<Engine::ParticleSystem>()) {
        Listen(particles->Stopped, [this] { OnParticleSystemStopped(); });
    }
}

void ParticleSystemCallback::OnParticleSystemStopped() {
    auto death = object().GetInParents<DeathEffect>(Engine::Inactive::Include);
    if (!death) return;
    Engine::Object& unit = death->object();
    if (ObjectPooler* pooler = ObjectPooler::instance()) pooler->MinionBack(unit);
    unit.SetActive(false);
    // MakeDeath only switches the effect on, so it has to be off again before the unit's next life
    // for that switch to start it anew.
    if (Engine::Object* parent = object().parent()) parent->SetActive(false);
}

}  // namespace Tarvex::Client
