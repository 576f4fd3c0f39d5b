/*
 * Finds the current battle's record and a unit's scene object in the client world, giving null or
 * an empty reference as soon as one link of the lookup is missing.
 */
#include "battle/presentation/effects/linked_records.h"

#include "battle/presentation/sync/battle_buckets_system.h"
#include "battle/presentation/units/unit_links.h"
#include "engine/ecs/world.h"

namespace Tarvex::Client {

const Database::BattleInstance* CurrentBattle() {
    ClientWorld* world = ClientWorld::Instance();
    if (!world) return nullptr;
    // If several battle entities exist, the first one listed is used.
    const auto battles = world->With<Database::BattleInstance>().Entities();
    return battles.empty() ? nullptr : world->Find<Database::BattleInstance>(battles.front());
}

Engine::Ref<Engine::Object> UnitObject(uint8_t index) {
    ClientWorld* world = ClientWorld::Instance();
    auto* buckets = world ? world->GetExistingSystem<BattleBucketsSystem>() : nullptr;
    const MinionClientBucket* bucket = buckets ? buckets->Minions().Find(index) : nullptr;
    // The bucket only names an entity, which may be dead, so that is checked before its component
    // is read.
    if (!bucket || !world->IsAlive(bucket->entity)) return {};
    const SceneTransform* bound = world->Find<SceneTransform>(bucket->entity);
    return bound ? bound->object : Engine::Ref<Engine::Object>();
}

}  // namespace Tarvex::Client
