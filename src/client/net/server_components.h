#pragma once

#include <cstdint>

#include "data/wire/fixed_string.h"
#include "data/wire/message_types.h"
#include "data/wire/network_message_raw.h"
#include "engine/ecs/entity.h"
#include "engine/net/endpoint.h"
#include "engine/net/transport.h"

// The game-server connection entity: one per battle connection, made by the flow with a request and an
// authorisation, ended by a disconnect request.
namespace Tarvex::Server {

/// Where to connect: an IPv4 address as text, and a port.
struct ServerConnectionRequest {
    Database::FixedString64 ip;
    uint16_t port = 0;
};

/// The player id that authorisation 3 carries.
struct ServerConnectionAuthorization {
    uint32_t player = 0;
};

/// The live connection.
struct ServerConnectionClient {
    Engine::ConnectionId connection;
    Database::PlayerGameStatus status = Database::PlayerGameStatus::Disconnected;
    /// Server time minus client time in milliseconds, measured at authorisation.
    int64_t offset = 0;
    Engine::Entity player;  ///< not used
    /// Client-clock milliseconds at which the next heartbeat is due.
    int64_t alive = 0;
    int64_t debug = 0;  ///< not used
    /// Where the connection goes; packets from anywhere else are dropped.
    Engine::Endpoint endpoint;
};

/// The transport has not yet reported the connection as established.
struct ServerConnectionDisconnected {};

/// Close this connection and tell the flow why: `protocol` is the reason (10 finished, 2 lost), `data` the final
/// message.
struct ServerDisconnectRequest {
    uint8_t protocol = 0;
    Database::NetworkMessageRaw data;
};

/// Routes an outgoing message entity (with its NetworkMessageRaw) to the game server.
struct ServerMessageTag {};

/// The reasons of a disconnect notice.
inline constexpr uint8_t kBattleFinishedReason = static_cast<uint8_t>(Database::PlayerGameMessage::BattleFinish);
inline constexpr uint8_t kConnectionLostReason = static_cast<uint8_t>(Database::PlayerGameMessage::Disconnect);

}  // namespace Tarvex::Server
