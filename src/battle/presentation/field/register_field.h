#pragma once

#include "client/app/system_types.h"

namespace Tarvex::Engine {
class Registry;
}

namespace Tarvex::Client {

/// The battlefield's scene behaviours: colliders, camera, input, health panels and bridges.
void RegisterField(Engine::Registry& registry);
/// The clock, health, bridge and touch systems of the battlefield.
void RegisterFieldSystems(SystemTypeList& types);

}  // namespace Tarvex::Client
