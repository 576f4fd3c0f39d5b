#pragma once

#include "engine/scene/registry.h"

namespace Tarvex::Client {

/// The shop window, its scroll and tabs, its panels and their tiles, its loot-box pop-up and the Shop badge.
void RegisterShop(Engine::Registry& registry);

}  // namespace Tarvex::Client
