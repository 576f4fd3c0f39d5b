/*
 * Blends buffered snapshots into the live battle record and into each effect, at a time set behind
 * the battle clock. Both updates take the same path: expired snapshots are queued for destruction,
 * the rest are gathered and sorted newest first, and the pair around the drawn time is blended by
 * its alpha. With too few snapshots or no pair, the records keep what the last successful blend
 * gave them.
 */
#include "battle/presentation/sync/snapshot_battle_system.h"

#include <vector>

#include "battle/presentation/sync/snapshot_pair.h"
#include "client/app/system_groups.h"
#include "data/battle/battle_records.h"
#include "data/battle/minion_records.h"
#include "engine/ecs/world.h"

namespace Tarvex::Client {

using Database::BattleInstance;
using Database::BattlePlayer;
using Database::BattleSnapshot;
using Database::EffectData;
using Database::EffectSnapshot;
using Database::EffectState;
using Database::EntityDatabase;
using Database::StateDeath;

namespace {

constexpr uint8_t kEnemySlot = 1;

int64_t Now(Engine::World& world) { return world.GetOrCreateSystem<BattleSystems>().CurrentTime(); }

void BlendPlayer(Database::BattlePlayers& players, uint8_t slot, const BattlePlayer& older, const BattlePlayer& newer,
                 float alpha) {
    // The blend works on a local copy, so it reaches the battle only through the Set that follows.
    BattlePlayer player = players.Get(slot);
    player.Interpolate(older, newer, alpha);
    players.Set(slot, player);
}

}  // namespace

void SnapshotBattleSystem::OnCreate() {
    RequireForUpdate(world().With<BattleSnapshot>());
    RequireForUpdate(world().With<BattleInstance>());
}

void SnapshotBattleSystem::OnUpdate() {
    Engine::World& world = this->world();
    const SnapshotDelays delays = SnapshotDelays::Read();
    const int64_t interp = Now(world) - delays.expireTime;
    // With delays of 300 and 150 and a clock of 10000, the battle is drawn at 9700 and the limit
    // is 9550: a snapshot of 9550 stays, one of 9549 goes.
    const int64_t expiry = interp - delays.diffTime;

    std::vector<BattleSnapshot> snapshots;
    world.With<BattleSnapshot>().Each([&](Engine::Entity entity, BattleSnapshot& snapshot) {
        if (snapshot.time < expiry) {
            Commands().Destroy(entity);
        } else {
            snapshots.push_back(snapshot);
        }
    });
    if (snapshots.size() < kSnapshotsNeeded) return;
    SortNewestFirst(snapshots);
    const auto pair = FindSnapshotPair(snapshots, interp);
    if (!pair) return;
    const BattleSnapshot& older = snapshots[pair->older];
    const BattleSnapshot& newer = snapshots[pair->newer];
    world.With<BattleInstance>().Each([&](BattleInstance& battle) {
        battle.Interpolate(older.instance, newer.instance, pair->alpha);
        BlendPlayer(battle.players, battle.players.player, older.player, newer.player, pair->alpha);
        BlendPlayer(battle.players, kEnemySlot, older.enemy, newer.enemy, pair->alpha);
    });
}

void SnapshotEffectsSystem::OnCreate() { RequireForUpdate(world().With<EffectSnapshot>()); }

void SnapshotEffectsSystem::OnUpdate() {
    Engine::World& world = this->world();
    const SnapshotDelays delays = SnapshotDelays::Read();
    // The delays swap roles here: at the same clock of 10000 effects are drawn at 9850, nearer to
    // the present than the battle, while the limit is again 9550.
    const int64_t interp = Now(world) - delays.diffTime;
    const int64_t expiry = interp - delays.expireTime;

    buckets_.Clear();
    world.With<EffectSnapshot>().Each([&](Engine::Entity entity, EffectSnapshot& snapshot) {
        if (snapshot.time < expiry) {
            Commands().Destroy(entity);
        } else {
            buckets_.Add(snapshot.database.index, snapshot);
        }
    });

    world.With<EffectData, EntityDatabase>().Each([&](Engine::Entity entity, EffectData& effect, EntityDatabase& repl) {
        // The count is taken per replication index, so an effect with few snapshots waits without
        // holding up the others.
        std::vector<const EffectSnapshot*>& snapshots = buckets_.Of(repl.index);
        if (snapshots.size() < kSnapshotsNeeded) return;
        SortNewestFirst(snapshots);
        const auto pair = FindSnapshotPair(snapshots, interp);
        if (!pair) return;
        effect.Interpolate(snapshots[pair->older]->effect, snapshots[pair->newer]->effect, pair->alpha);
        // The marker is added once. Adding it again each frame would move its expiry along with
        // the clock, and the effect would never run out. Drawn at 9850, it gets an expiry of
        // 13050.
        if (effect.state == EffectState::Expire && !world.Has<StateDeath>(entity)) {
            Commands().Add(entity, StateDeath{.expire = interp + kExpireDuration, .isExpired = false});
        }
    });
}

}  // namespace Tarvex::Client
