#pragma once

#include <stdexcept>

#include "engine/core/namespace.h"

namespace Tarvex::Engine {

/// A window, context, shader, texture or file that could not be made. The message is one line that names the cause.
class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Tarvex::Engine
