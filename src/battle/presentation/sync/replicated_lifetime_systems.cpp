/*
 * Makes entities for snapshots whose index has none yet, and takes entities away again by two
 * routes. A unit with StateDeath stays until its expiry time has passed; a minion whose snapshots
 * stop coming is removed after a grace period. Spawning relies on the bucket tables being rebuilt
 * earlier in the update, since they tell which indexes are in use. Minions are created and
 * forcibly removed directly in the world, while effects and ordinary deaths go through the command
 * buffer.
 */
#include "battle/presentation/sync/replicated_lifetime_systems.h"

#include <bitset>
#include <unordered_set>
#include <vector>

#include "battle/presentation/field/health_update_system.h"
#include "battle/presentation/sync/battle_buckets_system.h"
#include "battle/presentation/sync/snapshot_battle_system.h"
#include "battle/presentation/units/unit_links.h"
#include "client/app/system_groups.h"
#include "data/battle/battle_records.h"
#include "data/battle/minion_records.h"
#include "data/database/components.h"
#include "data/database/unit_tables.h"
#include "engine/core/log.h"
#include "engine/ecs/world.h"
#include "engine/particles/particle_system.h"

namespace Tarvex::Client {

using Database::BattleInstance;
using Database::BattleInstanceStatus;
using Database::EffectData;
using Database::EffectSnapshot;
using Database::EffectState;
using Database::EntityDatabase;
using Database::MinionData;
using Database::MinionSnapshot;
using Database::MinionState;
using Database::PauseState;
using Database::StateDeath;

namespace {

BattleBucketsSystem& Buckets(Engine::World& world) { return world.GetOrCreateSystem<BattleBucketsSystem>(); }

// The clock that death expiries are compared with. The removal of missing minions uses the
// battle's own countdown instead, so the two times must not be mixed.
int64_t Now(Engine::World& world) { return world.GetOrCreateSystem<BattleSystems>().CurrentTime(); }

std::string ObjectName(Engine::World& world, Engine::Entity entity) {
    const SceneTransform* transform = world.Find<SceneTransform>(entity);
    if (!transform || !transform->object) return "(no object)";
    return transform->object->name();
}

}  // namespace

// ---- spawning ----

SpawnMinionsSystem::SpawnMinionsSystem() { UpdateAfter<BattleBucketsSystem>(); }

void SpawnMinionsSystem::OnCreate() { RequireForUpdate(world().With<MinionSnapshot>()); }

void SpawnMinionsSystem::OnUpdate() {
    Engine::World& world = this->world();
    // The snapshots stay where they are while units are made: only the units' own components are added.
    snapshots_.clear();
    // Pointers are gathered first so that no entity is created while this walk is running.
    world.With<MinionSnapshot>().Each([&](MinionSnapshot& snapshot) { snapshots_.push_back(&snapshot); });
    BucketTable<MinionClientBucket>& minions = Buckets(world).Minions();
    for (const MinionSnapshot* each : snapshots_) {
        const MinionSnapshot& snapshot = *each;
        // Depends on the order of the enum: a minion whose snapshot is already in a state behind
        // Skill2 gets no entity, so one that is gone is not made anew from a late snapshot.
        if (snapshot.minion.state > MinionState::Skill2) continue;
        if (snapshot.repl.index == 0 || minions.Contains(snapshot.repl.index)) continue;
        // Created at once, but the table learns of the entity only at its next rebuild. Until then
        // the bucket reserved below holds a default entity, so Contains answers true although Find
        // gives no usable minion.
        world.Create(snapshot.minion, snapshot.repl);
        // Later snapshots of the index in this update find it taken.
        minions.TryAdd(snapshot.repl.index, MinionClientBucket{});
    }
}

SpawnEffectsSystem::SpawnEffectsSystem() { UpdateAfter<SnapshotEffectsSystem>().UpdateAfter<BattleBucketsSystem>(); }

void SpawnEffectsSystem::OnCreate() { RequireForUpdate(world().With<EffectSnapshot>()); }

void SpawnEffectsSystem::OnUpdate() {
    Engine::World& world = this->world();
    const BucketTable<EffectClientBucket>& effects = Buckets(world).Effects();
    // Effects are created through the command buffer and reserve nothing in the table, so repeated
    // snapshots of one index within this update have to be caught here. The first one wins.
    std::unordered_set<uint8_t> handled;
    std::vector<EffectSnapshot> fresh;
    world.With<EffectSnapshot>().Each([&](EffectSnapshot& snapshot) {
        const uint8_t index = snapshot.database.index;
        if (snapshot.effect.state > EffectState::Expire || effects.Contains(index)) return;
        if (handled.insert(index).second) fresh.push_back(snapshot);
    });

    Engine::CommandBuffer& commands = Commands();
    // Passes each component that a design record attaches on to the command buffer, for the entity
    // being built.
    Database::AttachWriterFor writer(
        [&](int32_t, Engine::Entity entity, const auto& record) { commands.Add(entity, record); });
    const Database::Components& components = Database::Components::Instance();
    for (const EffectSnapshot& snapshot : fresh) {
        const Database::BinaryEffect* record = Database::Effects::Instance().Find(snapshot.database.db);
        // A record that is missing now may come with a later design load: the index is tried again next update.
        if (!record || snapshot.database.index == 0) continue;
        const Engine::Entity entity = commands.Create();
        for (const uint16_t link : record->components) {
            components.Attach(link, snapshot.database.db, snapshot.database.index, writer, entity);
        }
        // The snapshot's own two records go in beside the linked components; the bucket update
        // finds the effect by them and so keeps its index from being spawned again.
        commands.Add(entity, snapshot.effect);
        commands.Add(entity, snapshot.database);
        Engine::Log::Info("SpawnEffectSystem >> Index:{} Effect: {}", snapshot.database.index, snapshot.database.db);
    }
}

// ---- removal without a death ----

RemoveNotDeadMinionsSystem::RemoveNotDeadMinionsSystem() { UpdateAfter<BattleBucketsSystem>(); }

void RemoveNotDeadMinionsSystem::OnCreate() { RequireForUpdate(world().With<BattleInstance>()); }

void RemoveNotDeadMinionsSystem::OnUpdate() {
    Engine::World& world = this->world();
    // `front()` needs at least one battle, which the requirement in OnCreate provides.
    const int64_t timer = world.Get<BattleInstance>(world.With<BattleInstance>().Entities().front()).timer;

    std::bitset<256> withSnapshots;
    world.With<MinionSnapshot>().Each([&](MinionSnapshot& snapshot) { withSnapshots.set(snapshot.repl.index); });

    // Collected before anything is removed, so that Destroy does not run inside the walk. If two
    // minions share a missing index, only the first is handled in this update.
    std::unordered_map<uint16_t, Engine::Entity> missing;
    world.With<MinionData, EntityDatabase>().Each([&](Engine::Entity entity, MinionData&, EntityDatabase& repl) {
        if (!withSnapshots.test(repl.index)) missing.emplace(repl.index, entity);
    });

    // Built anew from the indexes still missing. One whose snapshots came back is not carried
    // over, so a later gap starts with the full grace again.
    std::unordered_map<uint16_t, int64_t> timers;
    for (const auto& [index, entity] : missing) {
        const auto known = snapshotTimers_.find(index);
        if (known == snapshotTimers_.end()) {
            timers[index] = timer;
            continue;
        }
        // A new phase restarts the countdown above where the wait began: the wait goes on from the new start.
        const int64_t first = std::max(known->second, timer);
        // The timer counts down, so the time waited is the start minus now: a wait begun at 100
        // has lasted 4 when the timer shows 96. If a new phase sets the timer to 180, the start
        // becomes 180 and the time waited 0.
        if (first - timer <= kGrace) {
            timers[index] = first;
            continue;
        }
        // Read before the disposal and Destroy, after which the entity no longer leads to its
        // object.
        const std::string name = ObjectName(world, entity);
        // The object and the health panel are told separately, as destroying the entity is a step
        // of its own. Either link may be absent, for instance on a unit that has no object yet.
        if (ForcedDisposal* driver = LinkedPart<ForcedDisposal>(world, entity)) driver->MakeForceDisposing();
        if (UnitHealthPanel* panel = LinkedPart<UnitHealthPanel>(world, entity)) panel->Delete();
        world.Destroy(entity);
        Engine::Log::Error("RemoveNotDeadMinionsSystem MakeForceDisposing {}", name);
    }
    snapshotTimers_ = std::move(timers);
}

// ---- deaths ----

MinionDeathSystem::MinionDeathSystem() { UpdateAfter<HealthUpdateSystem>(); }

void MinionDeathSystem::OnCreate() {
    RequireForUpdate(world().With<BattleInstance>());
    // A unit with PauseState neither wakes this system nor is visited by it, so its death waits
    // until that component is gone.
    RequireForUpdate(world().With<MinionData, EntityDatabase, StateDeath>().Without<PauseState>());
}

void MinionDeathSystem::OnUpdate() {
    Engine::World& world = this->world();
    // One paused battle is enough to hold back every death in this update.
    bool paused = false;
    world.With<BattleInstance>().Each(
        [&](BattleInstance& battle) { paused = paused || battle.status == BattleInstanceStatus::Pause; });
    if (paused) return;
    const int64_t now = Now(world);
    world.With<MinionData, EntityDatabase, StateDeath>().Without<PauseState>().Each(
        [&](Engine::Entity entity, MinionData&, EntityDatabase&, StateDeath& death) {
            UnitDeath* dying = LinkedPart<UnitDeath>(world, entity);
            // A unit that does not play a death animation gets Die at once and not at its expiry.
            // `isExpired` records the call, so the check after the expiry does not make it a
            // second time.
            if (dying && !dying->PlayDeathAnimation() && !death.isExpired) {
                dying->Die();
                death.isExpired = true;
            }
            // The expiry moment itself still belongs to the unit: with `expire` 500 it stays at
            // 500 and goes at 501.
            if (now <= death.expire) return;
            // Reached by units whose animation was left to run until now. Die comes before the
            // entity's end, while its link to the unit can still be followed.
            if (dying && !death.isExpired) dying->Die();
            // Only queued, so the entity still has its components when the log lines below look up
            // its name.
            Commands().Destroy(entity);
            Engine::Log::Info("I'm dying! {}. Entity: {}", ObjectName(world, entity), entity);
            Engine::Log::Info("_state.expire {}. _battle.CurrentTime: {}", death.expire, now);
        });
}

void EffectDeathSystem::OnCreate() {
    RequireForUpdate(world().With<BattleInstance>());
    RequireForUpdate(world().With<EffectData, StateDeath>().Without<PauseState>());
}

void EffectDeathSystem::OnUpdate() {
    Engine::World& world = this->world();
    const int64_t now = Now(world);
    world.With<EffectData, StateDeath>().Without<PauseState>().Each(
        [&](Engine::Entity entity, EffectData&, StateDeath& death) {
            // An effect may have no scene object; it then skips the particles and the hiding, but
            // its entity still expires.
            SceneTransform* transform = world.Find<SceneTransform>(entity);
            Engine::Object* object = transform ? transform->object.Get() : nullptr;
            if (object && !death.isExpired) {
                // Stops the particle systems while the object stays visible until the expiry, so
                // particles already in the air can be seen out.
                for (auto& particles : object->GetAllInChildren<Engine::ParticleSystem>(Engine::Inactive::Include)) {
                    particles->Stop(false);
                }
            }
            // The same limit as for minions, written the other way round: at `expire` itself the
            // effect is still kept.
            if (death.expire >= now) return;
            Commands().Destroy(entity);
            // The object is hidden here, not destroyed; only the entity is removed.
            if (object) object->SetActive(false);
        });
}

}  // namespace Tarvex::Client
