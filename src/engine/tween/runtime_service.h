#pragma once

#include "engine/scene/runtime.h"

namespace Tarvex::Engine {

/// The one `T` of a runtime, made on first use: the same as `runtime.Service<T>()`, which new code should call.
template <class T>
class RuntimeService {
public:
    static T& Of(Runtime& runtime) { return runtime.Service<T>(); }
};

}  // namespace Tarvex::Engine
