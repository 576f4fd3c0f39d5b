/*
 * Translates a strike's shake settings, field by field, into the engine's main shake on this
 * behaviour's own runtime, unless they are switched off.
 */
#include "battle/presentation/field/battle_camera_shake.h"

#include "engine/render/camera_shake.h"

namespace Tarvex::Client {

void BattleCameraShake::ShakeOnce(const ShakeSettings& settings) {
    if (!settings.enabled) return;
    Engine::CameraShaker::ShakeMain(runtime(), {.magnitude = settings.magnitude, .roughness = settings.roughness,
                                                .fadeInTime = settings.fadeIn, .fadeOutTime = settings.fadeOut});
}

}  // namespace Tarvex::Client
