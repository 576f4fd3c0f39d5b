#pragma once

#include "engine/scene/registry.h"

namespace Tarvex::Client {

/// The heroes list, the hero window, its level-up show and the cutscene window.
void RegisterMenuHeroes(Engine::Registry& registry);

}  // namespace Tarvex::Client
