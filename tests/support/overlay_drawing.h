#pragma once

#include <glm/vec2.hpp>

#include "engine/render/image.h"

namespace Tarvex::Engine {
class Renderer;
class UiRenderer;
class UiSystem;
}  // namespace Tarvex::Engine

namespace Tarvex::Testing {

/// Draws the interface's overlay canvases, laid out already, into a new target of `size` pixels over the kit's dark
/// background, and reads the picture back. The renderer's statistics then say what the drawing took. A `drawer` kept
/// from one call to the next keeps its textures, as the game's does from frame to frame; without one, a new one draws.
Engine::Image DrawOverlay(Engine::Renderer& renderer, Engine::UiSystem& ui, glm::ivec2 size,
                          Engine::UiRenderer* drawer = nullptr);

}  // namespace Tarvex::Testing
