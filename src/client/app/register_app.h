#pragma once

#include "client/app/system_types.h"

namespace Tarvex::Engine {
class Registry;
}

namespace Tarvex::Client {

/// Adds the battle root and the menu root.
void RegisterAppSystems(SystemTypeList& types);
/// Adds the flow, which takes every incoming message entity: a world without it leaves them to whoever reads them.
void RegisterFlowSystems(SystemTypeList& types);
/// Adds the start-up scene's behaviours.
void RegisterAppBehaviours(Engine::Registry& registry);

}  // namespace Tarvex::Client
