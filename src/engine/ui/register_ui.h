#pragma once

#include "engine/core/namespace.h"

namespace Tarvex::Engine {

class Registry;

/// Makes the interface's behaviours known to content by their class names (the image as "Image").
void RegisterUi(Registry& registry);

}  // namespace Tarvex::Engine
