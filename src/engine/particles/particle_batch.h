#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace Tarvex::Engine {

class Behaviour;
class DrawList;
class Graphics;
class Material;
struct MeshData;

/// What one emitter or trail in the world draws with: triangles remade each frame and a blended material (depth-
/// tested, not writing depth, drawn from both sides) with the sprite's texture. One item of the draw list, so at
/// most one draw call however many particles; emitters of one sprite share calls where their order allows.
class ParticleBatch {
public:
    ParticleBatch();
    ~ParticleBatch();
    ParticleBatch(const ParticleBatch&) = delete;
    ParticleBatch& operator=(const ParticleBatch&) = delete;

    /// Readies the material for `sprite` (a UI sprite, or none) and returns where the picture lies in its
    /// texture. An unknown sprite throws std::invalid_argument.
    Rect Prepare(Graphics& graphics, const Behaviour& owner, const std::string& sprite);
    /// Adds the triangles to the list, or nothing for none.
    void Add(DrawList& list, const MeshData& data);

private:
    std::shared_ptr<Material> material_;
    std::string sprite_;
    Rect uv_{{0, 0}, {1, 1}};
};

}  // namespace Tarvex::Engine
