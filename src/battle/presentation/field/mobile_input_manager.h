#pragma once

#include "client/ui/first_instance.h"
#include "data/lifetimes.h"
#include "engine/core/event.h"
#include "engine/scene/schema.h"

namespace Tarvex::Engine {
class Input;
}

namespace Tarvex::Client {

/// The phone's back button, for the screens that close on it. The first one lives on in the persistent scene; a
/// later scene's copy removes itself.
class MobileInputManager : public FirstInstance<MobileInputManager> {
public:
    static void Describe(Engine::Schema<MobileInputManager>&) {}

    /// The keys of the device; set once by whoever starts the client, null without a keyboard.
    static void SetKeyboard(const Engine::Input* input) { KeyboardHeld() = input; }
    static const Engine::Input* Keyboard() { return KeyboardHeld(); }

    /// Raised when the back key is pressed outside the battle tutorial, the name window and the battle start window.
    Engine::Event<> BackButtonDown;

protected:
    void Awake() override;
    void Update() override;

private:
    /// The running client's keyboard.
    static const Engine::Input*& KeyboardHeld() {
        return Database::ClientLifetime().Of<Database::Held<MobileInputManager, const Engine::Input*>>().value;
    }
};

}  // namespace Tarvex::Client
