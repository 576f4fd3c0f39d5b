/*
 * Turns the clip events of two heroes into moving objects and particles. For Dezaved the events
 * mostly set the flags ray and piercing, and Update carries them out frame by frame until
 * PiercingFire or the ArrowFlight routine clears them. For Irva, ShockWave lets the wave loose
 * from the hero, and either the WaveHome routine or OnDisable brings it back. The two effect-side
 * classes work from the other end: when enabled they read the linked EffectData and find the hero
 * through its source.
 */
#include "battle/presentation/effects/dezaved_irva_visuals.h"

#include "battle/presentation/effects/linked_records.h"
#include "battle/presentation/effects/range_hit_effect.h"
#include "battle/presentation/units/minion_init_behaviour.h"
#include "data/battle/minion_records.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {
namespace {

// Inactive children are included, so the meshes can be switched while their object is off and are
// right when it comes back on.
void SwitchMeshes(Engine::Object& object, bool on) {
    for (auto& mesh : object.GetAllInChildren<Engine::MeshRenderer>(Engine::Inactive::Include)) mesh->SetEnabled(on);
}

}  // namespace

void DezavedBehaviour::Describe(Engine::Schema<DezavedBehaviour>& s) {
    s.Field("PiercingArrowSpeed", &DezavedBehaviour::PiercingArrowSpeed);
    s.Field("PiercingArrow", &DezavedBehaviour::PiercingArrow);
    s.Field("PiercingCharge", &DezavedBehaviour::PiercingCharge);
    s.Field("RayContainer", &DezavedBehaviour::RayContainer);
    s.Field("DezavedVolleys", &DezavedBehaviour::DezavedVolleys);
    s.Operation("ChargeCloud", &DezavedBehaviour::ChargeCloud);
    s.Operation("Fire", &DezavedBehaviour::Fire);
    s.Operation("ChargeStart", &DezavedBehaviour::ChargeStart);
    s.Operation("PiercingFinish", &DezavedBehaviour::PiercingFinish);
    s.Operation("CloudSkillFinished", &DezavedBehaviour::CloudSkillFinished);
    s.Operation("PiercingStartRay", &DezavedBehaviour::PiercingStartRay);
    s.Operation("PiercingFire", &DezavedBehaviour::PiercingFire);
}

// Looked up anew on each call among the parents, inactive ones included. The result is null when
// there is none, so each caller checks it.
RangeHitEffect* DezavedBehaviour::Shot() const {
    return object().GetInParents<RangeHitEffect>(Engine::Inactive::Include).Get();
}

void DezavedBehaviour::RayTo(Engine::Transform& point) {
    RayPoint = Engine::Ref<Engine::Transform>(point);
    ray = true;
}

void DezavedBehaviour::Update() {
    if (ray && RayPoint && RayContainer) {
        const Vec3 at = RayPoint->position();
        // The point's own height is replaced by kRayHeight, so the tilt of the ray does not follow
        // the height of what it aims at.
        RayContainer->transform().LookAt({at.x, kRayHeight, at.z});
    }
    // The flag decides the container's state in each frame. Switching the container elsewhere
    // lasts only until the next update, which is why PiercingFire also clears ray.
    if (RayContainer) RayContainer->SetActive(ray);
    if (piercing && PiercingArrow) {
        Engine::Transform& arrow = PiercingArrow->transform();
        // The arrow flies along its own forward axis. At the default speed of 100 and a flight of
        // 0.5 seconds it covers about 50 units.
        arrow.SetPosition(arrow.position() + arrow.forward() * PiercingArrowSpeed * time().delta);
    }
}

void DezavedBehaviour::ChargeCloud() {
    if (RangeHitEffect* shot = Shot()) shot->Charge(true);
}

void DezavedBehaviour::Fire(int ArrowNumber) {
    RangeHitEffect* shot = Shot();
    if (DezavedVolleys) {
        if (shot && shot->HitStartPosition) DezavedVolleys->transform().SetPosition(shot->HitStartPosition->position());
        DezavedVolleys->Play(true);
    }
    if (!shot) return;
    shot->Charge(false);
    // Number 4 leaves the charge off. After any other number, such as 2, the charge is dropped and
    // started again at once for the next arrow.
    if (ArrowNumber != 4) shot->Charge(true);
}

void DezavedBehaviour::ChargeGlow(bool on) {
    if (!PiercingCharge) return;
    SwitchMeshes(*PiercingCharge, on);
    if (on) {
        TarvexHelpers::TurnParticlesOn(*PiercingCharge);
    } else {
        TarvexHelpers::TurnParticlesOff(*PiercingCharge);
    }
}

void DezavedBehaviour::ChargeStart() {
    // PiercingFire switches the whole object off, so it must be active again before its meshes and
    // particles can show.
    if (PiercingCharge) PiercingCharge->SetActive(true);
    ChargeGlow(true);
}

