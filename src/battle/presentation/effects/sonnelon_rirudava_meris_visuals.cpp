/*
 * Turns skill events into visible effects in three ways: objects switched on with a timer that
 * switches them off, particle systems started by one clip event and stopped by a later one, and
 * two effects that run themselves from OnEnable and Update. Of those two, the ball takes its
 * timing from linked records, while the sword is a small state machine driven by its own height
 * and the time since its last switch. Handles are tested again inside timer and tween callbacks,
 * because the object may be gone by then.
 */
#include "battle/presentation/effects/sonnelon_rirudava_meris_visuals.h"

#include "battle/presentation/effects/linked_records.h"
#include "data/battle/minion_records.h"
#include "data/database/unit_tables.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {
namespace {

/// Switches the object on now and off after `seconds`, unless a handle says it is gone by then.
void ShowFor(Engine::Behaviour& owner, const Engine::Ref<Engine::Object>& effect, float seconds) {
    if (!effect) return;
    effect->SetActive(true);
    // The lambda keeps its own copy of the handle: `effect` is a reference that may no longer
    // exist when the timer fires.
    owner.Invoke(seconds, [effect] {
        if (effect) effect->SetActive(false);
    });
}

void Hide(const Engine::Ref<Engine::Object>& effect) {
    if (effect) effect->SetActive(false);
}

}  // namespace

// A null object is a no-op, which lets the skill events pass a handle's Get() without testing it
// first. Inactive objects are left out for stopping as well as for playing, so a system that sits
// on a switched-off object keeps whatever state it had.
void PlayEffects(Engine::Object* object, bool play) {
    if (!object) return;
    for (auto& particles : object->GetAllInChildren<Engine::ParticleSystem>(Engine::Inactive::Skip)) {
        if (play) {
            particles->Play(false);
        } else {
            particles->Stop(false);
        }
    }
}

// ---- Sonnelon

void SonnelonBehaviour::Describe(Engine::Schema<SonnelonBehaviour>& s) {
    s.Field("shakeOn", &SonnelonBehaviour::shakeOn);
    s.Field("ShakeSettings", &SonnelonBehaviour::ShakeSettings);
    s.Field("MagmaEffectDuration", &SonnelonBehaviour::MagmaEffectDuration);
    s.Field("AuraEffectDuration", &SonnelonBehaviour::AuraEffectDuration);
    s.Field("MagrmaHeroEffect", &SonnelonBehaviour::MagrmaHeroEffect);
    s.Field("AuraHeroEffect", &SonnelonBehaviour::AuraHeroEffect);
    s.Operation("PlayMagmaEffect", &SonnelonBehaviour::PlayMagmaEffect);
    s.Operation("PlayAuraEffect", &SonnelonBehaviour::PlayAuraEffect);
    s.Operation("ShakeCamera", &SonnelonBehaviour::ShakeCamera);
}

void SonnelonBehaviour::PlayMagmaEffect() { ShowFor(*this, MagrmaHeroEffect, MagmaEffectDuration); }
void SonnelonBehaviour::PlayAuraEffect() { ShowFor(*this, AuraHeroEffect, AuraEffectDuration); }

void SonnelonBehaviour::ShakeCamera() {
    if (shakeOn) Engine::CameraShaker::ShakeMain(runtime(), ShakeSettings);
}

void SonnelonBehaviour::OnDisable() {
    Hide(MagrmaHeroEffect);
    Hide(AuraHeroEffect);
}

void SonnelonAnimationsEffects::Describe(Engine::Schema<SonnelonAnimationsEffects>& s) {
    s.Field("staffEnchantFX", &SonnelonAnimationsEffects::staffEnchantFX);
    s.Field("strikeFX", &SonnelonAnimationsEffects::strikeFX);
    s.Field("underFX", &SonnelonAnimationsEffects::underFX);
    s.Field("underCoverFX", &SonnelonAnimationsEffects::underCoverFX);
    s.Field("coverFinishFX", &SonnelonAnimationsEffects::coverFinishFX);
    s.Operation("Skill1TriggerInit", &SonnelonAnimationsEffects::Skill1TriggerInit);
    s.Operation("Skill1TriggerStrike", &SonnelonAnimationsEffects::Skill1TriggerStrike);
    s.Operation("Skill2TriggerInit", &SonnelonAnimationsEffects::Skill2TriggerInit);
    s.Operation("Skill2TriggerStrike", &SonnelonAnimationsEffects::Skill2TriggerStrike);
}

// Ends the underCoverFX that Skill1TriggerInit started and hands over to coverFinishFX. Nothing in
// this class stops coverFinishFX, so it has to run out by itself.
void SonnelonAnimationsEffects::Skill1TriggerStrike() {
    PlayEffects(underCoverFX.Get(), false);
    PlayEffects(coverFinishFX.Get(), true);
}

void SonnelonAnimationsEffects::Skill2TriggerInit() {
    PlayEffects(staffEnchantFX.Get(), true);
    PlayEffects(underFX.Get(), true);
}

