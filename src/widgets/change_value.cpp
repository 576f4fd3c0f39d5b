/*
 * Moves the shown number towards its target once per frame, either by easing or by the share of
 * reward particles that has arrived. SetValue picks the mode: a lower value ends any wait and
 * shows at once, while a held gain starts from the value without it. ParticleCame then supplies
 * the share, and a share of 1 drops the hold and returns the counter to easing.
 */
#include "widgets/change_value.h"

#include "client/audio/sound_manager.h"
#include "engine/scene/object.h"
#include "widgets/value_easing.h"

namespace Tarvex::Client {

void ChangeValueBehaviour::Update() {
    // Easing starts from the shown value: from 100 to 200 at 0.15 it gives 115, then 127.75. The
    // particle mode starts from the fixed oldValue, so a share of 0.5 gives 150 however many
    // frames pass.
    const float shown = WaitParticles ? ValueEasing::Lerp(oldValue, newValue, ParticlesPercentage)
                                      : ValueEasing::Lerp(currentValue, newValue, LerpSpeed);
    if (shown == currentValue) return;
    currentValue = shown;
    Redraw(withSpaces);
}

void ChangeValueBehaviour::SetValue(int32_t value) {
    newValue = static_cast<float>(value);
    if (currentValue > newValue) {
        // A spending shows at once; a counter waiting for particles would otherwise fall back to its old value.
        currentValue = newValue;
        ResetParticles();
        Redraw(true);
        if (auto sounds = SoundsPlayerManager::Instance()) sounds->PlaySound(SoundName::Buy);
        return;
    }
    const int32_t held = Held();
    if (!inited) {
        inited = true;
        if (held >= 1) {
            oldValue = currentValue = newValue - static_cast<float>(held);
            WaitParticles = true;
        } else {
            // The first value without a hold appears directly instead of counting up from 0.
            currentValue = newValue;
        }
        Redraw(withSpaces);
        return;
    }
    if (held >= 1) {
        oldValue = currentValue = newValue - static_cast<float>(held);
        WaitParticles = true;
    }
}

void ChangeValueBehaviour::ChangeWithParticles() {
    WaitParticles = true;
    oldValue = currentValue;
}

void ChangeValueBehaviour::ParticleCame(float percentageComplete) {
    ParticlesPercentage = percentageComplete;
    // Only a share of exactly 1 ends the wait; smaller shares just move the number.
    if (percentageComplete != 1.f) return;
    if (DelayedRewardTarget) DelayedRewardTarget->DropHoldValue();
    if (isActiveAndEnabled()) {
        // The delay leaves Update time to draw the full share before the wait ends.
        Invoke(kResetDelay, [this] { ResetParticles(); });
    } else {
        ResetParticles();
    }
}

void ChangeValueBehaviour::ResetParticles() {
    WaitParticles = false;
    ParticlesPercentage = 0;
}

void ChangeValueBehaviour::Redraw(bool grouped) {
    // Only the text is rounded; currentValue keeps its fraction for the next step.
    if (ValueText) ValueText->SetText(ValueEasing::Format(ValueEasing::Round(currentValue), grouped));
}

int32_t ChangeValueBehaviour::Held() const { return DelayedRewardTarget ? DelayedRewardTarget->CheckHold() : 0; }

}  // namespace Tarvex::Client
