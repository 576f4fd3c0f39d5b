#pragma once

#include "engine/core/clock.h"
#include "engine/core/content_node.h"

namespace Tarvex::Server {

/// A span written as a whole number and a unit: "-3d", "35d", "12h", "30m", "45s".
TimeSpan ReadSpan(const ContentNode& node);

}  // namespace Tarvex::Server
