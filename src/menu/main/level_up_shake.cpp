#include "menu/main/level_up_shake.h"

#include "engine/scene/object.h"

namespace Tarvex::Client {

void LevelUpParticleShakeController::Awake() {
    if (const Engine::Ref<Engine::ParticleSystem> particles = object().Get<Engine::ParticleSystem>()) {
        Listen(particles->Stopped, [this] { OnParticlesStopped(); });
    }
}

void LevelUpParticleShakeController::OnParticlesStopped() {
    const Engine::Ref<LevelUpHeroShake> show = LevelUpHeroShake::Instance();
    // The show is made with the hero window; until then, or while it is hidden, there is nothing to shake.
    if (!show || !show->object().activeInHierarchy()) return;
    show->Shake(kShakeTime, kXAmplitude, kYAmplitude);
}

}  // namespace Tarvex::Client
