#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "app/app/client_start.h"
#include "engine/core/clock.h"
#include "engine/net/transport.h"

namespace Tarvex::Database {
struct DesignData;
class PlayerProfileInstance;
}  // namespace Tarvex::Database
namespace Tarvex::Engine {
class Transport;
}
namespace Tarvex::Server {
class AnalyticsLog;
class DatagramRelay;
class FileHost;
class GameServer;
class Observer;
class ServedFiles;
struct ObserverOptions;
}  // namespace Tarvex::Server

namespace Tarvex::Harness {

/// The stand-in for the game's servers, in the journey's process: it serves the same files as tarvex-devserver,
/// over HTTPS on a free loopback port with its own certificate, and runs the observer server on the journey's
/// clock, and the game server that it arranges battles on, both stepped once a frame.
class StandIn {
public:
    /// Keeps the certificate and the analytics log in `dataFolder`. Throws when it cannot start.
    StandIn(const std::filesystem::path& dataFolder, const Engine::Clock& clock);
    ~StandIn();
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    /// What the game is started with, so that it talks to this stand-in.
    const App::ServiceOverrides& overrides() const { return overrides_; }

    /// Answers what arrived and sends what is due, once a frame.
    void Update();

    /// The paths of the analytics posts the file host has taken, in order.
    std::vector<std::string> AnalyticsPosts() const;
    /// The loopback ports of a message server ("observer", "game"); empty for another name.
    std::vector<uint16_t> PortsOf(std::string_view server) const;
    /// Every message that a message server ("observer", "game") received but heartbeats, whole and in arrival
    /// order; empty for another name. The observer's list starts again with ChooseProfile.
    std::span<const std::vector<uint8_t>> Received(std::string_view server) const;
    /// The datagrams that the relay of a message server took in and passed on, both ways (a doubled one counts
    /// twice); zero for another name.
    struct Relayed {
        uint64_t received = 0;
        uint64_t delivered = 0;
    };
    Relayed RelayedTo(std::string_view server) const;
    /// The profile that the observer keeps for the device, as it would load it; null when it keeps none.
    std::shared_ptr<const Database::PlayerProfileInstance> StoredProfile(std::string_view deviceId) const;
    /// Chooses the starting profile that a new device gets (devserver/observer/profiles/NAME.yaml); the observer
    /// starts again on the same port. False for a name it does not hold.
    bool ChooseProfile(std::string_view name);
    /// "silent": the observer reads and sends nothing, as a hung server would; "awake": it goes on.
    /// "wrong-version": the host serves design data of an older version from the next request on.
    /// "missing-locale": the host serves no locale file but English.
    /// "refusal": the observer refuses at once, with a 79 of code 2, as if a command had been refused.
    /// "network-clean", "network-slow", "network-rough", "network-blackout": the datagrams between the game and
    /// both message servers meet those conditions from now on (Server::NetworkConditions::Named).
    /// Any other name is a game server switch (win, defeat, right, ...), and "no-" before one turns it off. False for
    /// a name that neither knows.
    bool Switch(std::string_view name);
    /// The server ("observer" or "game") sends `bytes` to every player it holds as one message, type byte first,
    /// whatever they hold. False for another name.
    bool Inject(std::string_view server, std::span<const uint8_t> bytes);
    /// The server ("observer" or "game") sends every player it holds one message of `size` bytes on that channel,
    /// past the largest the game takes. False for another name.
    bool InjectOversized(std::string_view server, Engine::Channel channel, size_t size);

private:
    std::unique_ptr<Server::ServedFiles> files_;
    std::unique_ptr<Server::AnalyticsLog> analytics_;
    std::unique_ptr<Server::FileHost> host_;
    const Engine::Clock& clock_;
    std::unique_ptr<Database::DesignData> design_;
    std::unique_ptr<Server::GameServer> gameServer_;
    std::unique_ptr<Server::ObserverOptions> observerOptions_;
    std::unique_ptr<Server::Observer> observer_;
    std::unique_ptr<Server::DatagramRelay> observerRelay_;
    std::unique_ptr<Server::DatagramRelay> gameRelay_;
    App::ServiceOverrides overrides_;
};

}  // namespace Tarvex::Harness
