#pragma once

#include "battle/presentation/effects/hit_effects.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

/// The battlefield's camera shake: the strikes' shakes tremble the main camera's picture.
class BattleCameraShake : public Engine::Behaviour, public CameraShaker {
public:
    static void Describe(Engine::Schema<BattleCameraShake>&) {}
    /// Does nothing for settings that are switched off.
    void ShakeOnce(const ShakeSettings& settings) override;
};

}  // namespace Tarvex::Client
