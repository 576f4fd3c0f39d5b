/*
 * Takes one battle's connection from a request to its closing notice. The state sits in components
 * of a connection entity, and the components present decide which system acts on it: a request
 * without a client gets connected, the receive system then advances the client's status as
 * messages arrive, and a disconnect request hands the entity to the disconnect system. That last
 * system closes the transport connection, destroys the entity and posts the reason to the flow.
 * The status gates what is accepted, so the clock offset is known before the first snapshot is
 * taken.
 */
#include "client/net/server_systems.h"

#include "client/app/client_world.h"
#include "client/app/system_groups.h"
#include "client/net/network_message_helper.h"
#include "client/net/server_components.h"
#include "client/net/snapshot_intake.h"
#include "data/wire/game_commands.h"
#include "engine/core/log.h"

namespace Tarvex::Client {

using Database::NetworkMessageRaw;
using Database::PlayerGameMessage;
using Database::PlayerGameStatus;
using Engine::Channel;
using Engine::Entity;
using Engine::TransportEventType;
using Server::ServerConnectionAuthorization;
using Server::ServerConnectionClient;
using Server::ServerConnectionDisconnected;
using Server::ServerConnectionRequest;
using Server::ServerDisconnectRequest;

namespace {

/// The connection entity that the receive, watchdog and disconnect systems work on.
auto ConnectionQuery(Engine::World& world) {
    // A pending request does not match: it has no ServerConnectionClient until the connection
    // system has added one.
    return world.With<ServerConnectionClient, ServerConnectionRequest, ServerConnectionAuthorization>();
}

void Post(Engine::World& world, uint8_t type, const NetworkMessageRaw& message) {
    world.Create(NetworkMessageHelper{type, message});
}

// Unreliable is enough here, because a lost heartbeat is followed by another one a period later.
void SendHeartbeat(ClientWorld& world, Engine::ConnectionId connection) {
    Database::Compose(Database::GameCommand::Alive{})
        .Send(world.platform(), world.GameServerTransport(), Channel::Unreliable, connection);
}

// Reliable, because this is sent once, on the connect event, and the status cannot pass Connected
// without the reply.
void SendAuthorization(ClientWorld& world, uint32_t player, Engine::ConnectionId connection) {
    Database::Compose(Database::GameCommand::Authorization{.player = player})
        .Send(world.platform(), world.GameServerTransport(), Channel::Reliable, connection);
}

/// Handles one data message of the connection; `end` records a disconnect request.
template <class End>
void Dispatch(ClientWorld& world, ServerConnectionClient& client, uint8_t type, NetworkMessageRaw& message, End&& end) {
    const int64_t now = world.Battle().CurrentTime();
    const SnapshotClock clock{now, client.offset};
    const bool playing = client.status == PlayerGameStatus::Playing;
    switch (static_cast<PlayerGameMessage>(type)) {
        case PlayerGameMessage::Authorization:
            // Taken once only: a repeated reply would move the offset in mid-battle and set a
            // playing connection back to Authorized.
            if (client.status != PlayerGameStatus::Connected) return;
            // With a server time of 10500 read at client time 10000 the offset is 500, so a
            // snapshot stamped 10700 belongs to client time 10200.
            client.offset = message.ReadLong() - now;
            client.status = PlayerGameStatus::Authorized;
            Post(world, type, message);
            return;
        case PlayerGameMessage::BattleInstance:
            Log::Info("[Player < Game] >> PlayerGameMessage.BattleInstance");
            // Requiring Authorized means the offset is already set when Playing opens the way for
            // snapshots; a second instance message is ignored.
            if (client.status != PlayerGameStatus::Authorized) return;
            client.status = PlayerGameStatus::Playing;
            Post(world, type, message);
            return;
        case PlayerGameMessage::BattleSnapshot:
            if (playing) TakeBattleSnapshot(world, message, clock);
            return;
        case PlayerGameMessage::MinionSnapshot:
            if (playing) TakeMinionSnapshots(world, message, clock);
            return;
        case PlayerGameMessage::EffectSnapshot:
            if (playing) TakeEffectSnapshots(world, message, clock);
            return;
        case PlayerGameMessage::TutorialSnapshot:
            // Without focus the tutorial snapshot is dropped, not kept for later.
            if (playing && world.platform().HasFocus()) TakeTutorialSnapshot(world, message);
            return;
        case PlayerGameMessage::BattleFinish:
            Log::Info("[Player < Game] >> PlayerGameMessage.BattleFinish >> Disconnect");
            // Not posted from here: the message travels in the disconnect request, and the flow
            // gets it once the connection has been closed.
            end(Server::kBattleFinishedReason, message);
            return;
        default:
            // The observer's messages come only from the observer: here one would pass for its result or its
            // next battle.
            if (!Database::IsGameMessage(type)) {
                Log::Warning("A message of type {} is not the game server's and is dropped", type);
                return;
            }
            Post(world, type, message);
            return;
    }
}

}  // namespace

void ServerConnectionSystem::OnUpdate() {
    ClientWorld& world = ClientOf(*this);
    const auto established = ConnectionQuery(world).Without<ServerConnectionDisconnected>();
    if (established.Any()) return;
    // A request that already has a client is left out, so a connection still being made is not
    // started again each frame.
    const auto pending =
        world.With<ServerConnectionRequest, ServerConnectionAuthorization>().Without<ServerConnectionClient>();
    for (const Entity entity : pending.Entities()) {
        const ServerConnectionRequest& request = world.Get<ServerConnectionRequest>(entity);
        Log::Info("Server ip: {}", request.ip.view());
        Log::Info("Server Port: {}", request.port);
        Log::Info("Time: {}", world.Battle().CurrentTime());
        const auto endpoint = Engine::Endpoint::Parse(request.ip.view(), request.port);
        if (!endpoint) {
            // Nothing would ever connect: end the battle as a lost server instead of waiting under the cover.
            Log::Error("Wrong network point {} {}", request.ip.view(), request.port);
            // Destroying the entity keeps the bad address from being parsed again next frame. The
            // notice is posted directly because the disconnect system matches only entities with a
            // client.
            Commands().Destroy(entity);
            Post(world, Server::kConnectionLostReason, {});
            continue;
        }
        const Engine::ConnectionId connection = world.GameServerTransport().Connect(*endpoint);
        // The entity stays as it was, so the next update tries it again.
        if (!connection) continue;
        ServerConnectionClient client;
        client.connection = connection;
        client.endpoint = *endpoint;
        Commands().Add(entity, client);
        Commands().Add(entity, ServerConnectionDisconnected{});
        return;  // one connection at a time
    }
}

void ServerReceiveSystem::OnUpdate() {
    ClientWorld& world = ClientOf(*this);
    // Also without a connection: one just closed still sends what it had queued (commands sent as the battle ended).
    Engine::Transport& driver = world.GameServerTransport();
    driver.Update();
    const auto connections = ConnectionQuery(world).Without<ServerDisconnectRequest>().Entities();
    if (connections.empty()) return;
    const Entity entity = connections.front();

    // A working copy: changes to status, offset and heartbeat time reach the component only
    // through the write after the event loop, so a return added in between would lose them.
    ServerConnectionClient client = world.Get<ServerConnectionClient>(entity);
    const int64_t now = world.Battle().CurrentTime();
    // This runs before the events are read, so the first heartbeat leaves in the update after the
    // connect. A heartbeat at 5000 sets alive to 5200, and the next one leaves in the first update
    // at 5201 or later.
    if (client.status >= PlayerGameStatus::Connected && client.alive < now) {
        client.alive = now + kHeartbeatPeriod;
        SendHeartbeat(world, client.connection);
    }

    // A finish and a transport disconnect in one update: the first reason is the one the flow hears.
    bool ending = false;
    auto end = [&](uint8_t reason, const NetworkMessageRaw& message) {
        if (ending) return;
        ending = true;
        ServerDisconnectRequest request{reason, message};
        Commands().Add(entity, request);
    };

    while (auto event = driver.PopEvent(client.connection)) {
        // Called before the event's type or origin is looked at, so a connect, a disconnect or a
        // packet dropped below counts as hearing something too.
        Heard();
        switch (event->type) {
            case TransportEventType::Connect:
                client.status = PlayerGameStatus::Connected;
                Log::Info("[Player < Game] >> NetworkEvent.Type.Connect");
                // From here on the watchdog covers this connection, and the connection system
                // starts no other.
                Commands().Remove<ServerConnectionDisconnected>(entity);
                SendAuthorization(world, world.Get<ServerConnectionAuthorization>(entity).player, client.connection);
                Log::Info("Auth");
                break;
            case TransportEventType::Disconnect:
                Log::Info("NetworkEvent.Type.Disconnect >> {}", world.Battle().CurrentTime());
                end(Server::kConnectionLostReason, {});
                // This leaves the switch, not the loop: events still queued are handled, but they
                // can no longer change the reason.
                break;
            case TransportEventType::Data: {
                if (driver.PeerEndpoint(client.connection) != client.endpoint) {
                    Log::Warning("A packet not from the game server is dropped");
                    break;
                }
                auto packet = Database::FrameReceivedPacket(event->data);
                // A packet that yields no message is skipped, and the connection goes on.
                if (packet) Dispatch(world, client, packet->type, packet->message, end);
                break;
            }
        }
    }
    world.Get<ServerConnectionClient>(entity) = client;
}

void ServerReachableSystem::OnUpdate() {
    ClientWorld& world = ClientOf(*this);
    // Silence alone does not end the battle here; while the internet is reachable, that is left to
    // the transport's own disconnect.
    if (world.platform().IsInternetReachable()) return;
    const auto* receive = world.GetExistingSystem<ServerReceiveSystem>();
    // The limit itself still passes: 10000 ms of silence is tolerated, 10001 is not.
    if (!receive || receive->LastCommandElapsedTime() <= kSilenceLimit) return;
    // A connection that already has a disconnect request keeps its first reason, and one not yet
    // established is left to the transport.
    const auto connected =
        ConnectionQuery(world).Without<ServerDisconnectRequest>().Without<ServerConnectionDisconnected>();
    for (const Entity entity : connected.Entities()) {
        Commands().Add(entity, ServerDisconnectRequest{Server::kConnectionLostReason, {}});
    }
}

void ServerDisconnectSystem::OnUpdate() {
    ClientWorld& world = ClientOf(*this);
    for (const Entity entity : ConnectionQuery(world).And<ServerDisconnectRequest>().Entities()) {
        // The connection id is read from the entity's component, so the close has to come before
        // the entity is destroyed.
        world.GameServerTransport().Disconnect(world.Get<ServerConnectionClient>(entity).connection);
        // A copy, so that the notice below does not read from an entity already given up for
        // destruction.
        const ServerDisconnectRequest request = world.Get<ServerDisconnectRequest>(entity);
        Commands().Destroy(entity);
        Post(world, request.protocol, request.data);
    }
}

}  // namespace Tarvex::Client
