#include "battle/presentation/units/register_units.h"

#include "battle/presentation/units/minion_binding_system.h"
#include "battle/presentation/units/minion_state_systems.h"
#include "battle/presentation/units/minion_visualization_system.h"

namespace Tarvex::Client {

void RegisterUnitSystems(SystemTypeList& types) {
    types.push_back(SystemTypeOf<MinionGameObjectInitializationSystem>());
    types.push_back(SystemTypeOf<MinionVisualizationSystem>());
    types.push_back(SystemTypeOf<MinionStateSpawningSystem>());
    types.push_back(SystemTypeOf<MinionStateWaitingSystem>());
    types.push_back(SystemTypeOf<MinionStateNavigateSystem>());
    types.push_back(SystemTypeOf<MinionStateParalizeSystem>());
    types.push_back(SystemTypeOf<MinionStateDeathSystem>());
    types.push_back(SystemTypeOf<MinionStateSkillsSystem>());
    types.push_back(SystemTypeOf<MinionStateCelebratingSystem>());
    types.push_back(SystemTypeOf<MinionStateAttackSystem>());
    types.push_back(SystemTypeOf<MinionStateChargeSystem>());
}

}  // namespace Tarvex::Client
