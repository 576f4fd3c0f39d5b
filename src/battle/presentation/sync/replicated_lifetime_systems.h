#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "client/app/system_types.h"
#include "data/battle/minion_records.h"
#include "engine/ecs/system.h"

// The client follows the snapshot stream for when a minion or an effect exists.
//
// - A minion entity is made from the first snapshot of an index that holds no minion, unless that snapshot already
//   shows it dead (Death, Celebrating, Undefined). An effect likewise, unless it is past Expire, with the design
//   components its record lists.
// - A minion whose snapshots stop without a death is removed after more than a second of battle time.
// - A dying minion or an expired effect is removed when its StateDeath expires.
// Removal does not wait for a scene object: an entity that never got one goes on the same timers, skipping the
// steps that need the object, so that it never keeps its index from the next entity.
namespace Tarvex::Client {

class SpawnMinionsSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattleInitialization;
    SpawnMinionsSystem();

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    /// The frame's snapshots, kept to spare the allocation.
    std::vector<const Database::MinionSnapshot*> snapshots_;
};

class SpawnEffectsSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattleInitialization;
    SpawnEffectsSystem();

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

/// Removes a minion that has had no snapshot for more than kGrace milliseconds of battle time. The battle timer
/// counts a phase down; when it starts a new phase (and so jumps up), the wait starts again from there.
class RemoveNotDeadMinionsSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattleInitialization;
    static constexpr int64_t kGrace = 1000;
    RemoveNotDeadMinionsSystem();

    /// Forgets the waits; a next battle starts without any.
    void Clear() { snapshotTimers_.clear(); }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    /// Per replication index without snapshots: the battle timer when they were first found missing.
    std::unordered_map<uint16_t, int64_t> snapshotTimers_;
};

/// Plays a marked minion's death and destroys its entity once the marker has expired; nothing while paused.
class MinionDeathSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattlePresentation;

    /// After the health panels have had the frame's health (HealthUpdateSystem), so that a hero that falls in one
    /// frame is seen at 0 before its panel goes.
    MinionDeathSystem();

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

/// Stops an expired effect's particles and destroys it once the marker has expired.
class EffectDeathSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattlePresentation;

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace Tarvex::Client
