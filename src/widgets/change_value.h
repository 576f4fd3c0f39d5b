#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/text.h"
#include "widgets/delayed_reward_target.h"
#include "widgets/particle_receiver.h"

namespace Tarvex::Client {

/// A number that counts towards a new value: each frame it closes `LerpSpeed` of the remaining gap (not by time).
///
/// A gain can be held back: when its DelayedRewardTarget holds an amount, the counter shows the value without it
/// and then follows the arrival share of the reward particles. A spending shows at once, with the buy sound, and
/// ends any waiting for particles.
class ChangeValueBehaviour : public Engine::Behaviour, public IParticleReciever {
public:
    static constexpr float kResetDelay = 0.1f;

    static void Describe(Engine::Schema<ChangeValueBehaviour>& s) {
        s.Field("ValueText", &ChangeValueBehaviour::ValueText);
        s.Field("DelayedRewardTarget", &ChangeValueBehaviour::DelayedRewardTarget);
        s.Field("withSpaces", &ChangeValueBehaviour::withSpaces);
        s.Field("LerpSpeed", &ChangeValueBehaviour::LerpSpeed);
    }

    void SetValue(int32_t value);
    void ChangeWithParticles() override;
    void ParticleCame(float percentageComplete) override;
    void ResetParticles();

    float oldValue = 0;
    float currentValue = 0;
    float newValue = 0;
    bool inited = false;
    bool WaitParticles = false;
    bool withSpaces = true;
    float LerpSpeed = 0.15f;
    Engine::Ref<Engine::Text> ValueText;
    Engine::Ref<DelayedRewardTargetBehaviour> DelayedRewardTarget;
    float ParticlesPercentage = 0;

protected:
    void Update() override;

private:
    void Redraw(bool grouped);
    /// The amount held back, 0 without a target.
    int32_t Held() const;
};

}  // namespace Tarvex::Client
