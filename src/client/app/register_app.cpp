/*
 * Lists the app's system types and scene behaviours for the code that builds worlds and scenes.
 * The flow is registered apart from the two roots, so a world can have the battle and menu systems
 * without the state machine.
 */
#include "client/app/register_app.h"

#include "client/app/bootstrap.h"
#include "client/app/loading_behaviour.h"
#include "client/app/state_machine_system.h"
#include "client/app/system_groups.h"
#include "engine/scene/registry.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

void RegisterAppSystems(SystemTypeList& types) {
    types.push_back(SystemTypeOf<BattleSystems>());
    types.push_back(SystemTypeOf<HomeSystems>());
}

void RegisterFlowSystems(SystemTypeList& types) { types.push_back(SystemTypeOf<StateMachineSystem>()); }

void RegisterAppBehaviours(Engine::Registry& registry) {
    registry.Add<Bootstrap>();
    registry.Add<LoadingBehaviour>();
}

}  // namespace Tarvex::Client
