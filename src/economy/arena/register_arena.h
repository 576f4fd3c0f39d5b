#pragma once

#include "engine/scene/registry.h"

namespace Tarvex::Client {

/// The arena path window, its list, arenas, rewards and their parts.
void RegisterArena(Engine::Registry& registry);

}  // namespace Tarvex::Client
