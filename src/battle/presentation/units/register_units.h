#pragma once

#include "client/app/system_types.h"

namespace Tarvex::Engine {
class Registry;
}

namespace Tarvex::Client {

/// The binding, state, animator and transform systems of the unit objects.
void RegisterUnitSystems(SystemTypeList& types);
/// The unit objects' behaviours: pools, driver and its extensions, team colour, materials.
void RegisterUnitBehaviours(Engine::Registry& registry);

}  // namespace Tarvex::Client
