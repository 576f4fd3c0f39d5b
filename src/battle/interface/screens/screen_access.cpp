/*
 * Each accessor walks from the client world's singleton towards a system or its data and hands
 * back null at the first missing link, so callers test the result before use.
 */
#include "battle/interface/screens/screen_access.h"

#include "client/app/client_world.h"
#include "client/app/state_machine_system.h"
#include "client/app/system_groups.h"

namespace Tarvex::Client {

ClientWorld* World() { return ClientWorld::Instance(); }

ProfileInstance* Mirror() {
    ClientWorld* world = World();
    auto* home = world ? world->GetExistingSystem<HomeSystems>() : nullptr;
    return home ? home->UserProfile() : nullptr;
}

StateMachineSystem* Flow() {
    ClientWorld* world = World();
    return world ? world->GetExistingSystem<StateMachineSystem>() : nullptr;
}

}  // namespace Tarvex::Client
