#pragma once

#include <vector>

#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

// Small components that shape an effect object's life from the design data and the replicated state: a delayed
// start, a stop after the effect's duration, the opponent's mirror, a radius ring; and the end of objects made for
// one use once their particles or their animation are over. Those that read the linked entity do so when the
// object is enabled: by then the proxy names the entity (the object still stands where it stood last).
namespace Tarvex::Client {

/// Starts the particles after the effect record's `delay`.
class EffectDelay : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<EffectDelay>& s) { s.Field("Particles", &EffectDelay::Particles); }
    Engine::Ref<Engine::Object> Particles;

protected:
    void OnEnable() override;

private:
    Engine::Routine PlayLater(float seconds);
    Engine::Ref<Engine::ParticleSystem> _particles;
};

/// Stops the particles after the effect's duration at its level; once an object's lifetime.
class EffectDurationBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<EffectDurationBehaviour>&) {}

protected:
    void Start() override;

private:
    Engine::Routine StopLater(float seconds);
};

/// Mirrors an effect cast by an opponent's unit along its local x.
class EffectEnemyScale : public Engine::Behaviour {
public:
    static constexpr float kHeight = 1;
    static void Describe(Engine::Schema<EffectEnemyScale>&) {}

protected:
    void OnEnable() override;
};

/// Sizes a ring to the replicated radius.
class EffectRadius : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<EffectRadius>& s) { s.Field("radiusView", &EffectRadius::radiusView); }
    Engine::Ref<Engine::Transform> radiusView;

protected:
    void OnEnable() override;
};

class DebugAura : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<DebugAura>&) {}

protected:
    void OnEnable() override;
};

/// Destroys its object once its particles have lived and are gone. For objects made for one use, never pooled.
class EffectSelfDestroy : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<EffectSelfDestroy>&) {}

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<Engine::Ref<Engine::ParticleSystem>> particleSystems_;
    bool inited_ = false;
};

/// Ends the looping of its particles after a second and destroys the object a second later.
class ParticlesLoopOff : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ParticlesLoopOff>&) {}
    float Timer = 0;

protected:
    void Update() override;
};

/// Plays its particles when enabled and stops them after `minDieTime`, following a unit when told to.
class ParticleSystemControlBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ParticleSystemControlBehaviour>& s) {
        s.Field("minDieTime", &ParticleSystemControlBehaviour::minDieTime);
    }
    float minDieTime = 1;
    Engine::Ref<Engine::Transform> followTransform;
    float leftTime = 0;

protected:
    void OnEnable() override;
    void Update() override;
};

/// Destroys its object once the animator reaches the state "Destroy".
class AnimationAutoDestroy : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<AnimationAutoDestroy>& s) {
        s.Check(Engine::UsesOwnAnimator<AnimationAutoDestroy>({.triggers = {"Close"}, .states = {"Destroy"}}));
    }
    Engine::Animator* Animator() const { return animator_.Get(); }

protected:
    void Update() override;

private:
    Engine::Ref<Engine::Animator> animator_;
};

/// A speech bubble's countdown, which closes it ("Close" on its animator) when it runs out.
class BubbleLifetime : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BubbleLifetime>& s) {
        s.Field("Lifetime", &BubbleLifetime::Lifetime);
        s.Field("startOnAwake", &BubbleLifetime::startOnAwake);
        s.Field("animationAutoDestroy", &BubbleLifetime::animationAutoDestroy);
        s.Operation("InitLifetime", &BubbleLifetime::InitLifetime);
    }
    /// Starts the countdown; a countdown starts only once.
    void InitLifetime();
    bool started() const { return started_; }
    bool finished() const { return finished_; }

    float Lifetime = 3;
    bool startOnAwake = false;
    Engine::Ref<AnimationAutoDestroy> animationAutoDestroy;

protected:
    void Start() override;
    void Update() override;

private:
    bool started_ = false;
    bool finished_ = false;
    float leftTime_ = 0;
};

/// Three groups of particles that the clips' events play.
class SkillEffect : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<SkillEffect>& s);
    void PlaySkillEffect_1() { Play(effectsArr_1); }
    void PlaySkillEffect_2() { Play(effectsArr_2); }
    void PlaySkillEffect_3() { Play(effectsArr_3); }

    std::vector<Engine::Ref<Engine::ParticleSystem>> effectsArr_1, effectsArr_2, effectsArr_3;

private:
    static void Play(const std::vector<Engine::Ref<Engine::ParticleSystem>>& systems);
};

}  // namespace Tarvex::Client
