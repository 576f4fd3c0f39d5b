/*
 * Binds effect entities to pooled objects, one pass per update. The pass collects the entities
 * that have no SceneTransform, finds each one's bucket by its replication index, takes an object
 * for the record's prefab, and then names the entity, activates, places and links the object in
 * that order. An entity that drops out before the link is left unchanged, so it is simply
 * collected again next time. The unit buckets come in only for the aimed effect, which needs the
 * objects of its source and target.
 */
#include "battle/presentation/effects/effect_visualization_system.h"

#include <vector>

#include "battle/presentation/field/entity_proxy_behaviour.h"
#include "battle/presentation/sync/battle_buckets_system.h"
#include "battle/presentation/units/minion_transform_systems.h"
#include "battle/presentation/units/object_pools.h"
#include "battle/presentation/units/unit_links.h"
#include "data/battle/battle_records.h"
#include "data/battle/minion_records.h"
#include "data/database/unit_tables.h"
#include "engine/core/log.h"
#include "engine/ecs/world.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {

using Database::BattleInstance;
using Database::EffectData;
using Database::EntityDatabase;

namespace {

// Returns null for a missing bucket, a dead entity and an entity without an object alike, so
// callers have a single test to make.
Engine::Object* BoundObject(Engine::World& world, const MinionClientBucket* bucket) {
    if (!bucket || !world.IsAlive(bucket->entity)) return nullptr;
    const SceneTransform* bound = world.Find<SceneTransform>(bucket->entity);
    return bound ? bound->object.Get() : nullptr;
}

/// Stands the aimed effect on the near edge of its target, looking from the source; false when either is missing.
bool AimAtTarget(Engine::World& world, Engine::Object& object, const EffectData& effect) {
    BattleBucketsSystem& buckets = world.GetOrCreateSystem<BattleBucketsSystem>();
    const MinionClientBucket* target = buckets.Minions().Find(effect.target);
    const MinionClientBucket* source = buckets.Minions().Find(effect.source);
    Engine::Object* targetObject = BoundObject(world, target);
    Engine::Object* sourceObject = BoundObject(world, source);
    if (!target || !source || !targetObject || !sourceObject) return false;
    // A target without its damage point skips the aiming.
    const Engine::Ref<Engine::Object> point = targetObject->Find("DamagePoint");
    if (!point) return false;
    const Vec3 from = sourceObject->transform().position();
    const Vec3 to = point->transform().position();
    const float r = target->minion.collider;
    // When the source stands exactly on the damage point there is no direction, and normalising a
    // zero vector would give invalid numbers. The z axis is used instead.
    const Vec3 along = glm::length(to - from) > 0 ? glm::normalize(to - from) : Vec3(0, 0, 1);
    object.transform().SetLocalRotation(LookRotation(along));
    // Steps back from the damage point by the collider radius. With the source at (0, 1, 0), the
    // point at (0, 1, 10) and a radius of 0.5, the effect stands at (0, 1, 9.5). A height
    // difference tilts the direction, so the step along the ground is then shorter than the
    // radius.
    object.transform().SetPosition({to.x - r * along.x, EffectVisualizationSystem::kAimedHeight, to.z - r * along.z});
    object.transform().SetLocalScale(point->transform().localScale());
    return true;
}

}  // namespace

void EffectVisualizationSystem::OnCreate() {
    // OnUpdate takes the front of the BattleInstance entities without a check, so it must not run
    // before a battle exists.
    RequireForUpdate(world().With<BattleInstance>());
    RequireForUpdate(world().With<EffectData, EntityDatabase>().Without<SceneTransform>());
}

void EffectVisualizationSystem::OnUpdate() {
    Engine::World& world = this->world();
    const BattleInstance& battle = world.Get<BattleInstance>(world.With<BattleInstance>().Entities().front());
    const float sign = MirroringSign(battle);
    const BucketTable<EffectClientBucket>& buckets = world.GetOrCreateSystem<BattleBucketsSystem>().Effects();

    // The records are copied out first because the loop below adds components to these entities,
    // which would change the query while it is being walked.
    std::vector<EntityDatabase> unbound;
    world.With<EffectData, EntityDatabase>().Without<SceneTransform>().Each(
        [&](EffectData&, EntityDatabase& repl) { unbound.push_back(repl); });
    for (const EntityDatabase& repl : unbound) {
        const EffectClientBucket* bucket = buckets.Find(repl.index);
        if (!bucket) {
            Engine::Log::Info("No effect id {}; SID {} in bucket", repl.index, repl.db);
            continue;
        }
        // From here on the bucket's entity is used, not the one the query found. It may already be
        // dead or have an object, and a second object must not be bound to it.
        if (!world.IsAlive(bucket->entity) || world.Has<SceneTransform>(bucket->entity)) continue;
        const Database::BinaryEffect* record = Database::Effects::Instance().Find(repl.db);
        if (!record || record->prefab.empty()) continue;
        ObjectPooler* pooler = ObjectPooler::instance();
        Engine::Object* object = pooler ? pooler->GetEffect(record->prefab) : nullptr;
        if (!object) continue;

        Engine::Ref<EntityProxyBehaviour> proxy = object->Get<EntityProxyBehaviour>();
        if (!proxy) proxy = Engine::Ref<EntityProxyBehaviour>(object->Add<EntityProxyBehaviour>());
        // The proxy must name the entity before the activation below: components such as
        // EffectDelay read their linked records in OnEnable and would otherwise find none, or
        // those of the object's last use.
        proxy->Entity = bucket->entity;
        object->SetActive(true);
        if (repl.db == kAimedEffect) {
            if (AimAtTarget(world, *object, bucket->effect)) world.Add(bucket->entity, Database::CustomSTransform{});
        } else {
            const Vec3 at = object->transform().position();
            // The field's y becomes the world's z, and only x is mirrored: (3, 5) with sign -1
            // lands at x -3, z 5. The height is kept, so one set during activation, as
            // EffectEnemyScale does, survives.
            object->transform().SetPosition({bucket->effect.position.x * sign, at.y, bucket->effect.position.y});
        }
        LinkObject(world, bucket->entity, *object);
    }
}

}  // namespace Tarvex::Client
