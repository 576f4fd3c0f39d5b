/*
 * Blends each minion's buffered snapshots into its current state and marks it when that state
 * becomes Death. Snapshots are first sorted into buckets by replication index, then each minion
 * looks up its own bucket, so one pass over the snapshots serves them all. A minion without a
 * usable pair keeps its last state.
 */
#include "battle/presentation/sync/snapshot_minions_system.h"

#include <vector>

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
    // Destruction is only recorded here, which keeps the snapshot pointers in the buckets good for
    // the blending below.
    Engine::CommandBuffer& ending = world.GetOrCreateSystem<EndSimulationCommands>().CreateCommandBuffer();

    buckets_.Clear();
    world.With<MinionSnapshot>().Each([&](Engine::Entity entity, MinionSnapshot& snapshot) {
        if (snapshot.time < expiry) {
            ending.Destroy(entity);
            return;
        }
        buckets_.Add(snapshot.repl.index, snapshot);
    });

    world.With<MinionData, EntityDatabase>().Each([&](Engine::Entity entity, MinionData& minion, EntityDatabase& repl) {
        std::vector<const MinionSnapshot*>& snapshots = buckets_.Of(repl.index);
        // Two are the least that can form a pair; an index without snapshots has an empty bucket
        // and ends here as well.
        if (snapshots.size() < 2) return;
        SortNewestFirst(snapshots);
        const auto pair = FindSnapshotPair(snapshots, interp);
        if (!pair) return;
        minion.Interpolate(snapshots[pair->older]->minion, snapshots[pair->newer]->minion, pair->alpha);
        // The existing marker is left alone so that its expiry stays fixed. At a clock of 10000
        // and a delay of 300, death is drawn at 9700 and the marker expires at 10200.
        if (minion.state == MinionState::Death && !world.Has<StateDeath>(entity)) {
            ending.Add(entity, StateDeath{.expire = interp + kDeathDuration, .isExpired = false});
        }
    });
}

}  // namespace Tarvex::Client
