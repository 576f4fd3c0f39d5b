#pragma once

#include "engine/scene/registry.h"

namespace Tarvex::Client {

/// The behaviours of the widgets that battle and menu screens share.
void RegisterWidgets(Engine::Registry& registry);

}  // namespace Tarvex::Client
