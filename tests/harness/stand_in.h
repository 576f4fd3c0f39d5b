#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "app/app/client_start.h"
#include "engine/core/clock.h"

namespace Tarvex::Server {
class AnalyticsLog;
class FileHost;
class ServedFiles;
}  // namespace Tarvex::Server

namespace Tarvex::Harness {

/// The stand-in for the game's servers, in the journey's process: it serves the same files as tarvex-devserver,
/// over HTTPS on a free loopback port, with its own certificate.
class StandIn {
public:
    /// Keeps the certificate and the analytics log in `dataFolder`. Throws when it cannot start.
    StandIn(const std::filesystem::path& dataFolder, const Engine::Clock& clock);
    ~StandIn();
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    /// What the game is started with, so that it talks to this stand-in.
    const App::ServiceOverrides& overrides() const { return overrides_; }

    /// The loopback ports of a message server ("observer", "game"); empty while the stand-in runs none of that name.
    std::vector<uint16_t> PortsOf(std::string_view server) const;
    /// Chooses the player that the next log-in is; false for a name the stand-in does not hold.
    bool ChooseProfile(std::string_view name);
    /// Turns on a behaviour of the servers by name; false for a name the stand-in does not know.
    bool Switch(std::string_view name);

private:
    std::unique_ptr<Server::ServedFiles> files_;
    std::unique_ptr<Server::AnalyticsLog> analytics_;
    std::unique_ptr<Server::FileHost> host_;
    App::ServiceOverrides overrides_;
};

}  // namespace Tarvex::Harness
