#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/camera_view.h"

namespace Tarvex::Engine {

class Behaviour;
class DrawList;
class Material;
class Mesh;
class Runtime;
class ShaderLibrary;

/// Draws the particle systems and trails of a runtime's world (those not on a canvas): each becomes one item of
/// the draw list, with its own dynamic mesh, so a system costs at most one draw call however many particles it
/// has. Materials are blended, depth-tested and do not write depth; sprites come from the UI's sprites.
class ParticleDrawer {
public:
    explicit ParticleDrawer(const ShaderLibrary& shaders);
    ~ParticleDrawer();
    ParticleDrawer(const ParticleDrawer&) = delete;
    ParticleDrawer& operator=(const ParticleDrawer&) = delete;

    /// Adds what `camera` should show this frame. The meshes live in this drawer until the next Collect.
    void Collect(Runtime& runtime, const CameraView& camera, DrawList& list);

private:
    struct Drawn;
    Drawn& Slot(const Behaviour& owner, const std::string& sprite, bool ribbon);

    const ShaderLibrary& shaders_;
    std::vector<std::unique_ptr<Drawn>> drawn_;
};

}  // namespace Tarvex::Engine
