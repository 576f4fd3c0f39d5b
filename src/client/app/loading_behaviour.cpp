/*
 * Asks for the observer connection each time the component starts, leaving it to ObserverConnect
 * to ignore the call when an authorisation entity exists.
 */
#include "client/app/loading_behaviour.h"

#include "client/app/client_world.h"
#include "engine/core/log.h"

namespace Tarvex::Client {

void LoadingBehaviour::Start() {
    ClientWorld* world = ClientWorld::Instance();
    if (!world) return;
    const Database::PlayerProfileDevice device = ClientWorld::ReadDevice(world->platform());
    Engine::Log::Error("ObserverConnect add LoadingBehaviour");
    world->ObserverConnect(device);
}

}  // namespace Tarvex::Client
