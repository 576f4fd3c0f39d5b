/*
 * Tells the panel of each enemy unit, heroes excepted, whether the unit stands within the radius
 * of a dragged card. While a drag is in state 1 the marks are worked out anew on every update. Any
 * other state clears them and then destroys the drag record, so a drag has to end through a change
 * of state: a record removed while still in state 1 would leave its last marks standing.
 */
#include "battle/presentation/units/agro_radius_system.h"

#include <glm/geometric.hpp>

#include <vector>

#include "battle/presentation/field/minion_panel.h"
#include "battle/presentation/units/unit_links.h"
#include "data/battle/battle_records.h"
#include "data/battle/minion_records.h"
#include "engine/ecs/world.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {

using Database::BattleInstance;
using Database::MinionData;

void BattleCardAgroRadiusSystem::OnCreate() {
    RequireForUpdate(world().With<StartDragBattleCard>());
    RequireForUpdate(world().With<BattleInstance>());
}

void BattleCardAgroRadiusSystem::OnUpdate() {
    Engine::World& world = this->world();
    const BattleInstance& battle = world.Get<BattleInstance>(world.With<BattleInstance>().Entities().front());
    const Database::BattlePlayerSide own = battle.players.Get(battle.players.player).side;
    // The drags are copied out first, because the loop below destroys their entities.
    std::vector<std::pair<Engine::Entity, StartDragBattleCard>> drags;
    world.With<StartDragBattleCard>().Each(
        [&](Engine::Entity entity, StartDragBattleCard& drag) { drags.emplace_back(entity, drag); });
    for (const auto& [entity, drag] : drags) {
        world.With<MinionData, SceneTransform>().Without<Database::MinionHeroTag>().Each(
            [&](MinionData& minion, SceneTransform& bound) {
                if (minion.side == own || !bound.object) return;
                auto panel = bound.object->GetInChildren<MinionPanel>(Engine::Inactive::Include);
                if (!panel) return;
                // The distance takes in height, and the edge is outside: a unit offset by (3, 0,
                // 4) is 5 away, so a radius of 5 leaves it unmarked and 5.5 marks it.
                const bool inside = drag.state == 1 && glm::distance(bound.object->transform().position(),
                                                                     drag.dragPosition) < drag.agroRadius;
                panel->SetMinionAgro(inside);
            });
        if (drag.state != 1) world.Destroy(entity);
    }
}

}  // namespace Tarvex::Client
