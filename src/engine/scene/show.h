#pragma once

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace Tarvex::Engine {

/// Shows or hides a scene object that the scene may leave out: nothing happens when it is absent.
inline void Show(const Ref<Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace Tarvex::Engine
