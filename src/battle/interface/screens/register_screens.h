#pragma once

namespace Tarvex::Engine {
class Registry;
}

namespace Tarvex::Client {

/// Adds the battle screens' behaviours: the interface root, the start window, the opening, the finish window,
/// the canvas's small controls and the sandbox.
void RegisterScreens(Engine::Registry& registry);

}  // namespace Tarvex::Client
