#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/namespace.h"

namespace Tarvex::App {

class GameHost;

/// What the command line overrides of the start-up settings. Empty: the shipped value stands.
struct ServiceOverrides {
    std::optional<std::string> serviceDomain;
    std::optional<uint16_t> httpsPort;
    std::optional<uint16_t> observerPort;
    std::optional<std::filesystem::path> caFile;
};

/// Starts the game's client on a host that is up: its world, its flow from the loading screen on, and its
/// connections to the servers that `overrides` point to. The one place where the client meets the engine; the
/// program and the journey runner both call it, and `restart` in a journey calls it again on a new host.
void StartClient(GameHost& host, const ServiceOverrides& overrides);
/// Ends the client that StartClient made, while the host it runs on is still up.
void StopClient();

}  // namespace Tarvex::App
