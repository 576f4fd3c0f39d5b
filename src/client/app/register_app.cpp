#include "client/app/register_app.h"

#include "client/app/system_groups.h"

namespace Tarvex::Client {

void RegisterAppSystems(SystemTypeList& types) {
    types.push_back(SystemTypeOf<BattleSystems>());
    types.push_back(SystemTypeOf<HomeSystems>());
}

}  // namespace Tarvex::Client
