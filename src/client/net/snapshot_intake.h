#pragma once

#include <cstdint>

#include "data/wire/network_message_raw.h"
#include "engine/ecs/world.h"

// The snapshots of a playing battle become short-lived entities for the battle presentation and the tutorial.
//
// A battle, minion or effect snapshot carries the server time t at which it was made; on the client's clock that is
// t - offset. One made 300 ms or more before the client's present is late and dropped whole, as is one that does not
// decode (a count that is negative or larger than its nested records can hold, a message that ends early).
namespace Tarvex::Client {

struct SnapshotClock {
    int64_t now = 0;     ///< the client's clock, milliseconds
    int64_t offset = 0;  ///< server time minus client time

    static constexpr int64_t kLateAge = 300;

    int64_t ToClient(int64_t serverTime) const { return serverTime - offset; }
    bool IsLate(int64_t serverTime) const { return now - ToClient(serverTime) >= kLateAge; }
};

/// Message 8: one BattleSnapshot entity. Returns whether it was taken.
bool TakeBattleSnapshot(Engine::World& world, Database::NetworkMessageRaw& message, const SnapshotClock& clock);
/// Message 24: a MinionSnapshot entity for every record whose replication index is not 0. Returns how many.
int TakeMinionSnapshots(Engine::World& world, Database::NetworkMessageRaw& message, const SnapshotClock& clock);
/// Message 25: an EffectSnapshot entity for every record whose replication index is not 0. Returns how many.
int TakeEffectSnapshots(Engine::World& world, Database::NetworkMessageRaw& message, const SnapshotClock& clock);
/// Message 18: one TutorialSnapshot entity; no time, no lateness.
bool TakeTutorialSnapshot(Engine::World& world, Database::NetworkMessageRaw& message);

}  // namespace Tarvex::Client
