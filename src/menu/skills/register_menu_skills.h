#pragma once

#include "engine/scene/registry.h"

namespace Tarvex::Client {

/// The skill boxes, panels, parameter rows, the skills window and its upgrade show.
void RegisterMenuSkills(Engine::Registry& registry);

}  // namespace Tarvex::Client
