/*
 * Takes the observer connection entity from request to connection, heartbeats, loss and reload,
 * with its state held in components. ObserverConnectionSystem opens the transport;
 * ObserverReceiveSystem pops its events, authorises on connect and turns packets into message
 * entities. ObserverReachableSystem watches the silence that receiving measures and can ask for a
 * drop, which ObserverDisconnectSystem carries out together with a game reload. ObserverSendSystem
 * drains posted messages only once Status has reached Connected, which keeps the authorisation
 * ahead of them.
 */
#include "client/net/observer_systems.h"

#include "client/app/client_world.h"
#include "client/net/network_message_helper.h"
#include "client/net/observer_components.h"
#include "data/wire/observer_commands.h"
#include "engine/core/log.h"

namespace Tarvex::Client {

using Database::NetworkMessageRaw;
using Database::ObserverPlayerMessage;
using Database::SendResult;
using Engine::Channel;
using Engine::Entity;
using Engine::TransportEventType;

namespace {

// Depends on the order of the enum: values 2 to 5 count as connected, Disconnect (0) and
// LoseConnect (1) do not. A new status has to be placed with this in mind.
bool IsConnected(const ObserverConnectionClient& client) { return client.Status >= ObserverPlayerStatus::Connected; }

/// The first `capacity` bytes of `text`, without cutting a character in two.
std::string_view CutAtCharacter(std::string_view text, size_t capacity) {
    if (text.size() <= capacity) return text;
    // text[end] is the first byte left out. While it is a UTF-8 continuation byte the cut lies
    // inside a character, so it moves back. With capacity 61 and a three-byte character at bytes
    // 60 to 62, end steps from 61 to 60 and the whole character is dropped.
    size_t end = capacity;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

Database::FixedString64 DeviceText(std::string_view text) {
    Database::FixedString64 fixed;
    fixed.Assign(CutAtCharacter(text, Database::FixedString64::kCapacity));
    return fixed;
}

// Sent directly, not through a message entity, so it neither waits behind queued messages nor
// holds them up. The result is ignored, as the next period brings another one.
void SendHeartbeat(ClientWorld& world, Engine::ConnectionId connection) {
    Database::Compose(Database::ObserverCommand::Alive{})
        .Send(world.platform(), world.ObserverTransport(), Channel::Unreliable, connection);
}

}  // namespace

ObserverConnectionAuthorization ObserverConnectionAuthorization::FromDevice(
    const Database::PlayerProfileDevice& device) {
    ObserverConnectionAuthorization authorization;
    authorization.device_id = DeviceText(device.device_id());
    authorization.device_model = DeviceText(device.device_model());
    authorization.operating_system = DeviceText(device.operating_system());
    authorization.memory_size = device.memory_size();
    return authorization;
}

// language is the numeric value of a Database::Language and is cast back without a range check.
NetworkMessageRaw AuthorizationMessage(const ObserverConnectionAuthorization& authorization, uint8_t language) {
    return Database::Compose(
        Database::ObserverCommand::Authorization{.name = authorization.name,
                                                 .deviceId = authorization.device_id,
                                                 .deviceModel = authorization.device_model,
                                                 .operatingSystem = authorization.operating_system,
                                                 .memorySize = authorization.memory_size,
                                                 .language = static_cast<Database::Language>(language)});
}

void ObserverConnectionSystem::OnUpdate() {
    ClientWorld& world = ClientOf(*this);
    // The request component is not removed after connecting; the presence of
    // ObserverConnectionClient is what prevents a second attempt. Once the receive system removes
    // that component, the entity matches here again and reconnects.
    const auto waiting =
        world.With<ObserverConnectionRequest, ObserverConnectionAuthorization>().Without<ObserverConnectionClient>();
    for (const Entity entity : waiting.Entities()) {
        const ObserverAddress& address = world.environment().observer;
        const auto resolved = Engine::ResolveHostName(address.host);
        const auto endpoint = resolved ? Engine::Endpoint::Parse(*resolved, address.port) : std::nullopt;
        if (!endpoint) {
            // Tried again every frame; said once until it works.
            if (!resolveFailureLogged_)
                Log::Warning("The observer server {}:{} cannot be reached", address.host, address.port);
            resolveFailureLogged_ = true;
            continue;
        }
        // Re-arms the warning, so a later failure is logged once more.
        resolveFailureLogged_ = false;
        const Engine::ConnectionId connection = world.ObserverTransport().Connect(*endpoint);
        // The entity is left unchanged, so the next update tries again.
        if (!connection) continue;
        // Status starts as Disconnect although the attempt is under way; the Connect event tests
        // for exactly this value before it authorises.
        Commands().Add(entity, ObserverConnectionClient{connection, ObserverPlayerStatus::Disconnect, 0, *endpoint});
        Commands().Add(entity, ObserverConnectionDisconnected{});
    }
}

void ObserverReceiveSystem::OnCreate() {
    ReceivingSystem::OnCreate();
    // The transport is updated only in OnUpdate, so it is not pumped while no entity has a
    // connection component.
    RequireForUpdate(world().With<ObserverConnectionClient, ObserverConnectionAuthorization>());
}

void ObserverReceiveSystem::OnUpdate() {
    ClientWorld& world = ClientOf(*this);
    Engine::Transport& driver = world.ObserverTransport();
    driver.Update();

    const auto connections = world.With<ObserverConnectionClient, ObserverConnectionAuthorization>();
    for (const Entity entity : connections.Entities()) {
        // A working copy: the changes below take effect only through the write-back at the end of
        // the loop body.
        ObserverConnectionClient client = world.Get<ObserverConnectionClient>(entity);
        // timer starts at 0, so the first heartbeat is due as soon as the connection counts as
        // connected. Status is tested before this update's events are read, so a connection made
        // below gets its first heartbeat in a later update, after the authorisation.
        if (IsConnected(client) && Now() > client.timer) {
            client.timer = Now() + kHeartbeatPeriod;
            SendHeartbeat(world, client.Connection);
        }
        while (auto event = driver.PopEvent(client.Connection)) {
            // Runs before the event is looked at, so an Alive packet resets the silence although
            // nothing else is done with it.
            Heard();
            switch (event->type) {
                case TransportEventType::Data: {
                    // Each break in this case leaves the switch, not the loop, so the events
                    // behind a dropped packet are still handled.
                    if (driver.PeerEndpoint(client.Connection) != client.endpoint) {
                        Log::Warning("A packet not from the observer server is dropped");
                        break;
                    }
                    auto packet = Database::FrameReceivedPacket(event->data);
                    // The null test must stay first, since the second half reads the packet.
                    if (!packet || packet->type == static_cast<uint8_t>(ObserverPlayerMessage::Alive)) break;
                    if (!Database::IsObserverMessage(packet->type)) {
                        // A game-server message here would pass for one of the battle's own (a battle
                        // description set the battle up again and answered with player ready each time).
                        Log::Warning("A message of type {} is not the observer's and is dropped", packet->type);
                        break;
                    }
                    world.Create(NetworkMessageHelper{packet->type, packet->message});
                    break;
                }
                case TransportEventType::Connect: {
                    // Sent straight to the transport, not posted: ObserverSendSystem holds posted
                    // messages until Status is Connected, which is set only after this block. A
                    // further Connect event on the same connection does not authorise again.
                    if (client.Status == ObserverPlayerStatus::Disconnect) {
                        Commands().Remove<ObserverConnectionDisconnected>(entity);
                        const auto language = Database::LanguageFromLocaleName(world.platform().Device().language);
                        AuthorizationMessage(world.Get<ObserverConnectionAuthorization>(entity),
                                             static_cast<uint8_t>(language))
                            .Send(world.platform(), driver, Channel::Reliable, client.Connection);
                    }
                    client.Status = ObserverPlayerStatus::Connected;
                    break;
                }
                case TransportEventType::Disconnect:
                    Log::Error("NetworkEvent.Type.Disconnect from observer");
                    client.Status = ObserverPlayerStatus::LoseConnect;
                    // Without this component and with a request, the entity matches
                    // ObserverConnectionSystem again. Its authorisation component stays and is
                    // used for the next connect.
                    Commands().Remove<ObserverConnectionClient>(entity);
                    Commands().Add(entity, ObserverConnectionRequest{});
                    break;
            }
        }
        // Still valid after a Disconnect event, because the removal is only queued in Commands()
        // at this point.
        world.Get<ObserverConnectionClient>(entity) = client;
    }
}

void ObserverReachableSystem::OnCreate() {
    SinceCreationSystem::OnCreate();
    // Zero on the Now() scale is the moment of creation, so absence is counted from there until
    // focus is first seen.
    lastFocusTime_ = 0;
    RequireForUpdate(world().With<ObserverConnectionClient>());
}

void ObserverReachableSystem::OnUpdate() {
    ClientWorld& world = ClientOf(*this);
    Engine::Platform& device = world.platform();
    const auto* receive = world.GetExistingSystem<ObserverReceiveSystem>();
    // Without a receive system the silence is 0 and never triggers anything. It is already a
    // duration, so it does not matter that now counts from another system's creation.
    const int64_t silence = receive ? receive->LastCommandElapsedTime() : 0;
    const int64_t now = Now();

    // An open keyboard or a held reload counts as presence, so neither adds to the absence time.
    if (device.HasFocus() || device.IsKeyboardVisible() || ReloadHeld()) lastFocusTime_ = now;
    // Set in every update, so the overlay also disappears by itself once packets and internet are
    // back.
    world.ShowLostConnection(silence > kOverlaySilence || !device.IsInternetReachable());

    for (const Entity entity : world.With<ObserverConnectionClient>().Entities()) {
        if (!IsConnected(world.Get<ObserverConnectionClient>(entity))) continue;
        if (HardDisconnect) {
            // Cleared before the request is added, so one flag leads to one drop. The flag set at
            // the bottom of this loop is acted on when a connected entity is next visited.
            HardDisconnect = false;
            Commands().Add(entity, ObserverDisconnectRequest{});
            continue;
        }
        if (!needReload_ && !ReloadHeld()) {
            if (silence > kReloadSilence) {
                needReload_ = true;
            } else if (now - lastFocusTime_ > kReloadAbsence || unfocused_) {
                // Long out of focus: stop running in the background, and reload once the player is back.
                device.SetRunInBackground(false);
                // Keeps this branch reachable after the player returns. Focus has by then reset
                // lastFocusTime_ to now, so the absence test alone would be false and the reload
                // would be missed.
                unfocused_ = true;
                if (device.HasFocus()) {
                    device.SetRunInBackground(true);
                    unfocused_ = false;
                    needReload_ = true;
                }
            }
        }
        // needReload_ stays set while there is no internet, so the reload waits until the device
        // is reachable.
        if (device.IsInternetReachable() && needReload_) {
            needReload_ = false;
            HardDisconnect = true;
        }
    }
}

void ObserverDisconnectSystem::OnCreate() {
    RequireForUpdate(world().With<ObserverConnectionClient, ObserverDisconnectRequest>());
}

void ObserverDisconnectSystem::OnUpdate() {
    ClientWorld& world = ClientOf(*this);
    // Invoked while the connection and its entity still exist.
    world.ObserverDropping.Invoke();
    for (const Entity entity : world.With<ObserverConnectionClient, ObserverDisconnectRequest>().Entities()) {
        world.ObserverTransport().Disconnect(world.Get<ObserverConnectionClient>(entity).Connection);
        // Removes the whole entity, authorisation included, unlike a lost connection, which keeps
        // it for reconnecting.
        world.Destroy(entity);
    }
    // Comes after the loop, so every matching connection is closed before the reload begins.
    world.ReloadGame();
}

void ObserverSendSystem::OnCreate() { RequireForUpdate(world().With<ObserverConnectionClient>()); }

void ObserverSendSystem::OnUpdate() {
    ClientWorld& world = ClientOf(*this);
    const auto connections = world.With<ObserverConnectionClient>().Entities();
    if (connections.empty()) return;
    const ObserverConnectionClient& client = world.Get<ObserverConnectionClient>(connections.front());
    // A message posted while Status is still Disconnect stays an entity and is sent once Status
    // has reached Connected.
    if (!IsConnected(client) || !client.Connection) return;

    for (const Entity entity : world.With<NetworkMessageRaw>().And<ObserverMessageTag>().Entities()) {
        const SendResult result = world.Get<NetworkMessageRaw>(entity).Send(world.platform(), world.ObserverTransport(),
                                                                            Channel::Reliable, client.Connection);
        if (result == SendResult::Refused) break;  // this one and every later one wait, in order
        // Any result other than Refused uses the message up; there is no second attempt.
        Commands().Destroy(entity);
    }
}

}  // namespace Tarvex::Client
