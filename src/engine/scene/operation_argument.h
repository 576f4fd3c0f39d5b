#pragma once

#include <string>
#include <variant>

#include "engine/core/namespace.h"

namespace Tarvex::Engine {

/// What content passes to a named operation: nothing, a whole number, a number or a text.
using OperationArgument = std::variant<std::monostate, int, float, std::string>;

}  // namespace Tarvex::Engine
