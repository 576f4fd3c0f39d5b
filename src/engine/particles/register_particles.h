#pragma once

#include "engine/core/namespace.h"

namespace Tarvex::Engine {

class Registry;

/// Adds ParticleSystem, Trail, UiParticles and UiTrail for content.
void RegisterParticles(Registry& registry);

}  // namespace Tarvex::Engine
