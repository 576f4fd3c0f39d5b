#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/camera_view.h"
#include "engine/render/display.h"
#include "engine/render/draw_list.h"
#include "engine/render/lighting.h"
#include "engine/render/shader_library.h"

namespace Tarvex::Engine {

/// What the GPU was asked for since the frame began.
struct FrameStats {
    int drawCalls = 0;
    int64_t triangles = 0;
    /// Items that were drawn, and items left out because no camera could see them.
    int items = 0;
    int culled = 0;
};

/// Draws lists through cameras into the display or a render target.
///
/// Opaque items go front to back, and static items of the same mesh and material are drawn as one instanced call
/// wherever they are in that order; transparent items go back to front and the overlay in its own order, and these
/// batch only with their neighbours. Cameras stack: draw the world camera first, then the interface camera, whose
/// clear mode leaves the colour.
class Renderer {
public:
    explicit Renderer(Display& display);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    const ShaderLibrary& Shaders() const { return *shaders_; }

    /// Starts counting a new frame.
    void BeginFrame();
    void Render(const DrawList& list, const CameraView& camera, RenderTarget* target = nullptr);
    const FrameStats& Stats() const { return stats_; }

    Lighting lighting;

private:
    struct Batch;
    struct Context;

    void Prepare(const DrawList& list, const CameraView& camera, Vec2 screen, std::vector<Batch>& batches);
    void Draw(const DrawList& list, const Batch& batch, const Mat4& viewProjection);
    void ApplyMaterial(const Material& material, const Mat4& viewProjection);
    void ApplyState(const Material& material, bool mirrored, const std::optional<ClipRect>& clip);

    Display& display_;
    std::unique_ptr<ShaderLibrary> shaders_;
    std::unique_ptr<Context> context_;
    FrameStats stats_;
};

}  // namespace Tarvex::Engine
