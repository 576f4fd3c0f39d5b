#pragma once

#include "client/app/system_types.h"
#include "data/battle/minion_records.h"
#include "engine/core/ref.h"
#include "engine/ecs/system.h"

namespace Tarvex::Client {

class MinionPanel;

/// On a minion entity once its health panel has been made, or found not needed: the unit's panel owner, found
/// once (empty when the unit has none, or once it is gone).
struct MinionIsSpawned {
    Engine::Ref<MinionPanel> panel;
};

/// The health a minion's panel gets: full health at its level, and at its card's starting level (which sizes a
/// minion's bar). Zero without a defence record.
struct PanelHealth {
    bool found = false;
    float maxHP = 0;
    int32_t baseHp = 0;
};
PanelHealth HealthOf(const Database::MinionData& minion, uint16_t db);

/// Makes each bound minion's health panel once and feeds it the interpolated health every frame.
class HealthUpdateSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattlePresentation;

    /// After the units have moved (MinionTransformSystem), and before a fallen unit's death takes its panel away.
    HealthUpdateSystem();

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace Tarvex::Client
