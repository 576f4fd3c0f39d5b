#pragma once

#include "engine/scene/registry.h"

namespace Tarvex::Client {

/// The menu tutorial's steps of the card and hero upgrades.
void RegisterCardsHeroesSteps(Engine::Registry& registry);

}  // namespace Tarvex::Client
