#pragma once

#include "engine/scene/registry.h"

namespace Tarvex::Client {

/// The shop's daily deals panel, its offers and their contents.
void RegisterDeals(Engine::Registry& registry);

}  // namespace Tarvex::Client
