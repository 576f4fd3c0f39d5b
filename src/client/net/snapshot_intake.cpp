/*
 * Turns snapshot messages into entities whose time is on the client's clock, except for the
 * tutorial's, which has none. Each message is decoded completely before anything is created, so a
 * broken or late one leaves no partial set of entities behind.
 */
#include "client/net/snapshot_intake.h"

#include "data/battle/battle_records.h"
#include "data/battle/minion_records.h"
#include "data/wire/wire_io.h"
#include "engine/core/log.h"

namespace Tarvex::Client {

using Database::NetworkMessageRaw;

namespace {

// Shared by minions and effects, which differ only in where the replication index is kept; that
// choice is made at compile time. A result of 0 can mean broken, late, or no usable record.
template <class Snapshot>
int TakeList(Engine::World& world, NetworkMessageRaw& message, const SnapshotClock& clock, std::string_view kind) {
    Database::SnapshotListMessage<Snapshot> list;
    if (!Database::Deserialize(message, list)) {
        Log::Warning("A broken {} snapshot message is dropped", kind);
        return 0;
    }
    // With now 10000 and offset 500, a server time of 10250 becomes 9750 and is taken at an age of
    // 250; 10200 becomes 9700 and is dropped at exactly 300.
    if (clock.IsLate(list.serverTime)) return 0;
    const int64_t time = clock.ToClient(list.serverTime);
    int taken = 0;
    for (Snapshot& record : list.records) {
        uint8_t index = 0;
        if constexpr (std::is_same_v<Snapshot, Database::MinionSnapshot>) {
            index = record.repl.index;
        } else {
            index = record.database.index;
        }
        if (index == 0) continue;
        // All records of one message get the same client time.
        record.time = time;
        world.Create(record);
        ++taken;
    }
    return taken;
}

}  // namespace

bool TakeBattleSnapshot(Engine::World& world, NetworkMessageRaw& message, const SnapshotClock& clock) {
    Database::BattleSnapshotMessage received;
    if (!Database::Deserialize(message, received)) {
        Log::Warning("A broken battle snapshot message is dropped");
        return false;
    }
    if (clock.IsLate(received.serverTime)) return false;
    world.Create(Database::BattleSnapshot{received.instance, received.player, received.enemy,
                                          clock.ToClient(received.serverTime)});
    return true;
}

int TakeMinionSnapshots(Engine::World& world, NetworkMessageRaw& message, const SnapshotClock& clock) {
    return TakeList<Database::MinionSnapshot>(world, message, clock, "minion");
}

int TakeEffectSnapshots(Engine::World& world, NetworkMessageRaw& message, const SnapshotClock& clock) {
    return TakeList<Database::EffectSnapshot>(world, message, clock, "effect");
}

bool TakeTutorialSnapshot(Engine::World& world, NetworkMessageRaw& message) {
    Database::TutorialSnapshot snapshot;
    if (!Database::Deserialize(message, snapshot.instance)) {
        Log::Warning("A broken tutorial snapshot message is dropped");
        return false;
    }
    world.Create(snapshot);
    return true;
}

}  // namespace Tarvex::Client
