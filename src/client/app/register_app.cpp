#include "client/app/register_app.h"

#include "client/app/state_machine_system.h"
#include "client/app/system_groups.h"

namespace Tarvex::Client {

void RegisterAppSystems(SystemTypeList& types) {
    types.push_back(SystemTypeOf<BattleSystems>());
    types.push_back(SystemTypeOf<HomeSystems>());
}

void RegisterFlowSystems(SystemTypeList& types) { types.push_back(SystemTypeOf<StateMachineSystem>()); }

}  // namespace Tarvex::Client
