#pragma once

#include "engine/core/ref.h"

namespace Tarvex::Engine {

class Object;

/// Copies a live subtree as the last child of `parent` (a root of the original's scene for null): names, tags,
/// layers, activity switches, placement and rectangle data, and every behaviour with the fields its Schema
/// describes. References that point into the subtree are remapped to the copies; others are kept. The copy wakes
/// once it is complete, as an instantiated template does. A behaviour whose class is not registered cannot be
/// copied: std::logic_error, and nothing is left behind.
Ref<Object> Clone(const Object& original, Object* parent = nullptr);

}  // namespace Tarvex::Engine
