#pragma once

namespace Tarvex::Engine {
class Registry;
}

namespace Tarvex::Client {

/// Adds the hero skill buttons, their views and the skill previews.
void RegisterSkills(Engine::Registry& registry);

}  // namespace Tarvex::Client