void DezavedBehaviour::PiercingFinish() { ChargeGlow(false); }

void DezavedBehaviour::PiercingFire() {
    RangeHitEffect* shot = Shot();
    // The arrow is put at the start point before it is shown, because Update moves it on from
    // wherever it stands.
    if (PiercingArrow && shot && shot->HitStartPosition)
        PiercingArrow->transform().SetPosition(shot->HitStartPosition->position());
    if (RayContainer) RayContainer->SetActive(false);
    if (PiercingCharge) {
        PiercingCharge->SetActive(false);
        // This still reaches the meshes of the object just switched off, so a later activation
        // does not show an old glow before ChargeStart asks for it.
        ChargeGlow(false);
    }
    if (PiercingArrow) PiercingArrow->SetActive(true);
    ray = false;
    piercing = true;
    flight_ = StartRoutine(ArrowFlight());
}

Engine::Routine DezavedBehaviour::ArrowFlight() {
    co_await Engine::Seconds(kArrowFlight);
    piercing = false;
    if (PiercingArrow) PiercingArrow->SetActive(false);
}

void DezavedPiercing::OnEnable() {
    const auto* effect = LinkedRecord<Database::EffectData>(object());
    if (!object().Get<EntityProxyBehaviour>()) return;
    Vec3 at = transform().position();
    // The height is set before the record is checked: an object with a proxy but no EffectData is
    // still moved to height 1, though no hero gets it as a target.
    at.y = 1;
    transform().SetPosition(at);
    if (!effect) return;
    const Engine::Ref<Engine::Object> hero = UnitObject(effect->source);
    if (!hero) return;
    if (auto archer = hero->GetInChildren<DezavedBehaviour>(Engine::Inactive::Include)) archer->Piercing(transform());
}

// ---- Irva

void IrvaBehaviour::Describe(Engine::Schema<IrvaBehaviour>& s) {
    s.Field("Wave", &IrvaBehaviour::Wave);
    s.Field("shakeOn", &IrvaBehaviour::shakeOn);
    s.Field("shakeSettings", &IrvaBehaviour::shakeSettings);
    s.Operation("ShockWave", &IrvaBehaviour::ShockWave);
    s.Operation("ShakeEvent", &IrvaBehaviour::ShakeEvent);
}

void IrvaBehaviour::ShockWave() {
    // The hero turns to the centre of the field (the unit's root: the transforms turn it back to its heading).
    auto driver = object().GetInParents<MinionInitBehaviour>(Engine::Inactive::Include);
    Engine::Transform& hero = driver ? driver->transform() : transform();
    const Vec3 at = hero.position();
    // Looking at a point of the hero's own height turns it about the vertical axis only: from (3,
    // 1, 4) it looks at (0, 1, 0) and does not tilt.
    hero.LookAt({0, at.y, 0});
    if (!Wave) return;
    Engine::Object& wave = Wave->object();
    // The home is stored once. A second ShockWave during the 3 seconds finds the wave without a
    // parent, and the stored home must survive that.
    if (!waveHome_ && wave.parent()) waveHome_ = Engine::Ref<Engine::Object>(*wave.parent());
    // Once detached, the wave keeps its course when the hero turns back to its heading.
    wave.SetParent(nullptr, Engine::Keep::World);
    wave.transform().LookAt(Vec3(0));
    wave.SetActive(true);
    Wave->Play(true);
    StartRoutine(WaveHome());
}

Engine::Routine IrvaBehaviour::WaveHome() {
    co_await Engine::Seconds(kWaveSeconds);
    BringWaveHome();
}

// Both the routine and OnDisable come here, in either order. A repeated call only leaves the wave
// inactive under the same parent.
void IrvaBehaviour::BringWaveHome() {
    if (!Wave) return;
    Wave->object().SetActive(false);
    if (waveHome_) Wave->object().SetParent(waveHome_.Get(), Engine::Keep::World);
}

void IrvaBehaviour::OnDisable() { BringWaveHome(); }

void IrvaBehaviour::ShakeEvent() {
    if (shakeOn) Engine::CameraShaker::ShakeMain(runtime(), shakeSettings);
}

void IrvaTsunamiBehaviour::OnEnable() {
    const auto* effect = LinkedRecord<Database::EffectData>(object());
    if (!effect) return;
    const Engine::Ref<Engine::Object> hero = UnitObject(effect->source);
    // Only a source that carries IrvaBehaviour moves the particles; for other units they stay as
    // they are.
    if (!hero || !Particles || !hero->GetInChildren<IrvaBehaviour>(Engine::Inactive::Include)) return;
    const Vec3 at = hero->transform().position();
    Particles->transform().SetPosition(at);
    // The negated position is the mirror point through the origin: from (3, 0, 4) the water faces
    // (-3, 0, -4), and its path crosses the centre.
    Particles->transform().LookAt(-at);
}

}  // namespace Tarvex::Client
