/*
 * Animates a bar on two tracks: the shown number eases towards `newValue`, and the fill eases
 * towards the anchor that UpdateView sets from that number. Update runs both and redraws only when
 * the rounded number changes. A running `timer` takes the fill over and keeps its target from
 * being refreshed. While `WaitParticles` is set the number stops easing by itself and ParticleCame
 * moves it from `oldValue`, until the last particle releases it. SetAnim stops this per-frame work
 * and leaves the fill to a tween.
 */
#include "widgets/progress_bar_change_value.h"

#include <algorithm>

#include "client/audio/sound_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "widgets/value_easing.h"

namespace Tarvex::Client {

using ValueEasing::Format;
using ValueEasing::Lerp;
using ValueEasing::Round;

namespace {
/// The divider counter is one byte wide.
constexpr uint32_t kMaxDividers = 255;
}  // namespace

void ProgressBarChangeValueBehaviour::Describe(Engine::Schema<ProgressBarChangeValueBehaviour>& s) {
    s.Field("LerpSpeed", &ProgressBarChangeValueBehaviour::LerpSpeed);
    s.Field("Filler", &ProgressBarChangeValueBehaviour::Filler);
    s.Field("ValueText", &ProgressBarChangeValueBehaviour::ValueText);
    s.Field("effect", &ProgressBarChangeValueBehaviour::effect);
    s.Field("AfterBattleTarget", &ProgressBarChangeValueBehaviour::AfterBattleTarget);
    s.Field("lineLayer", &ProgressBarChangeValueBehaviour::lineLayer);
    s.Field("line", &ProgressBarChangeValueBehaviour::line);
    s.Field("playLoopSound", &ProgressBarChangeValueBehaviour::_playLoopSound);
    s.Field("HasMaxValue", &ProgressBarChangeValueBehaviour::HasMaxValue);
    s.Field("BarOnly", &ProgressBarChangeValueBehaviour::BarOnly);
}

// Works on the rounded values, so the fill agrees with the numbers in the text: 30 of 120 gives
// 0.25. The clamp keeps a value past the maximum from overrunning the bar.
float ProgressBarChangeValueBehaviour::PercentComplete() const {
    return Engine::Clamp01(Engine::Ratio(static_cast<float>(Round(currentValue)), static_cast<float>(Round(maxValue))));
}
int32_t ProgressBarChangeValueBehaviour::currentValueInt() const { return Round(currentValue); }
int32_t ProgressBarChangeValueBehaviour::maxValueInt() const { return Round(maxValue); }

// Without a filler this reports an empty bar of full height, so callers need no check of their
// own.
Vec2 ProgressBarChangeValueBehaviour::FillAnchor() const {
    return Filler && Filler->rect() ? Filler->rect()->anchorMax : Vec2{0, 1};
}

void ProgressBarChangeValueBehaviour::SetFillAnchor(Vec2 anchor) {
    if (Filler && Filler->rect()) Filler->rect()->anchorMax = anchor;
}

// Takes over the height laid out for the filler, so that easing towards the target moves only the
// x.
void ProgressBarChangeValueBehaviour::Start() { CurrentFillerAnchorMax.y = FillAnchor().y; }

void ProgressBarChangeValueBehaviour::Update() {
    if (!canUpdate) return;
    if (!WaitParticles) currentValue = Lerp(currentValue, newValue, LerpSpeed);
    // Comes before the early return below, because the fill still has way to go after the drawn
    // number has stopped changing.
    MoveFill(time().delta);
    const int32_t drawn = Round(currentValue);
    if (drawn == tempValueInt) return;
    tempValueInt = drawn;
    UpdateView();
    if (drawn >= Round(maxValue)) {
        if (!FullEventInvoked) FullBarEvent.Invoke();
        FullEventInvoked = true;
    } else {
        FullEventInvoked = false;
    }
}

void ProgressBarChangeValueBehaviour::MoveFill(float deltaTime) {
    if (timer > 0) {
        // The share of the timed slide already run: with 0.25 s left of 1 s it is 0.75, and the
        // fill stands three quarters of the way from `anchorCurrent` to the target.
        const float done = Engine::Clamp01(1 - Engine::Ratio(timer, allTime));
        SetFillAnchor(anchorCurrent + (CurrentFillerAnchorMax - anchorCurrent) * done);
        if (CurrentFillerAnchorMax.x != 1 && effect) effect->SetActive(true);
    } else {
        const Vec2 anchor = FillAnchor();
        // Closes a share of the remaining gap each frame: from 0.5 towards 1 at a speed of 0.4 the
        // fill goes to 0.7, then to 0.82.
        SetFillAnchor(anchor + (CurrentFillerAnchorMax - anchor) * Engine::Clamp01(LerpSpeed));
        if (effect) {
            effect->SetActive(false);
            FillSettled.Invoke(Engine::Truncate<uint32_t>(newValue), Engine::Truncate<uint32_t>(maxValue));
        }
    }
    // Runs on below zero, which does no harm as the timer is only compared with zero.
    timer -= deltaTime;
}

void ProgressBarChangeValueBehaviour::UpdateView() {
    if (ValueText && !BarOnly) {
        if (_playLoopSound) {
            if (auto sounds = SoundsPlayerManager::Instance()) sounds->PlaySound(SoundName::Number_count_loop);
        }
        std::string text = Format(Round(currentValue));
        if (HasMaxValue) text += " / " + Format(Round(maxValue));
        ValueText->SetText(std::move(text));
    }
    // A bar without a maximum is simply kept full. With one, the target is refreshed only when no
    // slide is timed; otherwise a redraw during AnimationToZero would replace its empty target.
    if (!HasMaxValue) {
        SetMaxSlider();
    } else if (timer <= 0) {
        CurrentFillerAnchorMax.x = PercentComplete();
        if (Round(currentValue) < Round(maxValue)) BelowMaximum.Invoke();
    }
    const int32_t held = AfterBattleTarget ? AfterBattleTarget->CheckHold() : 0;
    // Reports the part of the hold still in flight: 20 held with a quarter of the particles in
    // gives 15.
    ValueChangedWithHoldValue.Invoke(Engine::Truncate<int32_t>(static_cast<float>(held) * (1 - ParticlesPercentage)));
}

void ProgressBarChangeValueBehaviour::Set(uint32_t value, bool hasMaxValue, uint32_t max) {
    HasMaxValue = hasMaxValue;
    maxValue = static_cast<float>(max);
    newValue = static_cast<float>(value);
    // Only the first call looks at the hold and places the starting number; later calls change the
    // goal and let Update ease there.
    if (!inited) {
        inited = true;
        const int32_t held = AfterBattleTarget ? AfterBattleTarget->CheckHold() : 0;
        if (held >= 1) {
            currentValue = newValue - static_cast<float>(held);
            // With a maximum of 100 and 50 held, a value of 120 starts at 70, but a value of 30
            // would start at -20 and so starts at 80 instead.
            if (value < static_cast<uint32_t>(held)) {
                // The hold reaches back into the previous level.
                currentValue = maxValue + newValue - static_cast<float>(held);
                OneLevelBack.Invoke();
            }
            ParticlesPercentage = 0;
            WaitParticles = true;
            oldValue = currentValue;
        }
        // Marks the starting number as drawn, since UpdateView below shows it; Update then waits
        // for a real change.
        tempValueInt = Round(currentValue);
    }
    UpdateView();
}

void ProgressBarChangeValueBehaviour::SetStaticValue(uint32_t value, uint32_t max, bool barOnly) {
    maxValue = static_cast<float>(max);
    BarOnly = barOnly;
    // Setting both leaves the number nothing to ease; the fill still glides to its new target.
    currentValue = newValue = static_cast<float>(value);
    HasMaxValue = true;
    UpdateView();
}

void ProgressBarChangeValueBehaviour::SetOnlyBar(uint32_t value, uint32_t max) {
    BarOnly = true;
    Set(value, true, max);
}

// Start and target are both put at full, so the fill stands still for the half second in which the
// timer shields it from redraws.
void ProgressBarChangeValueBehaviour::SetMaxSlider() {
    CurrentFillerAnchorMax.x = 1;
    SetFillAnchor({1, 1});
    anchorCurrent = {1, 1};
    timer = kMaxSliderHold;
}

void ProgressBarChangeValueBehaviour::AnimationToZero(float /*time*/) {
    // Both are set together so that the slide begins at a share of 0, from wherever the fill is
    // now.
    timer = allTime = kMaxAnchorSlide;
    anchorCurrent = FillAnchor();
    CurrentFillerAnchorMax.x = 0;
}

void ProgressBarChangeValueBehaviour::AnimationToCurrentValue(float /*time*/) {
    SetFillAnchor({0, 1});
    anchorCurrent = {0, 1};
    // The timer goes first: a refresh while an earlier slide is still timed would keep the empty target.
    timer = 0;
    UpdateView();
}

void ProgressBarChangeValueBehaviour::SetAnim(uint32_t value, uint32_t max, float speed,
                                              std::function<void()> callback) {
    // Update would otherwise pull the fill back to its own target on each frame of the tween. It
    // stays off until StopUpdating(false).
    canUpdate = false;
    if (value == 0) {
        SetFillAnchor({0, 1});
        return;
    }
    // Without a filler there is nothing to tween, and the callback is not run.
    if (!Filler || !Filler->rect()) return;
    const float to = Engine::Clamp01(Engine::Ratio(static_cast<float>(value), static_cast<float>(max)));
    Engine::Tween::AnchorMax(*Filler, {to, FillAnchor().y}, speed)
        .Owner(*this)
        .OnComplete([this, value, max, callback = std::move(callback)] {
            if (ValueText) ValueText->SetText(Format(value) + " / " + Format(max));
            if (callback) callback();
        });
}

void ProgressBarChangeValueBehaviour::SetDelitel(uint32_t max) {
    if (isInit) return;
    // Set before the checks, so the first call is the one that counts even if it places no marks.
    isInit = true;
    if (!lineLayer || !lineLayer->rect() || line.empty() || max == 0) return;
    const float width = lineLayer->rect()->size().x;
    const uint32_t percentStep = 100 / max;
    // The loop starts at 1, hence the extra one in the cap: at most 255 marks are made. A maximum
    // of 4 gives three.
    const uint32_t marks = std::min(max, kMaxDividers + 1);
    for (uint32_t i = 1; i < marks; ++i) {
        Engine::Ref<Engine::Object> mark = runtime().templates().Instantiate(line, &lineLayer->object());
        if (!mark || !mark->transform().rect()) continue;
        // With a maximum of 4 the step is 25 percent; on a layer 200 wide the marks fall at 50,
        // 100 and 150, less the shift of 14: 36, 86 and 136.
        const float x = width * static_cast<float>(percentStep * i) / 100.f - kDividerShift;
        mark->transform().rect()->anchoredPosition = {x, 0};
    }
}

int32_t ProgressBarChangeValueBehaviour::GetHoldValue() {
    return AfterBattleTarget ? AfterBattleTarget->CheckHold() : 0;
}

// Begins a wait from the number now shown; unlike the first Set it does not move that number back
// by the hold.
void ProgressBarChangeValueBehaviour::SetHoldValue(uint32_t count) {
    if (AfterBattleTarget) AfterBattleTarget->holdValue = static_cast<int32_t>(count);
    ParticlesPercentage = 0;
    WaitParticles = true;
    oldValue = currentValue;
}

void ProgressBarChangeValueBehaviour::ChangeWithParticles() {
    ParticlesPercentage = 0;
    WaitParticles = true;
    oldValue = currentValue;
}

void ProgressBarChangeValueBehaviour::ParticleCame(float percentageComplete) {
    // Enabling the bar clears the wait, so particles arriving from an earlier swarm are ignored.
    if (!WaitParticles) return;
    ParticlesPercentage = percentageComplete;
    // Past a level the bar first fills to the top.
    const float goal = newValue < oldValue ? maxValue : newValue;
    currentValue = Lerp(oldValue, goal, percentageComplete);
    // Only an exact 1 ends the wait, so the last particle has to report precisely that.
    if (percentageComplete != 1.f) return;
    if (AfterBattleTarget) AfterBattleTarget->DropHoldValue();
    // An active bar rests for a second at the reached value before Update takes over again; an
    // inactive one is released at once instead of relying on a delayed call.
    if (isActiveAndEnabled()) {
        Invoke(kReleaseDelay, [this] { WaitParticles = false; });
    } else {
        WaitParticles = false;
    }
}

// The share of the slide still to run, the counterpart of the finished share in MoveFill: 0.25 s
// of 1 s gives 0.25.
float ProgressBarChangeValueBehaviour::GetAnchorPersentage(float remainTime) const {
    return Engine::Ratio(remainTime, allTime);
}

}  // namespace Tarvex::Client
