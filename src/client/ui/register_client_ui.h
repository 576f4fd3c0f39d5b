#pragma once

#include "engine/scene/registry.h"

namespace Tarvex::Client {

/// Registers the behaviours of the client's windows, covers and shared widgets.
void RegisterClientUi(Engine::Registry& registry);

}  // namespace Tarvex::Client
