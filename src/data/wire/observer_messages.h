#pragma once

#include <cstdint>
#include <vector>

#include "data/profile/player_profile.h"
#include "data/wire/observer_records.h"

// The payloads of observer messages that are more than one record.
namespace Tarvex::Database {

/// Message 53 from the server: its time, the profile, and where a battle of the player still runs.
struct AuthorizationReply {
    int64_t serverTime = 0;
    PlayerProfileInstance profile;
    bool battleRunning = false;
    FixedString64 host;  ///< only on the wire while a battle runs
    uint16_t port = 0;

    template <class Io>
    static void Fields(Io& io, AuthorizationReply& reply) {
        io(reply.serverTime);
        PlayerProfileInstance::Fields(io, reply.profile);
        io(reply.battleRunning);
        if (!reply.battleRunning) return;
        io(reply.host);
        io(reply.port);
    }
};

/// Message 59: the game server to join and the opponents.
struct BattleReady {
    FixedString64 host;
    uint16_t port = 0;
    std::vector<ObserverBattlePlayer> opponents;

    template <class Io>
    static void Fields(Io& io, BattleReady& ready) {
        io(ready.host);
        io(ready.port);
        ListFields<uint8_t>(io, ready.opponents,
                            [](Io& io, ObserverBattlePlayer& player) { ObserverBattlePlayer::Fields(io, player); });
    }
};

}  // namespace Tarvex::Database
