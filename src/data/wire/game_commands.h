#pragma once

#include <cstdint>

#include "data/wire/command_io.h"
#include "data/wire/message_types.h"

// What the client tells the game server during a battle. Every message leaves on the reliable channel but the
// heartbeat.
namespace Tarvex::Database::GameCommand {

using Alive = BareCommand<PlayerGameMessage::Alive>;

/// Never sent by this client, which uses the value as the reason of a lost connection; the stand-in closes the
/// connection on it.
using Disconnect = BareCommand<PlayerGameMessage::Disconnect>;

struct Authorization {
    static constexpr PlayerGameMessage kType = PlayerGameMessage::Authorization;
    uint32_t player = 0;

    template <class Io>
    static void Fields(Io& io, Authorization& command) {
        io(command.player);
    }
};

/// The battlefield scene is loaded.
using PlayerPrepare = BareCommand<PlayerGameMessage::PlayerPrepare>;
/// The battle is set up on the client.
using PlayerReady = BareCommand<PlayerGameMessage::PlayerReady>;
/// The ready button of the preparation phase was pressed.
using PlayerReadyToBattle = BareCommand<PlayerGameMessage::PlayerReadyToBattle>;

/// A card (11: its hand slot) or a hero skill (12: its index) played at a field position.
template <PlayerGameMessage Type>
struct PlayAction {
    static constexpr PlayerGameMessage kType = Type;
    uint8_t index = 0;
    float x = 0;
    float y = 0;

    template <class Io>
    static void Fields(Io& io, PlayAction& command) {
        io(command.index);
        io(command.x);
        io(command.y);
    }
};
using ActionCard = PlayAction<PlayerGameMessage::ActionCard>;
using ActionSkill = PlayAction<PlayerGameMessage::ActionSkill>;

using ActionRage = BareCommand<PlayerGameMessage::ActionRage>;
using TutorialTap = BareCommand<PlayerGameMessage::TutorialTap>;

/// A unit of the sandbox with the values of its editor.
struct SandboxMinionRequest {
    static constexpr PlayerGameMessage kType = PlayerGameMessage::SandboxMinionRequest;
    uint16_t minion = 0;  ///< the unit record
    float hp = 0;
    uint16_t damage = 0;
    uint16_t duration = 0;
    float aggro = 0;
    uint16_t hit = 0;
    uint16_t bulletSpeed = 0;
    float speed = 0;
    float collider = 0;
    uint16_t countInSquad = 0;
    uint8_t level = 0;

    template <class Io>
    static void Fields(Io& io, SandboxMinionRequest& command) {
        io(command.minion);
        io(command.hp);
        io(command.damage);
        io(command.duration);
        io(command.aggro);
        io(command.hit);
        io(command.bulletSpeed);
        io(command.speed);
        io(command.collider);
        io(command.countInSquad);
        io(command.level);
    }
};

using ExitSandbox = BareCommand<PlayerGameMessage::ExitSandbox>;
using Pause = BareCommand<PlayerGameMessage::Pause>;
using Resume = BareCommand<PlayerGameMessage::Resume>;

/// The debug control that ends the battle by killing one hero.
struct FastKillHero {
    static constexpr PlayerGameMessage kType = PlayerGameMessage::FastKillHero;
    FastHeroKill side = FastHeroKill::Our;

    template <class Io>
    static void Fields(Io& io, FastKillHero& command) {
        io(command.side);
    }
};

/// A squad moved in the preparation phase, by the offset from the last position sent.
struct MoveMinionOnStart {
    static constexpr PlayerGameMessage kType = PlayerGameMessage::MoveMinionOnStart;
    uint16_t card = 0;
    float dx = 0;
    float dy = 0;
    uint8_t slot = 0;  ///< the hand slot, which names the squad

    template <class Io>
    static void Fields(Io& io, MoveMinionOnStart& command) {
        io(command.card);
        io(command.dx);
        io(command.dy);
        io(command.slot);
    }
};

/// The squad of a hand slot taken back from the field.
struct DestroyNotUsedCard {
    static constexpr PlayerGameMessage kType = PlayerGameMessage::DestroyNotUsedCard;
    uint8_t slot = 0;

    template <class Io>
    static void Fields(Io& io, DestroyNotUsedCard& command) {
        io(command.slot);
    }
};

}  // namespace Tarvex::Database::GameCommand

namespace Tarvex::Database {

/// Every message the game server takes from a client.
using GameCommands =
    CommandSet<GameCommand::Alive, GameCommand::Disconnect, GameCommand::Authorization, GameCommand::PlayerPrepare,
               GameCommand::PlayerReady, GameCommand::PlayerReadyToBattle, GameCommand::ActionCard,
               GameCommand::ActionSkill, GameCommand::ActionRage, GameCommand::TutorialTap,
               GameCommand::SandboxMinionRequest, GameCommand::ExitSandbox, GameCommand::Pause, GameCommand::Resume,
               GameCommand::FastKillHero, GameCommand::MoveMinionOnStart, GameCommand::DestroyNotUsedCard>;

}  // namespace Tarvex::Database
