#pragma once

namespace Tarvex::Engine {
class Registry;
}

namespace Tarvex::Client {

/// Adds the behaviours of the preparation phase: the hand, its cards and squads, their labels, the mana displays,
/// the field highlights and the small interface animators.
void RegisterPlacement(Engine::Registry& registry);

}  // namespace Tarvex::Client
