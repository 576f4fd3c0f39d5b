#pragma once

#include <cstdint>

#include "data/database/locales.h"
#include "data/wire/command_io.h"
#include "data/wire/fixed_string.h"
#include "data/wire/message_types.h"

// What the client tells the observer server outside the profile commands (62, in profile_commands.h): the
// connection's own messages, matchmaking and the battle requests.
namespace Tarvex::Database::ObserverCommand {

/// The heartbeat, on the unreliable channel.
using Alive = BareCommand<ObserverPlayerMessage::Alive>;

/// Sent once a connection: the device it comes from. `name` is empty from this client.
struct Authorization {
    static constexpr ObserverPlayerMessage kType = ObserverPlayerMessage::Authorization;
    FixedString64 name;
    FixedString64 deviceId;
    FixedString64 deviceModel;
    FixedString64 operatingSystem;
    int32_t memorySize = 0;            ///< megabytes
    Language language = Language::en;  ///< of the device's system language

    template <class Io>
    static void Fields(Io& io, Authorization& command) {
        io(command.name);
        io(command.deviceId);
        io(command.deviceModel);
        io(command.operatingSystem);
        io(command.memorySize);
        io(command.language);
    }
};

/// Looks for an opponent.
using Matchmaking1x1 = BareCommand<ObserverPlayerMessage::Matchmaking1x1>;
using MatchmakingCancel = BareCommand<ObserverPlayerMessage::MatchmakingCancel>;

/// Asks for a campaign mission.
struct Campaign {
    static constexpr ObserverPlayerMessage kType = ObserverPlayerMessage::Campaign;
    uint16_t campaign = 0;
    uint16_t mission = 0;

    template <class Io>
    static void Fields(Io& io, Campaign& command) {
        io(command.campaign);
        io(command.mission);
    }
};

/// The arranged battle is left.
using BattleExit = BareCommand<ObserverPlayerMessage::BattleExit>;

/// The menu tutorial's state.
struct TutorialUpdate {
    static constexpr ObserverPlayerMessage kType = ObserverPlayerMessage::TutorialUpdate;
    uint16_t hard = 0;
    uint16_t soft = 0;
    int32_t menu = 0;
    uint16_t scenarioIndex = 0;
    uint16_t step = 0;
    uint32_t player = 0;

    template <class Io>
    static void Fields(Io& io, TutorialUpdate& command) {
        io(command.hard);
        io(command.soft);
        io(command.menu);
        io(command.scenarioIndex);
        io(command.step);
        io(command.player);
    }
};

/// Asks for a tutorial battle.
struct Tutorial {
    static constexpr ObserverPlayerMessage kType = ObserverPlayerMessage::Tutorial;
    uint16_t tutorial = 0;

    template <class Io>
    static void Fields(Io& io, Tutorial& command) {
        io(command.tutorial);
    }
};

/// Asks for the whole profile.
using UpdatedProfile = BareCommand<ObserverPlayerMessage::UpdatedProfile>;
using Sandbox = BareCommand<ObserverPlayerMessage::Sandbox>;
using BattleBotxBot = BareCommand<ObserverPlayerMessage::BattleBotxBot>;

}  // namespace Tarvex::Database::ObserverCommand

namespace Tarvex::Database {

/// Every message the observer server takes from a client but the profile commands.
using ObserverCommands =
    CommandSet<ObserverCommand::Alive, ObserverCommand::Authorization, ObserverCommand::Matchmaking1x1,
               ObserverCommand::MatchmakingCancel, ObserverCommand::Campaign, ObserverCommand::BattleExit,
               ObserverCommand::TutorialUpdate, ObserverCommand::Tutorial, ObserverCommand::UpdatedProfile,
               ObserverCommand::Sandbox, ObserverCommand::BattleBotxBot>;

}  // namespace Tarvex::Database
