#pragma once

#include "engine/scene/registry.h"

namespace Tarvex::Client {

/// The menu tutorial's manager, hand, hide widget and steps.
void RegisterMenuTutorial(Engine::Registry& registry);

}  // namespace Tarvex::Client
