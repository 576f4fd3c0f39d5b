#pragma once

#include "engine/particles/particle_system.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

/// The hero level-up show as the account level-up window sees it: something that shakes. The show derives from it
/// and is then the scene's instance.
class LevelUpHeroShake : public Engine::SceneSingleton<LevelUpHeroShake> {
public:
    /// Shakes for `time` seconds, `yAmplitude` across and `xAmplitude` up and down.
    virtual void Shake(float time, float xAmplitude, float yAmplitude) = 0;
};

/// Starts the hero level-up show's shake when the particle system on its object stops. Without a show, or with
/// one that is not active, nothing shakes.
class LevelUpParticleShakeController : public Engine::Behaviour {
public:
    static constexpr float kShakeTime = 1;
    static constexpr float kXAmplitude = 4;
    static constexpr float kYAmplitude = 12;

    static void Describe(Engine::Schema<LevelUpParticleShakeController>&) {}

    void OnParticlesStopped();

protected:
    void Awake() override;
};

}  // namespace Tarvex::Client
