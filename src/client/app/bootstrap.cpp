#include "client/app/bootstrap.h"

#include "client/ui/loading_cover.h"
#include "data/lifetimes.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"

namespace Tarvex::Client {
namespace {
/// The setup of the running client's start.
BootstrapSetup*& Configured() {
    return Database::ClientLifetime().Of<Database::Held<struct SetupTag, BootstrapSetup*>>().value;
}

/// The setup's overlay, or else the one that the start-up scene brought along.
LostConnectionOverlay* Overlay(const BootstrapSetup& setup) {
    if (setup.overlay) return setup.overlay;
    const Engine::Ref<CrossSceneContainer> container = CrossSceneContainer::instance();
    return container ? container.Get() : nullptr;
}

}  // namespace

void Bootstrap::Configure(BootstrapSetup* setup) { Configured() = setup; }

void Bootstrap::Start() {
    // Nothing to build without a setup: a start-up scene loaded in a tool, or before the application is ready.
    if (!Configured()) return;
    StartRoutine(StartUp());
}

Engine::Routine Bootstrap::StartUp() {
    co_await Engine::NextFrame();
    BootstrapSetup& setup = *Configured();
    Engine::Platform& platform = *setup.environment.platform;
    while (!platform.IsInternetReachable()) {
        // The observer watchdog takes the overlay over later.
        if (LostConnectionOverlay* overlay = Overlay(setup)) overlay->ShowLostConnection(true);
        co_await Engine::NextFrame();
    }
    if (Engine::World::Default()) co_return;  // a reload loaded the start-up scene again
    Log::Info("Bootstrap: Init().");
    platform.AllowScreenSleep(false);
    platform.SetRunInBackground(true);
    // The frame rate needs no cap here: the runtime steps at a fixed 60 Hz.
    Initialize(ClientWorld::kName);
}

bool Bootstrap::Initialize(std::string_view) {
    BootstrapSetup& setup = *Configured();
    Database::ConfigVar::Init(setup.configVars);
    setup.world = std::make_unique<ClientWorld>(std::string(ClientWorld::kName), setup.environment);
    ClientWorld& world = *setup.world;
    world.MakeDefault();
    // The overlay woke before the world existed, so it could not make itself known to it.
    world.SetLostConnectionOverlay(Overlay(setup));
    if (const Engine::Ref<CrossSceneContainer> container = CrossSceneContainer::instance())
        container->WatchFocus(world.platform());
    world.AddSystems(setup.systems);
    runtime().OnPhase(Engine::Phase::Entities).Add(setup, [&world](const Engine::GameTime&) { world.Update(); });
    // Vibration needs no set-up on this platform.
    return true;
}

}  // namespace Tarvex::Client
