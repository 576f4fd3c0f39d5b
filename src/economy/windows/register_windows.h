#pragma once

#include "engine/scene/registry.h"

namespace Tarvex::Client {

/// The purchase confirmation, not-enough-coins, name, settings and small meta windows.
void RegisterMetaWindows(Engine::Registry& registry);

}  // namespace Tarvex::Client
