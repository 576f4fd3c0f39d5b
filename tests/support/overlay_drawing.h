#pragma once

#include <glm/vec2.hpp>

#include "engine/render/image.h"

namespace Tarvex::Engine {
class Renderer;
class UiSystem;
}  // namespace Tarvex::Engine

namespace Tarvex::Testing {

/// Draws the interface's overlay canvases, laid out already, into a new target of `size` pixels over the kit's dark
/// background, and reads the picture back. The renderer's statistics then say what the drawing took.
Engine::Image DrawOverlay(Engine::Renderer& renderer, Engine::UiSystem& ui, glm::ivec2 size);

}  // namespace Tarvex::Testing
