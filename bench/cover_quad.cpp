/*
 * Builds a single-coloured rectangle from four corners, passed to the mesh builder as one polygon.
 */
#include "bench/cover_quad.h"

#include <array>

#include "engine/render/mesh_builder.h"

namespace Tarvex::Bench {

Engine::MeshData CoverQuad(Engine::Color color) {
    constexpr float kFar = 100000.f;
    // Counter-clockwise as seen from +z, the side the normal points to.
    const std::array points{Engine::Vec3(-kFar, -kFar, 0), Engine::Vec3(kFar, -kFar, 0), Engine::Vec3(kFar, kFar, 0),
                            Engine::Vec3(-kFar, kFar, 0)};
    const std::array colors{color, color, color, color};
    Engine::MeshBuilder builder;
    builder.Polygon(points, colors, Engine::Vec3(0, 0, 1));
    return builder.Take();
}

}  // namespace Tarvex::Bench
