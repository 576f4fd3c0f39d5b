#pragma once

#include "battle/presentation/sync/snapshot_pair.h"
#include "client/app/system_types.h"
#include "data/battle/minion_records.h"
#include "engine/ecs/system.h"

// Battle and effect snapshots become the battle record and the effects' current state.
//
// | stream  | drawn at           | kept down to           | needs                 | death marker              |
// | battle  | now - expireTime   | now - expire - diff    | 3 snapshots in all    | none                      |
// | effects | now - diffTime     | now - diff - expire    | 3 snapshots an effect | Expire: StateDeath +3200  |
//
// Both record their changes in their own buffer, played right after their update, so the later systems of the
// frame no longer see the expired snapshots.
namespace Tarvex::Client {

/// Keeps the one BattleInstance up to date. Slot `players.player` takes the snapshots' own player; slot 1 always
/// takes their enemy, since the client reads slot 1 as the enemy.
class SnapshotBattleSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattleInitialization;
    static constexpr size_t kSnapshotsNeeded = 3;

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

/// Keeps every effect's EffectData up to date and marks an effect dying when it reaches Expire.
class SnapshotEffectsSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattleInitialization;
    static constexpr size_t kSnapshotsNeeded = 3;
    /// How long an expired effect lasts, in milliseconds of interpolation time, so its particles can fade.
    static constexpr int64_t kExpireDuration = 3200;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    SnapshotBuckets<Database::EffectSnapshot> buckets_;
};

}  // namespace Tarvex::Client
