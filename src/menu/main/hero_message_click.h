#pragma once

#include <cstdint>

#include "engine/core/event.h"
#include "engine/platform/input.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

/// While enabled (the menu tutorial shows its hero message), any touch or mouse press closes the message: the arena
/// window, when it is the current window, learns that the player is ready, and `Touched` tells the tutorial
/// pointer to hide the message.
class OnHeroMessageClickBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<OnHeroMessageClickBehaviour>&) {}

    /// Raised on every frame with a touch that began after the message showed, while enabled.
    static inline Engine::Event<> Touched;

    /// One frame's check of the input.
    void Check(const Engine::Input& input);

protected:
    void OnEnable() override;
    void Update() override;

private:
    uint64_t shownAt_ = 0;
};

}  // namespace Tarvex::Client
