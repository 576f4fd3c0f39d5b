#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "client/app/client_world.h"
#include "data/config_var.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/routine.h"

namespace Tarvex::Client {

/// What the application hands the start-up before the start-up scene loads. It owns the client world once built
/// and lives as long as the application; the world runs once a frame for as long as both live.
struct BootstrapSetup : Engine::Tracked {
    ClientEnvironment environment;
    /// Every system type that the application knows; the world keeps those of its own namespace.
    SystemTypeList systems;
    std::span<const Database::ConfigVar::Declaration> configVars;
    /// Shown while the device has no internet at start.
    LostConnectionOverlay* overlay = nullptr;

    std::unique_ptr<ClientWorld> world;
};

/// The start-up component of the start-up scene. When the scene starts it waits a frame, then for internet (showing
/// the lost-connection overlay meanwhile), keeps the screen awake and the game running in the background, and builds
/// the client world, which then runs in the entities phase of every frame. A reload that loads the scene again finds
/// the world alive and does nothing.
class Bootstrap : public Engine::Behaviour {
public:
    /// The setup that every Bootstrap of this run uses; not owned. Null forgets it.
    static void Configure(BootstrapSetup* setup);

    /// Builds the client world: the console variables, the world made the default, its systems, its frame. Returns
    /// true: no other world is made. The name is not used.
    bool Initialize(std::string_view defaultWorldName);

protected:
    void Start() override;

private:
    Engine::Routine StartUp();
};

}  // namespace Tarvex::Client
