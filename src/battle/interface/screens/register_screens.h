#pragma once

namespace Tarvex::Engine {
class Registry;
}

namespace Tarvex::Client {

/// Adds the battle screens' behaviours: the interface root, the start window, the opening, the finish window and
/// the canvas's small controls.
void RegisterScreens(Engine::Registry& registry);

}  // namespace Tarvex::Client
