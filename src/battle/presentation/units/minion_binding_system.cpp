/*
 * Gives each living minion without a scene object one, either from those already registered for
 * its design or from the pool, which may deliver it later. Each update numbers the unbound minions
 * of a squad and averages their positions, so that the squad's first unit can show the deploy
 * timer at the centre. If that unit's object is still on its way, the centre waits in
 * minionCenters_ until Arrived picks it up. Both routes end in InitGameObject, which links the
 * object to the entity and starts the unit.
 */
#include "battle/presentation/units/minion_binding_system.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "battle/presentation/field/entity_proxy_behaviour.h"
#include "battle/presentation/sync/battle_buckets_system.h"
#include "battle/presentation/units/object_pools.h"
#include "battle/presentation/units/unit_links.h"
#include "data/battle/battle_records.h"
#include "data/database/unit_tables.h"
#include "engine/core/log.h"
#include "engine/ecs/world.h"

namespace Tarvex::Client {

using Database::BattleInstance;
using Database::BattlePlayerSide;
using Database::EntityDatabase;
using Database::MinionData;
using Database::MinionState;

namespace {

/// The model part whose x scale shows which way the unit faces.
Engine::Object* MainPart(Engine::Object& object) {
    // A direct "Main" wins over one under "Group"; a model with neither keeps its scale.
    if (Engine::Ref<Engine::Object> main = object.Find("Main")) return main.Get();
    if (Engine::Ref<Engine::Object> main = object.Find("Group/Main")) return main.Get();
    return nullptr;
}

}  // namespace

// The side is part of the key, so equal card indexes on both sides stay separate squads: card 3
// gives 3 on the left and 3 + kRightSquadOffset on the right.
uint16_t MinionGameObjectInitializationSystem::SquadKey(const MinionData& minion) {
    const uint16_t offset = minion.side == BattlePlayerSide::Left ? 0 : kRightSquadOffset;
    return static_cast<uint16_t>(minion.card_index + offset);
}

void MinionGameObjectInitializationSystem::Spawned(uint16_t index, Engine::Object& object) {
    spawned_[index].emplace_back(object);
}

// The caller gives no index, so every list is searched for this very object. Erasing invalidates
// the iterator, hence the return straight after it.
void MinionGameObjectInitializationSystem::Unspawn(Engine::Object& object) {
    for (auto& [index, list] : spawned_) {
        for (auto at = list.begin(); at != list.end(); ++at) {
            if (at->Get() != &object) continue;
            list.erase(at);
            return;
        }
    }
}

void MinionGameObjectInitializationSystem::Clear() {
    spawned_.clear();
    awaiting_.clear();
    minionCenters_.clear();
}

void MinionGameObjectInitializationSystem::OnCreate() { RequireForUpdate(world().With<BattleInstance>()); }

void MinionGameObjectInitializationSystem::OnUpdate() {
    Engine::World& world = this->world();
    const BattleInstance& battle = world.Get<BattleInstance>(world.With<BattleInstance>().Entities().front());
    const BattlePlayerSide local = battle.players.Get(battle.players.player).side;
    const BucketTable<MinionClientBucket>& buckets = world.GetOrCreateSystem<BattleBucketsSystem>().Minions();

    // Gathered before any binding, since binding gives entities the component that this query
    // excludes.
    std::vector<EntityDatabase> unbound;
    world.With<MinionData, EntityDatabase>().Without<SceneTransform>().Each(
        [&](MinionData&, EntityDatabase& repl) { unbound.push_back(repl); });

    std::unordered_map<uint16_t, uint8_t> counts;
    std::unordered_map<uint16_t, Vec2> sums;
    std::unordered_map<uint16_t, Engine::Ref<Engine::Object>> firsts;
    for (const EntityDatabase& repl : unbound) {
        const MinionClientBucket* found = buckets.Find(repl.index);
        Database::BinaryEntity design;
        // A minion that is already dead gets no object, and neither does one whose design is not
        // in the table. Being skipped here, it also takes no number and does not shift the squad's
        // centre.
        if (!found || found->minion.health <= 0 || found->minion.state == MinionState::Death ||
            !Database::Entities::Instance().Get(repl.db, design)) {
            continue;
        }
        Engine::Ref<Engine::Object> registered;
        if (auto list = spawned_.find(repl.db); list != spawned_.end() && !list->second.empty()) {
            registered = list->second.front();
            // Taken off the list so that no second minion of the same design gets the same object.
            list->second.pop_front();
        }
        MinionClientBucket bucket = *found;
        // A player on the right sees the field mirrored, so x = 4 becomes -4. Only the copy
        // changes; the shared bucket table keeps the field's own coordinates.
        if (local == BattlePlayerSide::Right) bucket.minion.mposition.x = -bucket.minion.mposition.x;
        const uint16_t key = SquadKey(bucket.minion);
        // Minions still waiting for an object are counted too, so three unbound units get 0, 1 and
        // 2 and the centre covers them all.
        const uint8_t number = counts[key]++;
        sums[key] += bucket.minion.mposition;
        const bool isEnemy = bucket.minion.side != local;

        if (registered) {
            if (number == 0) firsts[key] = registered;
            InitGameObject(*registered, bucket, isEnemy, number);
            continue;
        }
        if (awaiting_.contains(repl.index)) continue;
        ObjectPooler* pooler = ObjectPooler::instance();
        if (!pooler) continue;
        // Entered before the request, so that a callback running inside the call finds the index
        // to erase. Until then, later frames do not ask for a second object.
        awaiting_.insert(repl.index);
        const uint8_t index = repl.index;
        Engine::Object* now = pooler->GetMinion(
            design,
            [this, bucket, isEnemy, key, number](Engine::Object& object) {
                // The bucket, key and number were captured by value, as the object may arrive
                // after this frame's locals are gone.
                Arrived(object, bucket, isEnemy, key, number);
            },
            [this, index] { awaiting_.erase(index); });
        if (now && number == 0) firsts[key] = Engine::Ref<Engine::Object>(*now);
    }

    for (const auto& [key, count] : counts) {
        // Card index 0 on either side gets no squad centre.
        if (key == 0 || key == kRightSquadOffset) continue;
        // The count is at least 1 for any key present. Units at (1, 2), (3, 2) and (5, 5) give (3,
        // 3), which on the ground is (3, 0, 3).
        const Vec2 centre = sums[key] / static_cast<float>(count);
        const Vec3 ground{centre.x, 0, centre.y};
        const auto first = firsts.find(key);
        UnitStarter* starter = first != firsts.end() && first->second
                                   ? first->second->GetInChildren<UnitStarter>(Engine::Inactive::Include).Get()
                                   : nullptr;
        if (starter) {
            starter->SetTimerPosition(ground);
        } else if (first == firsts.end()) {
            // A centre already waiting under this key is kept, so later frames do not move it.
            minionCenters_.emplace(key, ground);
        }
    }
}

void MinionGameObjectInitializationSystem::Arrived(Engine::Object& object, const MinionClientBucket& bucket,
                                                   bool isEnemy, uint16_t key, uint8_t numberInSquad) {
    // Done before the checks below, so the index is released even when the object is not used.
    awaiting_.erase(bucket.repl.index);
    Engine::World& world = this->world();
    // A late object whose minion has gone, or was bound meanwhile, stays free in the pool.
    if (!world.IsAlive(bucket.entity) || world.Has<SceneTransform>(bucket.entity)) return;
    InitGameObject(object, bucket, isEnemy, numberInSquad);
    if (numberInSquad != 0) return;
    const auto centre = minionCenters_.find(key);
    if (centre == minionCenters_.end()) return;
    if (auto starter = object.GetInChildren<UnitStarter>(Engine::Inactive::Include)) {
        starter->SetTimerPosition(centre->second);
    }
    // Used once; the next squad with this key must store its own centre.
    minionCenters_.erase(centre);
}

void MinionGameObjectInitializationSystem::InitGameObject(Engine::Object& object, const MinionClientBucket& bucket,
                                                          bool isEnemy, uint8_t numberInSquad) {
    Engine::World& world = this->world();
    Engine::Ref<EntityProxyBehaviour> proxy = object.Get<EntityProxyBehaviour>();
    if (!proxy) proxy = Engine::Ref<EntityProxyBehaviour>(object.Add<EntityProxyBehaviour>());
    proxy->Entity = bucket.entity;
    const Vec3 at = object.transform().position();
    // The field's y becomes the scene's z, while the object keeps its own height.
    object.transform().SetPosition({bucket.minion.mposition.x, at.y, bucket.minion.mposition.y});
    LinkObject(world, bucket.entity, object);
    object.SetActive(true);

    Engine::Ref<UnitStarter> starter = object.GetInChildren<UnitStarter>(Engine::Inactive::Include);
    if (starter) starter->SetHero(Database::Heroes::Instance().IsHero(bucket.repl.db));
    if (Engine::Object* main = MainPart(object)) {
        // The sign is set, not flipped, so a reused object faces the right way whatever its last life was.
        Vec3 scale = main->transform().localScale();
        scale.x = isEnemy ? -std::abs(scale.x) : std::abs(scale.x);
        main->transform().SetLocalScale(scale);
    }
    // By now the object is placed, linked and shown; without a starter only the start itself is
    // left out.
    if (!starter) {
        Engine::Log::Info("Minion started state failed");
        return;
    }
    starter->MakeStarted(numberInSquad, isEnemy, bucket.minion, bucket.repl.db);
    Engine::Log::Info("Minion started state inited");
}

}  // namespace Tarvex::Client
