#pragma once

#include "engine/scene/registry.h"

namespace Tarvex::Client {

/// The behaviours of the battle tutorial's messages and hand.
void RegisterTutorial(Engine::Registry& registry);

}  // namespace Tarvex::Client
