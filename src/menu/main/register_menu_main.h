#pragma once

#include "engine/scene/registry.h"

namespace Tarvex::Client {

/// The main menu's behaviours: the main window, its background, the account level-up window and the hero stage.
void RegisterMenuMain(Engine::Registry& registry);

}  // namespace Tarvex::Client
