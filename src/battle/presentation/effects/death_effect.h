#pragma once

#include <string>

#include "battle/presentation/units/unit_links.h"
#include "client/audio/unit_sounds.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

// A unit's death and the return of its object to the pool.
//
// `Die` deletes the health panel, then (after the death clip, when the unit has one) shows the death effect and
// hides the body. The death effect object must be the direct parent of the particle object that carries
// ParticleSystemCallback: when those particles stop, the callback returns the unit to the pool and switches its
// own parent, the death effect, off again.
namespace Tarvex::Client {

class DeathEffect : public Engine::Behaviour, public UnitDeath {
public:
    static void Describe(Engine::Schema<DeathEffect>& s) {
        s.Field("Effect", &DeathEffect::Effect);
        s.Field("DeathEffectSpawnPoint", &DeathEffect::DeathEffectSpawnPoint);
        s.Field("_playDeathAnimation", &DeathEffect::_playDeathAnimation);
        s.Field("addDeathEffect", &DeathEffect::addDeathEffect);
        s.Field("soundManager", &DeathEffect::soundManager);
        s.Operation("DoAddDeathEffect", &DeathEffect::DoAddDeathEffect);
    }

    bool PlayDeathAnimation() const override { return _playDeathAnimation; }
    void Die() override;
    /// Shows the extra pooled death effect, when the template names one.
    void DoAddDeathEffect();

    Engine::Ref<Engine::Object> Effect;
    Engine::Ref<Engine::Transform> DeathEffectSpawnPoint;
    bool _playDeathAnimation = false;
    std::string addDeathEffect;
    Engine::Ref<MinionSoundManager> soundManager;

private:
    Engine::Routine DieAfterClip();
    void MakeDeath();
};

/// On the particle object inside the death effect: its particles' end gives the unit back to the pool.
class ParticleSystemCallback : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ParticleSystemCallback>& s) {
        s.Operation("OnParticleSystemStopped", &ParticleSystemCallback::OnParticleSystemStopped);
    }
    void OnParticleSystemStopped();

protected:
    void Awake() override;
};

}  // namespace Tarvex::Client
