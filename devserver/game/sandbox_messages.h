#pragma once

#include <cstdint>

#include "data/wire/network_message_raw.h"
#include "devserver/game/battle_simulation.h"

namespace Tarvex::Server {

/// The client's messages that only a sandbox battle takes: 19 {entity u16, health f32, damage u16, duration u16,
/// aggro f32, hit u16, bullet speed u16, speed f32, collider f32, count u16, level u8} spawns an edited squad, 12
/// {row position u8, x f32, z f32} casts a hero skill of the sandbox's skill row and 20 leaves the sandbox. False for
/// any other type, or outside a sandbox battle, where the caller handles the message; a malformed one is taken and
/// ignored.
bool ActInSandbox(BattleSimulation& simulation, uint8_t type, Database::NetworkMessageRaw& message);

}  // namespace Tarvex::Server
