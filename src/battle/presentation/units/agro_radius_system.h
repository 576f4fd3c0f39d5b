#pragma once

#include <cstdint>

#include "client/app/system_types.h"
#include "engine/core/math.h"
#include "engine/ecs/system.h"

// The enemy units inside a dragged card's aggro radius, marked on their panels while the drag lasts. No part of the
// client makes a drag record, so the system waits for one.
namespace Tarvex::Client {

/// A card being dragged: where, in which state (1 while over the field) and with what aggro radius.
struct StartDragBattleCard {
    Vec3 dragPosition{0};
    uint8_t state = 0;
    float agroRadius = 0;
};

class BattleCardAgroRadiusSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattlePresentation;

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace Tarvex::Client
