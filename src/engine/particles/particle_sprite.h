#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace Tarvex::Engine {

class Behaviour;
class Texture;

/// Where a particle picture lies: its texture and its rectangle in it.
struct ParticleSprite {
    std::shared_ptr<Texture> texture;
    Rect uv{{0, 0}, {1, 1}};
};

/// The UI sprite `name` for the particles or trail of `owner`; none for an empty name. A name that the UI does
/// not know (or no UI) throws std::invalid_argument.
std::optional<ParticleSprite> FindParticleSprite(const Behaviour& owner, const std::string& name);

}  // namespace Tarvex::Engine
