#pragma once

#include "client/app/system_types.h"

namespace Tarvex::Engine {
class World;
}

namespace Tarvex::Client {

/// Adds the snapshot, bucket, spawning and removal systems of the battle view.
void RegisterSyncSystems(SystemTypeList& types);

/// Forgets what the replication keeps between frames, for a next battle: the bucket tables, the waits for missing
/// snapshots, the tracked minions' states, the attack charges and the binding's registrations, pending loads and
/// squad centres. The battle view calls it on every reset of the battle state. Systems that do not exist yet are
/// left alone.
void ResetReplication(Engine::World& world);

}  // namespace Tarvex::Client