// Closes both effects opened by Skill2TriggerInit. strikeFX has no stopping counterpart here, so
// it should be an effect that ends on its own.
void SonnelonAnimationsEffects::Skill2TriggerStrike() {
    PlayEffects(staffEnchantFX.Get(), false);
    PlayEffects(strikeFX.Get(), true);
    PlayEffects(underFX.Get(), false);
}

void SonnelonBallBehaviour::OnEnable() {
    pss = object().GetAllInChildren<Engine::ParticleSystem>(Engine::Inactive::Skip);
    timer = 0;
    // Update switches the ball off once the effect completes, so a reused effect has to switch it
    // on again here.
    if (mainBall) mainBall->SetActive(true);
    // Both records are needed: the effect record names the source unit, and the entity record
    // gives the key for the delay. If either is missing, the ball is left where it is and no fall
    // starts.
    const auto* repl = LinkedRecord<Database::EntityDatabase>(object());
    const auto* effect = LinkedRecord<Database::EffectData>(object());
    if (!repl || !effect) return;
    const Engine::Ref<Engine::Object> source = UnitObject(effect->source);
    if (!source) return;
    hero = Engine::Ref<Engine::Transform>(source->transform());
    const Database::BinaryEffect* record = Database::Effects::Instance().Find(repl->db);
    if (!record || !container) return;
    // The height is an absolute world y of 12, not an offset from the hero's own y; only x and z
    // come from the hero.
    const Vec3 above = hero->position();
    container->SetPosition({above.x, kDropHeight, above.z});
    // Earlier tweens on the container are ended before the new one is created. Placed after
    // MoveLocal, these calls would hit the new fall too.
    Engine::Tween::CompleteOf(*container);
    Engine::Tween::KillOf(*container);
    // The target is the container's local origin, so the ball lands wherever its parent stands. A
    // delay of 700 ms gives 0.7 + 0.3 = 1 second of fall. InQuart follows the fourth power of
    // time: halfway through, the ball has covered just 1/16 of the way, and nearly all the speed
    // comes at the end.
    Engine::Tween::MoveLocal(*container, Vec3(0), FallSeconds(record->delay))
        .Ease(Engine::Ease::InQuart)
        .OnComplete([ball = container] {
            // The bounce ends at the same local origin where the fall ended, so it does not shift
            // the ball off its point.
            if (ball) Engine::Tween::JumpLocal(*ball, Vec3(0), 1, 2, 1);
        });
}

void SonnelonBallBehaviour::Update() {
    const auto* effect = LinkedRecord<Database::EffectData>(object());
    // The comparison relies on the order of the EffectState values: Complete and everything after
    // it counts as over. A state added to the enum has to be placed with that in mind.
    if (!effect || effect->state < Database::EffectState::Complete) return;
    if (mainBall) mainBall->SetActive(false);
    for (const Engine::Ref<Engine::ParticleSystem>& particles : pss) {
        // This branch runs again on each Update after completion, and the IsPlaying test keeps
        // Stop from being repeated on systems that have already stopped.
        if (particles && particles->IsPlaying()) particles->Stop(true);
    }
}

// ---- Rirudava

void RirudavaBehaviour::Describe(Engine::Schema<RirudavaBehaviour>& s) {
    s.Field("HealEffectDuration", &RirudavaBehaviour::HealEffectDuration);
    s.Field("HealEffectSwordPart", &RirudavaBehaviour::HealEffectSwordPart);
    s.Field("HealEffectHeroPart", &RirudavaBehaviour::HealEffectHeroPart);
    s.Operation("PlayHealEffect", &RirudavaBehaviour::PlayHealEffect);
}

void RirudavaBehaviour::PlayHealEffect() {
    // The glow starts on the hero and spreads to the sword; it leaves the sword first.
    if (HealEffectHeroPart) HealEffectHeroPart->SetActive(true);
    if (HealEffectSwordPart) HealEffectSwordPart->SetActive(true);
    // One timer serves both parts, so they go off in the same callback. It captures the two
    // handles rather than the behaviour, and Hide tests each one when the timer fires.
    Invoke(HealEffectDuration, [sword = HealEffectSwordPart, hero = HealEffectHeroPart] {
        Hide(sword);
        Hide(hero);
    });
}

// Covers a hero that is disabled before the heal timer has run, which would otherwise come back
// with the glow still on.
void RirudavaBehaviour::OnDisable() {
    Hide(HealEffectSwordPart);
    Hide(HealEffectHeroPart);
}

void JusticeSwordBehavior::Describe(Engine::Schema<JusticeSwordBehavior>& s) {
    s.Field("shakeOn", &JusticeSwordBehavior::shakeOn);
    s.Field("ShakeSettings", &JusticeSwordBehavior::ShakeSettings);
    s.Field("rirudavaSword", &JusticeSwordBehavior::rirudavaSword);
    s.Field("waitBeforeGround", &JusticeSwordBehavior::waitBeforeGround);
    s.Field("waitSwordTime", &JusticeSwordBehavior::waitSwordTime);
    s.Field("swordSpeed", &JusticeSwordBehavior::swordSpeed);
    s.Field("bottomYPoint", &JusticeSwordBehavior::bottomYPoint);
    s.Field("intensity", &JusticeSwordBehavior::intensity);
    s.Operation("ShakeCamera", &JusticeSwordBehavior::ShakeCamera);
}

