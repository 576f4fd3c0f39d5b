#include "battle/presentation/field/battle_camera_shake.h"

#include "engine/render/camera_shake.h"
#include "engine/scene/object.h"

namespace Tarvex::Client {

void BattleCameraShake::ShakeOnce(const ShakeSettings& settings) {
    if (!settings.enabled) return;
    Engine::Ref<Engine::CameraShaker> shaker = object().Get<Engine::CameraShaker>();
    if (!shaker) shaker = object().Add<Engine::CameraShaker>();
    shaker->Shake({.magnitude = settings.magnitude, .roughness = settings.roughness, .fadeInTime = settings.fadeIn,
                   .fadeOutTime = settings.fadeOut});
}

}  // namespace Tarvex::Client
