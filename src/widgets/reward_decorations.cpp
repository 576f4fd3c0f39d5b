/*
 * Animates reward icons, glows and point counters. Some behaviours step a transform in Update by a
 * fraction per frame, while the glow and the ready punch start endless tweens in OnEnable and keep
 * the handles for OnDisable to kill. The points counter derives its number from the time since it
 * was enabled and pulses its text through hitProgress.
 */
#include "widgets/reward_decorations.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "widgets/picture.h"

namespace Tarvex::Client {

namespace {
/// The upright return of a spun icon: the fraction of the way a frame is its speed over this.
constexpr float kUprightDivisor = 500;
constexpr float kGlowPunch = 0.1f;
constexpr float kGlowPunchSeconds = 3;
constexpr float kGlowTurnSeconds = 3.4f;
constexpr int kPunchVibrato = 10;
}  // namespace

// ---- RewardParticlesTargetBehaviour ----

void RewardParticlesTargetBehaviour::Describe(Engine::Schema<RewardParticlesTargetBehaviour>& s) {
    // The state listed here must match the name that Appear plays.
    s.Field("IconAnimator", &RewardParticlesTargetBehaviour::IconAnimator,
            Engine::UsesAnimator({.states = {"ParticlesComes"}}));
    s.Field("AppearParticles", &RewardParticlesTargetBehaviour::AppearParticles);
    s.Operation("Appear", &RewardParticlesTargetBehaviour::Appear);
}

void RewardParticlesTargetBehaviour::Appear() {
    if (IconAnimator) IconAnimator->Play("ParticlesComes");
    // A burst still playing is left to run, so particles arriving close together do not restart
    // it.
    if (AppearParticles && !AppearParticles->IsPlaying()) AppearParticles->Play();
}

// ---- RewardParticleRotationBehaviour ----

void RewardParticleRotationBehaviour::Describe(Engine::Schema<RewardParticleRotationBehaviour>& s) {
    s.Field("minRotationSpeed", &RewardParticleRotationBehaviour::minRotationSpeed);
    s.Field("maxRotationSpeed", &RewardParticleRotationBehaviour::maxRotationSpeed);
    s.Field("ParticleSystem", &RewardParticleRotationBehaviour::ParticleSystem);
    s.Field("rotationAxis", &RewardParticleRotationBehaviour::rotationAxis);
    s.Field("rect", &RewardParticleRotationBehaviour::rect);
    s.Field("RotationTimer", &RewardParticleRotationBehaviour::RotationTimer);
}

void RewardParticleRotationBehaviour::Start() {
    rotationSpeed =
        static_cast<float>(random_.Range(static_cast<int>(minRotationSpeed), static_cast<int>(maxRotationSpeed)));
}

// The timer counts down in seconds, but the turn is per frame: a speed of 10 turns the icon by 10
// degrees each frame. With a particle system set, the speed goes to its sheet cycles and the
// transform stays untouched.
void RewardParticleRotationBehaviour::Update() {
    Engine::Transform& turned = rect ? *rect : transform();
    const Vec3 axis = rotationAxis == RotationAxis::Up      ? Engine::kUp
                      : rotationAxis == RotationAxis::Right ? Engine::kRight
                                                            : Engine::kForward;
    if (RotationTimer > 0) {
        RotationTimer -= time().delta;
        if (ParticleSystem) {
            ParticleSystem->sheetCycles = rotationSpeed;
        } else {
            turned.SetLocalRotation(turned.localRotation() * glm::angleAxis(glm::radians(-rotationSpeed), axis));
        }
        return;
    }
    // No turn was applied in this mode, so there is none to ease back.
    if (ParticleSystem) return;
    // A speed of 25 covers 25 / 500 = 0.05 of the remaining turn each frame, so faster icons also
    // straighten faster.
    turned.SetLocalRotation(
        glm::slerp(turned.localRotation(), Engine::kNoRotation, Engine::Clamp01(rotationSpeed / kUprightDivisor)));
}

// ---- RectPositionToBehaviour ----

void RectPositionToBehaviour::Describe(Engine::Schema<RectPositionToBehaviour>& s) {
    s.Field("TargetPosition", &RectPositionToBehaviour::TargetPosition);
    s.Field("LerpSpeed", &RectPositionToBehaviour::LerpSpeed);
    s.Field("rect", &RectPositionToBehaviour::rect);
}

void RectPositionToBehaviour::Update() {
    Engine::RectTransform* placed = (rect ? *rect : transform()).rect();
    if (!placed) return;
    // With a LerpSpeed of 0.15, a distance of 100 shrinks by 15 in the first frame and 12.75 in
    // the next. The clamp is needed because the field can be set without SetLerpSpeed; a factor
    // above 1 would overshoot.
    placed->anchoredPosition += (TargetPosition - placed->anchoredPosition) * Engine::Clamp01(LerpSpeed);
}

// ---- RectScaleToBehaviour ----

void RectScaleToBehaviour::Describe(Engine::Schema<RectScaleToBehaviour>& s) {
    s.Field("ScaleMultiplier", &RectScaleToBehaviour::ScaleMultiplier);
    s.Field("LerpSpeed", &RectScaleToBehaviour::LerpSpeed);
    s.Field("rect", &RectScaleToBehaviour::rect);
}

void RectScaleToBehaviour::Start() {
    const Vec3 scale = Target().localScale();
    StartScale = {scale.x, scale.y};
    started_ = true;
}

void RectScaleToBehaviour::Update() {
    // Until Start has read the real scale, StartScale is the default 1 and would pull the
    // rectangle to a wrong size.
    if (!started_) return;
    // CurrentScale holds the goal, not the scale on screen: a start of 2 with a multiplier of 1.5
    // aims at 3.
    CurrentScale = StartScale * ScaleMultiplier;
    const Vec3 scale = Target().localScale();
    const Vec2 eased = Vec2(scale.x, scale.y) + (CurrentScale - Vec2(scale.x, scale.y)) * Engine::Clamp01(LerpSpeed);
    // The depth scale stays: a flat zero would leave the rectangle without a depth to draw in.
    Target().SetLocalScale({eased.x, eased.y, scale.z});
}

// ScaleMultiplier is kept, so unless it is 1 the next Update eases away from the start scale
// again.
void RectScaleToBehaviour::Reset() {
    const Vec3 scale = Target().localScale();
    Target().SetLocalScale({StartScale.x, StartScale.y, scale.z});
    Engine::Log::Info("reset");
}

// ---- RewardGlowRotateTween ----

void RewardGlowRotateTween::OnEnable() {
    punchTween = Engine::Tween::PunchScale(transform(), Vec3(kGlowPunch), kGlowPunchSeconds, 2, 1)
                     .Ease(Engine::Ease::Linear)
                     .Loops(-1, Engine::LoopType::Incremental);
    // A full turn ends at the angle it began with, so at linear speed the loops join without a
    // visible seam.
    rotateTween = Engine::Tween::RotateLocal(transform(), {0, 0, 360}, kGlowTurnSeconds, Engine::RotateMode::Beyond360)
                      .Ease(Engine::Ease::Linear)
                      .Loops(-1, Engine::LoopType::Incremental);
}

void RewardGlowRotateTween::OnDisable() {
    // Both tweens loop without end, so they have to be stopped by hand.
    punchTween.Kill();
    rotateTween.Kill();
}

// ---- RewardReadyPunchBehaviour ----

void RewardReadyPunchBehaviour::Describe(Engine::Schema<RewardReadyPunchBehaviour>& s) {
    s.Field("PunchPower", &RewardReadyPunchBehaviour::PunchPower);
    s.Field("PunchDuration", &RewardReadyPunchBehaviour::PunchDuration);
    s.Field("PunchPeriod", &RewardReadyPunchBehaviour::PunchPeriod);
    s.Field("PunchEase", &RewardReadyPunchBehaviour::PunchEase);
}

void RewardReadyPunchBehaviour::OnEnable() {
    // One round is the punch plus the pause, 0.4 + 1.2 = 1.6 seconds with the default fields.
    Engine::Sequence punch(runtime());
    punch.Append(Engine::Tween::PunchScale(transform(), PunchPower, PunchDuration, kPunchVibrato, 1).Ease(PunchEase));
    punch.AppendInterval(PunchPeriod);
    punch.Loops(-1);
    sequence = punch;
}

void RewardReadyPunchBehaviour::OnDisable() {
    sequence.Kill();
    // The kill can land in the middle of a punch, so the scale is put back. The resting scale is
    // taken to be 1.
    transform().SetLocalScale(Vec3(1));
}

// ---- RewardPointsViewBehaviour ----

void RewardPointsViewBehaviour::Describe(Engine::Schema<RewardPointsViewBehaviour>& s) {
    s.Field("value", &RewardPointsViewBehaviour::value);
    s.Field("speedValuables", &RewardPointsViewBehaviour::speedValuables);
    s.Field("valueText", &RewardPointsViewBehaviour::valueText);
    s.Field("hitEffectTime", &RewardPointsViewBehaviour::hitEffectTime);
    s.Field("hitEffectAmplitude", &RewardPointsViewBehaviour::hitEffectAmplitude);
    s.Operation("DoTakeDamageEffect", &RewardPointsViewBehaviour::DoTakeDamageEffect);
}

void RewardPointsViewBehaviour::OnEnable() {
    done = false;
    startTime_ = time().time;
    currentValuable = {};
    // The first entry is the starting choice even if its threshold lies above the total, so it
    // should carry the lowest one. An empty list leaves the struct's defaults.
    if (!speedValuables.empty()) {
        const Vec3 first = speedValuables.front();
        currentValuable = {first.x, Engine::Truncate<int32_t>(first.y), Engine::Truncate<int32_t>(first.z)};
    }
    for (const Vec3& entry : speedValuables) {
        const int32_t availableOn = Engine::Truncate<int32_t>(entry.y);
        // Picks the highest threshold strictly below the total: with thresholds 0, 100 and 500, a
        // total of 125 takes the entry for 100, and so does a total of 500.
        if (availableOn < value && availableOn > currentValuable.availableOn) {
            currentValuable = {entry.x, availableOn, Engine::Truncate<int32_t>(entry.z)};
        }
    }
    if (valueText) valueText->SetText("0");
}

void RewardPointsViewBehaviour::Update() {
    if (valueText) {
        float scale = 1;
        // A hitProgress of 1 means at rest. The absolute sine gives two swells per pulse: with an
        // amplitude of 0.3 the scale peaks at 1.3 at progress 0.25 and 0.75 and is back to 1 at
        // 0.5. The curve is symmetric, so DoTakeDamageEffect can flip the progress mid-pulse
        // without a jump in scale.
        if (hitProgress < 1) {
            hitProgress = std::min(1.f, hitProgress + Engine::Ratio(time().delta, hitEffectTime));
            if (hitProgress < 1) scale = 1 + std::abs(std::sin(2 * Engine::kPi * hitProgress)) * hitEffectAmplitude;
        }
        valueText->transform().SetLocalScale(Vec3(scale));
    }
    // Placed after the pulse code so that a last pulse can finish once counting has ended.
    if (done) return;
    int32_t shown = Engine::Truncate<int32_t>((time().time - startTime_) * currentValuable.speed);
    // The cap makes the last text the exact total however long the final frame was.
    if (shown >= value) {
        shown = value;
        done = true;
    }
    if (valueText) valueText->SetText(std::to_string(shown));
    // With a valueNumber of 10, a pulse needs a rise of at least 11 since the last one. A long
    // frame that skips several steps still gives one pulse.
    if (shown - lastValueableNumber > currentValuable.valueNumber) {
        lastValueableNumber = shown;
        DoTakeDamageEffect();
    }
    // Raised after the final text is written; the early return on done keeps it to once per
    // enable.
    if (done) doneEvent.Invoke();
}

// ---- SimpleRewardItem ----

void SimpleRewardItem::Describe(Engine::Schema<SimpleRewardItem>& s) {
    s.Field("image", &SimpleRewardItem::image);
    s.Field("text", &SimpleRewardItem::text);
    s.Field("sprites", &SimpleRewardItem::sprites);
}

void SimpleRewardItem::ResetData(int32_t newId, int32_t newCount) {
    id = newId;
    count = newCount;
    // A negative id turns into a huge index and throws as well. The id and count are stored before
    // the check, and without an image the id is not checked.
    if (image) ShowPicture(*image, sprites.at(static_cast<size_t>(id)));
    if (text) text->SetText("+" + std::to_string(count));
}

}  // namespace Tarvex::Client
