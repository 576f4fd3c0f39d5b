#pragma once

#include "engine/scene/registry.h"

namespace Tarvex::Client {

/// The top panel's behaviours: the panel, its account element, the currency counters and the small player views.
void RegisterTopPanel(Engine::Registry& registry);

}  // namespace Tarvex::Client
