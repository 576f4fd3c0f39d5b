#pragma once

#include "engine/core/namespace.h"

namespace Tarvex::Engine {
class Registry;
}

namespace Tarvex::App {

/// Makes every class that content may name known to the registry: the engine's and each layer's. Each folder
/// adds its own through its Register function; this is the one list of those functions.
void RegisterAll(Engine::Registry& registry);

}  // namespace Tarvex::App
