#pragma once

#include <cstdint>

#include "client/app/system_types.h"
#include "client/net/clocked_systems.h"
#include "engine/ecs/system.h"

// The game-server connection of one battle. All four systems sit in the battle simulation group, so they run only
// while the flow has the battle groups on, once a frame, on the main thread.
//
//   request --(valid endpoint)--> status 0 + Disconnected tag --(connect: 3 sent)--> 1 Connected
//   1 --(reply 3: offset set)--> 2 Authorized --(message 7)--> 3 Playing: snapshots 8, 24, 25, 18 accepted
//   any --(10, a transport disconnect, or the watchdog)--> disconnect request --> entity gone, notice posted
//
// The first disconnect reason of an update wins. Heartbeat 1 leaves every 200 ms of the client clock from status 1.
namespace Tarvex::Client {

/// Starts the connection of a request, while no other connection is established.
class ServerConnectionSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattleSimulation;

protected:
    void OnUpdate() override;
};

/// Runs the transport, sends the heartbeat and the authorisation, and takes in what the game server sends.
class ServerReceiveSystem : public ReceivingSystem {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattleSimulation;
    static constexpr int64_t kHeartbeatPeriod = 200;

    ServerReceiveSystem() { UpdateAfter<ServerConnectionSystem>(); }

protected:
    void OnUpdate() override;
};

/// Ends a connected battle whose server has been silent for more than 10 s while the device has no internet.
class ServerReachableSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattleSimulation;
    static constexpr int64_t kSilenceLimit = 10000;

    ServerReachableSystem() { UpdateAfter<ServerReceiveSystem>(); }

protected:
    void OnUpdate() override;
};

/// Closes a connection that has a disconnect request and posts the notice (its reason and final message).
class ServerDisconnectSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattleSimulation;

    ServerDisconnectSystem() { UpdateAfter<ServerReceiveSystem>(); }

protected:
    void OnUpdate() override;
};

}  // namespace Tarvex::Client
