#pragma once

#include "engine/scene/registry.h"

namespace Tarvex::Client {

/// The battle pass: its window, levels, reward items, shop panel and menu button.
void RegisterPass(Engine::Registry& registry);

}  // namespace Tarvex::Client
