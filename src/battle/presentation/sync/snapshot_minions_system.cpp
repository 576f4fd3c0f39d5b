#include "battle/presentation/sync/snapshot_minions_system.h"

#include <unordered_map>
#include <vector>

#include "battle/presentation/sync/snapshot_pair.h"
#include "client/app/system_groups.h"
#include "data/battle/minion_records.h"
#include "engine/ecs/world.h"

namespace Tarvex::Client {

using Database::EntityDatabase;
using Database::MinionData;
using Database::MinionSnapshot;
using Database::MinionState;
using Database::StateDeath;

void SnapshotMinionsSystem::OnCreate() { RequireForUpdate(world().With<MinionSnapshot>()); }

void SnapshotMinionsSystem::OnUpdate() {
    Engine::World& world = this->world();
    const SnapshotDelays delays = SnapshotDelays::Read();
    const int64_t now = world.GetOrCreateSystem<BattleSystems>().CurrentTime();
    const int64_t interp = now - delays.expireTime;
    const int64_t expiry = interp - delays.diffTime;
    Engine::CommandBuffer& ending = world.GetOrCreateSystem<EndSimulationCommands>().CreateCommandBuffer();

    std::unordered_map<uint16_t, std::vector<MinionSnapshot>> byIndex;
    world.With<MinionSnapshot>().Each([&](Engine::Entity entity, MinionSnapshot& snapshot) {
        if (snapshot.time < expiry) {
            ending.Destroy(entity);
            return;
        }
        byIndex[snapshot.repl.index].push_back(snapshot);
    });

    world.With<MinionData, EntityDatabase>().Each([&](Engine::Entity entity, MinionData& minion, EntityDatabase& repl) {
        const auto found = byIndex.find(repl.index);
        if (found == byIndex.end() || found->second.size() < 2) return;
        std::vector<MinionSnapshot> snapshots = found->second;
        SortNewestFirst(snapshots);
        const auto pair = FindSnapshotPair(snapshots, interp);
        if (!pair) return;
        minion.Interpolate(snapshots[pair->older].minion, snapshots[pair->newer].minion, pair->alpha);
        if (minion.state == MinionState::Death && !world.Has<StateDeath>(entity)) {
            ending.Add(entity, StateDeath{.expire = interp + kDeathDuration, .isExpired = false});
        }
    });
}

}  // namespace Tarvex::Client
