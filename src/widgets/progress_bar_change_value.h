#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"
#include "widgets/delayed_reward_target.h"
#include "widgets/particle_receiver.h"

namespace Tarvex::Client {

/// A bar with an optional "value / maximum" text. Each frame the value closes `LerpSpeed` of its gap and the fill
/// (the x of `Filler`'s upper-right anchor) follows; a timed fill (AnimationToZero, SetMaxSlider) overrides the
/// fill meanwhile. Like the counter it can hold a gain back for reward particles (AfterBattleTarget).
///
/// Who shows the bar learns of it through events, not by its type: FullBarEvent when the drawn whole value
/// reaches the maximum (once, re-armed when it drops below), BelowMaximum on each redraw below it, and
/// FillSettled(value, maximum) on each frame that the fill eases while an `effect` object is set.
class ProgressBarChangeValueBehaviour : public Engine::Behaviour, public IParticleReciever {
public:
    static constexpr float kReleaseDelay = 1;
    static constexpr float kMaxSliderHold = 0.5f;
    static constexpr float kMaxAnchorSlide = 1;
    static constexpr float kDividerShift = 14;

    static void Describe(Engine::Schema<ProgressBarChangeValueBehaviour>& s);

    void Set(uint32_t value, bool hasMaxValue, uint32_t maxValue);
    void ChangeValue(uint32_t value) { newValue = static_cast<float>(value); }
    void SetStaticValue(uint32_t value, uint32_t maxValue, bool barOnly);
    void SetOnlyBar(uint32_t value, uint32_t maxValue);
    void SetMaxSlider();
    /// Empties the bar over one second, whatever `time` says.
    void AnimationToZero(float time);
    /// Restarts the fill from empty; it then eases to the value (`time` is not used either).
    void AnimationToCurrentValue(float time);
    /// Stops the per-frame step and tweens the fill to value / maximum over `speed` seconds, then writes the text
    /// and calls back. A value of 0 empties the fill and calls nothing.
    void SetAnim(uint32_t value, uint32_t maxValue, float speed, std::function<void()> callback);
    /// Divider marks under `lineLayer`, once a bar; a maximum of 0 or 1 makes none.
    void SetDelitel(uint32_t maxValue);
    void StopUpdating(bool stop) { canUpdate = !stop; }
    int32_t GetHoldValue();
    void SetHoldValue(uint32_t count);
    void ChangeWithParticles() override;
    void ParticleCame(float percentageComplete) override;
    float GetAnchorPersentage(float remainTime) const;

    float PercentComplete() const;
    int32_t currentValueInt() const;
    int32_t maxValueInt() const;

    Engine::Event<> FullBarEvent;
    Engine::Event<> OneLevelBack;
    Engine::Event<int32_t> ValueChangedWithHoldValue;
    Engine::Event<> BelowMaximum;
    Engine::Event<uint32_t, uint32_t> FillSettled;

    float LerpSpeed = 0.4f;
    Engine::Ref<Engine::Transform> Filler;
    Engine::Ref<Engine::Text> ValueText;
    Engine::Ref<Engine::Object> effect;
    Engine::Ref<DelayedRewardTargetBehaviour> AfterBattleTarget;
    Engine::Ref<Engine::Transform> lineLayer;
    /// The template of one divider mark.
    std::string line;
    bool _playLoopSound = false;
    bool HasMaxValue = false;
    bool BarOnly = false;
    float maxValue = 0;
    float oldValue = 0;
    float currentValue = 0;
    int32_t tempValueInt = 0;
    float newValue = 0;
    bool FullEventInvoked = false;
    bool inited = false;
    Vec2 CurrentFillerAnchorMax{0, 1};
    Vec2 anchorCurrent{0, 1};
    float timer = 0;
    float allTime = 0;
    bool WaitParticles = false;
    float ParticlesPercentage = 0;
    bool canUpdate = true;
    bool isInit = false;

protected:
    void OnEnable() override { WaitParticles = false; }
    void Start() override;
    void Update() override;

private:
    void MoveFill(float deltaTime);
    void UpdateView();
    Vec2 FillAnchor() const;
    void SetFillAnchor(Vec2 anchor);
};

}  // namespace Tarvex::Client
