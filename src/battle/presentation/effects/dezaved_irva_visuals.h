#pragma once

#include "client/ui/tarvex_helpers.h"
#include "engine/core/math.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera_shake.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

// Dezaved's bow and Irva's water, driven by the events of their skill clips: the volley, the charge glow, the
// aiming ray and the fast piercing arrow; the shock wave with its camera shake, and the tsunami that runs from Irva
// across the centre of the field.
namespace Tarvex::Client {

class RangeHitEffect;

class DezavedBehaviour : public Engine::Behaviour, public BattleOnlyPart {
public:
    static constexpr float kRayHeight = 2;
    static constexpr float kArrowFlight = 0.5f;
    static void Describe(Engine::Schema<DezavedBehaviour>& s);

    /// The piercing-arrow preview aims the ray at `point` every frame of its drag.
    void RayTo(Engine::Transform& point);
    void RayStop() { ray = false; }
    void ChargeBow(bool) {}
    void Piercing(Engine::Transform& target) { Target = Engine::Ref<Engine::Transform>(target); }

    // The clips' events.
    void ChargeCloud();
    void Fire(int ArrowNumber);
    void ChargeStart();
    void PiercingFinish();
    void CloudSkillFinished() { PiercingFinish(); }
    void PiercingStartRay() { ray = true; }
    void PiercingFire();

    float PiercingArrowSpeed = 100;
    Engine::Ref<Engine::Object> PiercingArrow;
    Engine::Ref<Engine::Object> PiercingCharge;
    Engine::Ref<Engine::Object> RayContainer;
    Engine::Ref<Engine::ParticleSystem> DezavedVolleys;
    Engine::Ref<Engine::Transform> Target;
    Engine::Ref<Engine::Transform> RayPoint;
    bool ray = false;
    bool piercing = false;

protected:
    void Update() override;

private:
    RangeHitEffect* Shot() const;
    void ChargeGlow(bool on);
    Engine::Routine ArrowFlight();
    Engine::RoutineHandle flight_;
};

/// On the piercing effect: hands itself to its hero as the target.
class DezavedPiercing : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<DezavedPiercing>& s) { s.Field("Particles", &DezavedPiercing::Particles); }
    Engine::Ref<Engine::Object> Particles;

protected:
    void OnEnable() override;
};

class IrvaBehaviour : public Engine::Behaviour, public BattleOnlyPart {
public:
    static constexpr float kWaveSeconds = 3;
    static void Describe(Engine::Schema<IrvaBehaviour>& s);

    // The clips' events.
    void ShockWave();
    void ShakeEvent();

    Engine::Ref<Engine::ParticleSystem> Wave;
    bool shakeOn = true;
    Engine::CameraShakeSettings shakeSettings;

protected:
    /// A hero put away during the wave takes it home, so that the next life finds it in place.
    void OnDisable() override;

private:
    Engine::Routine WaveHome();
    void BringWaveHome();
    Engine::Ref<Engine::Object> waveHome_;
};

/// On the tsunami effect: the water runs from Irva straight across the centre of the field.
class IrvaTsunamiBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<IrvaTsunamiBehaviour>& s) {
        s.Field("Particles", &IrvaTsunamiBehaviour::Particles);
    }
    Engine::Ref<Engine::Object> Particles;

protected:
    void OnEnable() override;
};

}  // namespace Tarvex::Client
