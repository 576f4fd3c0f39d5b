#pragma once

namespace Tarvex::Engine {
class Registry;
}

namespace Tarvex::Client {

/// The battle interface's clocks, alerts, stars, flags and small widgets.
void RegisterHud(Engine::Registry& registry);

}  // namespace Tarvex::Client
