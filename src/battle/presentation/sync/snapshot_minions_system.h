#pragma once

#include "battle/presentation/sync/snapshot_pair.h"
#include "client/app/system_types.h"
#include "data/battle/minion_records.h"
#include "engine/ecs/system.h"

// Minion snapshots become the minions' current state, drawn `snapshotExpireTime` behind the client clock.
//
// Every frame: snapshots older than both delays are destroyed (a snapshot exactly that old is kept); each minion
// with at least two buffered snapshots takes the blend of the pair around the interpolation time; a minion whose
// blend says Death is marked with StateDeath, expiring 500 ms after the interpolation time. The destructions and
// the marker go through the end-of-simulation buffer, so the next frame sees them.
namespace Tarvex::Client {

class SnapshotMinionsSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattleSimulation;
    /// How long a dying minion lasts after its death is first drawn, in milliseconds of interpolation time.
    static constexpr int64_t kDeathDuration = 500;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    SnapshotBuckets<Database::MinionSnapshot> buckets_;
};

}  // namespace Tarvex::Client
