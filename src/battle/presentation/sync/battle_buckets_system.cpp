/*
 * Rebuilds both index tables from the entities that carry the replicated components.
 */
#include "battle/presentation/sync/battle_buckets_system.h"

#include "engine/ecs/world.h"

namespace Tarvex::Client {

using Database::EffectData;
using Database::EntityDatabase;
using Database::MinionData;
using Database::MinionHeroTag;

void BattleBucketsSystem::Clear() {
    minions_.Clear();
    effects_.Clear();
}

void BattleBucketsSystem::OnUpdate() {
    Clear();
    Engine::World& world = this->world();
    world.With<MinionData, EntityDatabase>().Each([&](Engine::Entity entity, MinionData& minion, EntityDatabase& repl) {
        // `isEnable` is true for a bucket built from an entity, while the empty one that
        // SpawnMinionsSystem reserves leaves it false.
        const MinionBucketState state{.isHero = world.Has<MinionHeroTag>(entity), .isEnable = true};
        // When two entities share an index, the first one visited keeps the bucket.
        minions_.TryAdd(repl.index, MinionClientBucket{entity, minion, repl, state});
    });
    world.With<EffectData, EntityDatabase>().Each([&](Engine::Entity entity, EffectData& effect, EntityDatabase& repl) {
        effects_.TryAdd(repl.index, EffectClientBucket{entity, effect, repl});
    });
}

}  // namespace Tarvex::Client
