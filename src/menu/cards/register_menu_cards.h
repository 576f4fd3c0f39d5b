#pragma once

#include "engine/scene/registry.h"

namespace Tarvex::Client {

/// The card windows' behaviours and the parameter rows that hero and card windows share.
void RegisterMenuCards(Engine::Registry& registry);

}  // namespace Tarvex::Client
