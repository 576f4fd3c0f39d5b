#pragma once

#include <cstdint>

#include "data/profile/profile_records.h"
#include "data/wire/fixed_string.h"
#include "engine/net/endpoint.h"
#include "engine/net/transport.h"

// The observer connection entity. Exactly one entity of the client world carries it, from the world's creation to
// the end of the application; a game reload replaces it by a new one.
namespace Tarvex::Client {

/// The entity wants a transport connection.
struct ObserverConnectionRequest {};

/// What the authorisation message says. `name` stays empty in this client.
struct ObserverConnectionAuthorization {
    uint32_t player_id = 0;
    Database::FixedString64 name;
    Database::FixedString64 device_id;
    Database::FixedString64 device_model;
    Database::FixedString64 operating_system;
    int32_t memory_size = 0;

    /// Texts longer than 61 bytes are cut at a character boundary.
    static ObserverConnectionAuthorization FromDevice(const Database::PlayerProfileDevice& device);
};

enum class ObserverPlayerStatus : int32_t {
    Disconnect = 0,
    LoseConnect = 1,
    Connected = 2,  ///< the transport is up and the authorisation has gone out
    Authorized = 3,
    Matchmaking = 4,
    BattleReady = 5,
};

/// Present while a transport connection exists or is being made.
struct ObserverConnectionClient {
    Engine::ConnectionId Connection;
    ObserverPlayerStatus Status = ObserverPlayerStatus::Disconnect;
    /// Receive-stopwatch milliseconds at which the next heartbeat is due.
    int64_t timer = 0;
    /// Where the connection goes; packets from anywhere else are dropped.
    Engine::Endpoint endpoint;
};

/// The transport has not yet reported the connection as established.
struct ObserverConnectionDisconnected {};

/// Drop the connection and reload the game.
struct ObserverDisconnectRequest {};

/// Routes an outgoing message entity (with its NetworkMessageRaw) to the observer server.
struct ObserverMessageTag {};

}  // namespace Tarvex::Client
