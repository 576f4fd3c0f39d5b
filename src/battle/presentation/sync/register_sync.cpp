/*
 * Lists the systems that turn snapshots into entities and remove them again, and clears what such
 * systems carry over from one battle to the next.
 */
#include "battle/presentation/sync/register_sync.h"

#include "battle/presentation/sync/battle_buckets_system.h"
#include "battle/presentation/sync/replicated_lifetime_systems.h"
#include "battle/presentation/sync/snapshot_battle_system.h"
#include "battle/presentation/sync/snapshot_minions_system.h"
#include "battle/presentation/units/minion_binding_system.h"
#include "battle/presentation/units/minion_state_systems.h"
#include "battle/presentation/units/minion_visualization_system.h"
#include "engine/ecs/world.h"

namespace Tarvex::Client {

// The spawning and removal systems state in their constructors that they update after
// BattleBucketsSystem, so a new system that reads the tables should state it too.
void RegisterSyncSystems(SystemTypeList& types) {
    types.push_back(SystemTypeOf<BattleBucketsSystem>());
    types.push_back(SystemTypeOf<SpawnMinionsSystem>());
    types.push_back(SystemTypeOf<SpawnEffectsSystem>());
    types.push_back(SystemTypeOf<RemoveNotDeadMinionsSystem>());
    types.push_back(SystemTypeOf<SnapshotBattleSystem>());
    types.push_back(SystemTypeOf<SnapshotEffectsSystem>());
    types.push_back(SystemTypeOf<SnapshotMinionsSystem>());
    types.push_back(SystemTypeOf<MinionDeathSystem>());
    types.push_back(SystemTypeOf<EffectDeathSystem>());
}

void ResetReplication(Engine::World& world) {
    // Clearing the tables destroys no entity: a minion or effect still in the world at the next
    // bucket update is entered again.
    if (auto* buckets = world.GetExistingSystem<BattleBucketsSystem>()) buckets->Clear();
    // The waits are keyed by replication index, not by entity. One left over could be taken for
    // that of the next battle's minion with the same index, which would then start with part of
    // its grace spent.
    if (auto* removal = world.GetExistingSystem<RemoveNotDeadMinionsSystem>()) removal->Clear();
    if (auto* binding = world.GetExistingSystem<MinionGameObjectInitializationSystem>()) binding->Clear();
    if (auto* visualization = world.GetExistingSystem<MinionVisualizationSystem>()) visualization->Clear();
    if (auto* attacks = world.GetExistingSystem<MinionStateAttackSystem>()) attacks->Clear();
}

}  // namespace Tarvex::Client
