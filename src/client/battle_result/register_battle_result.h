#pragma once

#include "engine/scene/registry.h"

namespace Tarvex::Client {

/// The behaviours of the battle result data.
void RegisterBattleResult(Engine::Registry& registry);

}  // namespace Tarvex::Client
