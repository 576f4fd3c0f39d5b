#pragma once

#include "engine/core/log.h"
#include "engine/scene/behaviour.h"

namespace Tarvex::Engine {

/// A behaviour of which a scene holds one, reached through `T::Instance()`:
///
///     class WindowManager : public SceneSingleton<WindowManager> { ... };
///
/// The instance is set as soon as the behaviour joins its object (active or not), and reads as empty once it is
/// destroyed, with its scene or alone. A second one replaces the first, with a warning.
template <class T>
class SceneSingleton : public Behaviour {
public:
    static Ref<T> Instance() { return instance_; }

protected:
    void Attached() final {
        if (instance_) Log::Warning("a second {} replaces the first", typeid(T).name());
        instance_ = Ref<T>(static_cast<T*>(this));
    }

private:
    inline static Ref<T> instance_;
};

}  // namespace Tarvex::Engine
