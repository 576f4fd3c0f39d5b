#include "devserver/game/sandbox_messages.h"

#include "data/wire/message_types.h"
#include "engine/core/log.h"

namespace Tarvex::Server {
namespace {

using Database::NetworkMessageRaw;
using Database::PlayerGameMessage;

std::optional<BattleSimulation::SandboxSquad> ReadSquad(NetworkMessageRaw& message) {
    BattleSimulation::SandboxSquad squad;
    squad.db = message.ReadUShort();
    squad.health = message.ReadFloat();
    squad.damage = message.ReadUShort();
    squad.duration = message.ReadUShort();
    squad.aggro = message.ReadFloat();
    squad.hit = message.ReadUShort();
    squad.bulletSpeed = message.ReadUShort();
    squad.speed = message.ReadFloat();
    squad.collider = message.ReadFloat();
    squad.count = message.ReadUShort();
    squad.level = message.ReadByte();
    if (message.failed) return std::nullopt;
    return squad;
}

}  // namespace

bool ActInSandbox(BattleSimulation& simulation, uint8_t type, NetworkMessageRaw& message) {
    if (!simulation.setup().sandbox) return false;
    switch (static_cast<PlayerGameMessage>(type)) {
        case PlayerGameMessage::SandboxMinionRequest: {
            const auto squad = ReadSquad(message);
            if (!squad || !simulation.SpawnSandboxSquad(*squad))
                Engine::Log::Warning("game: a sandbox squad is refused");
            return true;
        }
        case PlayerGameMessage::ActionSkill: {
            const uint8_t row = message.ReadByte();
            const float x = message.ReadFloat();
            const float z = message.ReadFloat();
            if (message.failed || !simulation.CastSandboxSkill(row, Vec2(x, z)))
                Engine::Log::Warning("game: a sandbox skill {} is refused", row);
            return true;
        }
        case PlayerGameMessage::ExitSandbox: simulation.ExitSandbox(); return true;
        default: return false;
    }
}

}  // namespace Tarvex::Server
