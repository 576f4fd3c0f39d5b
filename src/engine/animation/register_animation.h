#pragma once

#include "engine/core/namespace.h"

namespace Tarvex::Engine {

class Registry;

/// Adds Animator, SkeletonAnimation and TimelinePlayer for content.
void RegisterAnimation(Registry& registry);

}  // namespace Tarvex::Engine
