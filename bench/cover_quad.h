#pragma once

#include "engine/core/color.h"
#include "engine/render/mesh.h"

namespace Tarvex::Bench {

/// A flat rectangle far larger than any screen, so that it covers the whole of it through any overlay camera.
Engine::MeshData CoverQuad(Engine::Color color);

}  // namespace Tarvex::Bench
