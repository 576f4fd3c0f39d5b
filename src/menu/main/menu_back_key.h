#pragma once

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

/// Turns the platform's back key (Escape on a desktop) into an event of the menu, every frame while it lives.
/// It sits on an object of the menu scene that stays active whichever window is open.
class MenuBackKeyBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<MenuBackKeyBehaviour>&) {}

    /// The back key went down this frame, outside the battle tutorial and the windows that keep the key.
    static inline Engine::Event<> BackButtonDown;

protected:
    void Update() override;
};

}  // namespace Tarvex::Client
