#pragma once

#include "engine/scene/registry.h"

namespace Tarvex::Client {

/// Registers the behaviours of the client's sound.
void RegisterAudio(Engine::Registry& registry);

}  // namespace Tarvex::Client
