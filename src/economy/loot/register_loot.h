#pragma once

#include "engine/scene/registry.h"

namespace Tarvex::Client {

/// The loot-box slots of the main menu, the loot-box pop-up and the opening window with their parts.
void RegisterLoot(Engine::Registry& registry);

}  // namespace Tarvex::Client
