#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "client/app/system_types.h"
#include "data/battle/minion_records.h"
#include "engine/ecs/entity.h"
#include "engine/ecs/system.h"

// The lookup from a one-byte replication index to the live minion or effect that holds it, with copies of its
// replicated records as they stood at the start of the frame.
//
// The tables are rebuilt from nothing at every update, whether or not any minion or effect exists, so an index
// never stays taken by an entity of an earlier frame or an earlier battle. Between rebuilds only the spawning of
// minions writes to them (it reserves an index it has just made an entity for).
namespace Tarvex::Client {

struct MinionBucketState {
    bool isHero = false;
    bool isEnable = false;
};

struct MinionClientBucket {
    Engine::Entity entity;
    Database::MinionData minion;
    Database::EntityDatabase repl;
    MinionBucketState state;
};

struct EffectClientBucket {
    Engine::Entity entity;
    Database::EffectData effect;
    Database::EntityDatabase database;
};

/// One bucket per replication index; an index holds at most one.
template <class Bucket>
class BucketTable {
public:
    static constexpr size_t kIndexes = 256;

    bool Contains(uint8_t index) const { return buckets_[index].has_value(); }
    /// The bucket of `index`, or null.
    const Bucket* Find(uint8_t index) const { return buckets_[index] ? &*buckets_[index] : nullptr; }
    /// Adds unless the index holds a bucket already; says whether it added.
    bool TryAdd(uint8_t index, const Bucket& bucket) {
        if (buckets_[index]) return false;
        buckets_[index] = bucket;
        ++count_;
        return true;
    }
    size_t Count() const { return count_; }
    void Clear() {
        buckets_.fill(std::nullopt);
        count_ = 0;
    }

private:
    std::array<std::optional<Bucket>, kIndexes> buckets_{};
    size_t count_ = 0;
};

class BattleBucketsSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattleInitialization;

    BattleBucketsSystem() { UpdateFirst(); }

    BucketTable<MinionClientBucket>& Minions() { return minions_; }
    BucketTable<EffectClientBucket>& Effects() { return effects_; }
    /// Empties both tables; leaving a battle does so.
    void Clear();

protected:
    void OnUpdate() override;

private:
    BucketTable<MinionClientBucket> minions_;
    BucketTable<EffectClientBucket> effects_;
};

}  // namespace Tarvex::Client
