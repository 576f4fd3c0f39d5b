#pragma once

#include <cstdint>

#include "client/app/system_types.h"
#include "engine/ecs/system.h"

// Gives every replicated effect that names a visual a pooled effect object, placed at the effect (x mirrored for a
// Right player), linked to the entity both ways. The aimed effect (design index 28) stands on the near edge of its
// target, turned from its source. An effect whose record names no visual never gets an object; one that the pool
// cannot serve now is tried again in the next update.
namespace Tarvex::Client {

class EffectVisualizationSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattlePresentation;
    static constexpr uint16_t kAimedEffect = 28;
    static constexpr float kAimedHeight = 1;

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace Tarvex::Client