// A wait of 0 switches unconditionally, even into the current state, and restarts stateTime. Any
// other wait is measured from the last switch, and the target must also differ from previousState,
// the state held before the current one. With a wait of 2, calls made each frame are refused
// without effect until stateTime reaches 2.
void JusticeSwordBehavior::SwitchState(SwordStates state, float waitTime) {
    if (!(waitTime == 0 || (waitTime <= stateTime && state != previousState))) return;
    previousState = swordState;
    swordState = state;
    stateTime = 0;
}

void JusticeSwordBehavior::ShakeCamera() {
    if (shakeOn) Engine::CameraShaker::ShakeMain(runtime(), ShakeSettings);
}

void JusticeSwordBehavior::OnEnable() {
    // The resting place is read at each enable, and the Invisible state puts the sword back there
    // after its fall.
    if (rirudavaSword) startPosition = rirudavaSword->localPosition();
    stateTime = 0;
    previousState = swordState;
    swordState = SwordStates::Invisible;
    canFall = true;
}

void JusticeSwordBehavior::Update() {
    if (!rirudavaSword) return;
    // canFall limits this to one drop per enable: landing clears it, and OnEnable alone sets it
    // again. The sword is shown at its start position for one Update first, because canMove is set
    // further down, after the Fall test has been passed.
    if (swordState == SwordStates::Invisible && canFall && stateTime >= waitBeforeGround)
        SwitchState(SwordStates::Spawn, 0);
    // This repeats on each falling frame, so stateTime keeps returning to 0 and previousState soon
    // becomes Fall as well.
    if (canMove && rirudavaSword->localPosition().y >= bottomYPoint) SwitchState(SwordStates::Fall, 0);
    // Tested after the Fall switch, so that a sword exactly at bottomYPoint, which satisfies both
    // conditions, ends up Grounded and does not move again.
    if (rirudavaSword->localPosition().y <= bottomYPoint) {
        if (previousState != SwordStates::Grounded) {
            SwitchState(SwordStates::Grounded, 0);
            ShakeCamera();
            // Touching the ground ends the fall for this enable, even when the sword vanishes at once.
            canMove = false;
            canFall = false;
        }
        // Asked on each frame at the ground. With waitSwordTime 0 it passes in the same Update as
        // the landing, and the switch below then puts the sword away at once.
        SwitchState(SwordStates::Invisible, waitSwordTime);
    }
    switch (swordState) {
        case SwordStates::Spawn:
            rirudavaSword->object().SetActive(true);
            canMove = true;
            break;
        case SwordStates::Fall:
            // swordSpeed is a distance per Update, not per second, and the direction is the
            // sword's own up axis, which must point at the ground. The height is not clamped: with
            // a bottom of 0 and a speed of 0.3, a sword at 0.2 can come to rest at -0.1.
            rirudavaSword->SetPosition(rirudavaSword->position() + rirudavaSword->up() * swordSpeed);
            break;
        case SwordStates::Grounded:
            canMove = false;
            canFall = false;
            break;
        case SwordStates::Invisible:
            rirudavaSword->SetLocalPosition(startPosition);
            rirudavaSword->object().SetActive(false);
            break;
    }
    // Added after the checks, so the first Update after an enable sees 0 and a waitBeforeGround of
    // 0 spawns the sword immediately.
    stateTime += time().delta;
}

// ---- Meris

void MerisSkillViewBehaviour::Describe(Engine::Schema<MerisSkillViewBehaviour>& s) {
    s.Field("Skill1InitFX", &MerisSkillViewBehaviour::Skill1InitFX);
    s.Field("Skill2InitFX", &MerisSkillViewBehaviour::Skill2InitFX);
    s.Field("strikeFX", &MerisSkillViewBehaviour::strikeFX);
    s.Field("underFX", &MerisSkillViewBehaviour::underFX);
    s.Operation("Skill1TriggerInit", &MerisSkillViewBehaviour::Skill1TriggerInit);
    s.Operation("Skill1TriggerStrike", &MerisSkillViewBehaviour::Skill1TriggerStrike);
    s.Operation("PlaySecondSkillVFX", &MerisSkillViewBehaviour::PlaySecondSkillVFX);
    s.Operation("StopSecondSkillVFX", &MerisSkillViewBehaviour::StopSecondSkillVFX);
}

// Works on systems listed one by one instead of searching below an object as PlayEffects does, so
// inactive ones are called too. Empty entries in the list are skipped.
void MerisSkillViewBehaviour::PlaySecondSkillVFX() {
    for (auto& particles : Skill2InitFX) {
        if (particles) particles->Play(true);
    }
}

void MerisSkillViewBehaviour::StopSecondSkillVFX() {
    for (auto& particles : Skill2InitFX) {
        if (particles) particles->Stop(true);
    }
}

}  // namespace Tarvex::Client
