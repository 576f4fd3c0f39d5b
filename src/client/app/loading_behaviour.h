#pragma once

#include "engine/scene/behaviour.h"

namespace Tarvex::Client {

/// A component of the loading scene. When it starts, it asks for the observer connection unless one is asked for
/// already; before the client world exists it does nothing, as the world asks for it when it is built.
class LoadingBehaviour : public Engine::Behaviour {
protected:
    void Start() override;
};

}  // namespace Tarvex::Client
