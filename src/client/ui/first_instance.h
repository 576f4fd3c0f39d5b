#pragma once

#include "engine/scene/behaviour.h"

namespace Tarvex::Client {

/// A behaviour of which the first one made is the instance, until it is destroyed: what lasts across scene loads
/// keeps its place when a later scene brings along a copy (which then removes itself).
template <class T>
class FirstInstance : public Engine::Behaviour {
public:
    static Engine::Ref<T> Instance() { return instance_; }

protected:
    void Attached() final {
        if (!instance_) instance_ = Engine::Ref<T>(static_cast<T*>(this));
    }

private:
    inline static Engine::Ref<T> instance_;
};

}  // namespace Tarvex::Client
