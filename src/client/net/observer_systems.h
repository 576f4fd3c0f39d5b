#pragma once

#include <cstdint>

#include "client/app/system_types.h"
#include "client/net/clocked_systems.h"
#include "data/lifetimes.h"
#include "data/wire/network_message_raw.h"
#include "engine/ecs/system.h"

// The observer connection: one connection from the world's creation to the application's end, across every scene
// and battle. All five systems run in the initialization root, once a frame, on the main thread.
//
//   request tag, no client --(endpoint valid)--> status 0 + Disconnected tag --(connect: 53 sent)--> status 2
//   status 2 --(transport disconnect)--> status 1, client removed, request tag back: connect again next frame
//   status 2 --(watchdog: HardDisconnect)--> disconnect request --> entity destroyed, game reloaded
//
// Heartbeat 51 leaves every second from status 2. Outgoing messages leave from status 2 in the order posted.
namespace Tarvex::Client {

/// Makes the transport connection for a request that has none.
class ObserverConnectionSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::InitializationRoot;

protected:
    void OnUpdate() override;

private:
    bool resolveFailureLogged_ = false;
};

/// Runs the transport, sends the heartbeat and the authorisation, and turns every received packet but a heartbeat
/// into a NetworkMessageHelper entity for the flow.
class ObserverReceiveSystem : public ReceivingSystem {
public:
    static constexpr ClientGroup kGroup = ClientGroup::InitializationRoot;
    static constexpr int64_t kHeartbeatPeriod = 1000;

    ObserverReceiveSystem() { UpdateAfter<ObserverConnectionSystem>(); }

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

/// The watchdog: shows the lost-connection overlay during silence or without internet, and drops the connection
/// for a reload after a long silence, after a long absence from focus, or when asked to.
class ObserverReachableSystem : public SinceCreationSystem {
public:
    static constexpr ClientGroup kGroup = ClientGroup::InitializationRoot;
    static constexpr int64_t kOverlaySilence = 3000;
    static constexpr int64_t kReloadSilence = 10000;
    static constexpr int64_t kReloadAbsence = 20000;

    ObserverReachableSystem() { UpdateAfter<ObserverReceiveSystem>(); }

    /// Set to drop the observer connection and reload the game as soon as the connection has sent its
    /// authorisation: by a profile in another language, the error window, the app-needs-download window.
    bool HardDisconnect = false;
    /// True while a store purchase runs (set by the store, for as long as the client runs, since a purchase outlasts a
    /// reload of the world) or the player-name field takes input (set by the name window): neither a silence nor an
    /// absence then leads to a reload.
    static bool& PurchaseInProgress() {
        return Database::ClientLifetime().Of<Database::Held<struct PurchaseHold, bool>>().value;
    }
    bool nameInputFocused = false;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    bool ReloadHeld() const { return PurchaseInProgress() || nameInputFocused; }

    int64_t lastFocusTime_ = 0;
    bool unfocused_ = false;
    bool needReload_ = false;
};

/// Drops the connection on a disconnect request and reloads the game.
class ObserverDisconnectSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::InitializationRoot;

    ObserverDisconnectSystem() { UpdateAfter<ObserverReceiveSystem>(); }

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

/// Sends every ObserverMessageTag entity on the reliable pipeline once the authorisation has gone out, in the
/// order posted. A message that the transport refuses (its window is full) waits, with every later one, for the
/// next frame; one taken without internet is lost.
class ObserverSendSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::InitializationRoot;

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

/// The authorisation request 53 of an authorisation entity, in the device's system language.
Database::NetworkMessageRaw AuthorizationMessage(const struct ObserverConnectionAuthorization& authorization,
                                                 uint8_t language);

}  // namespace Tarvex::Client
