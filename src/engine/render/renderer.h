#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/camera_view.h"
#include "engine/render/display.h"
#include "engine/render/draw_batches.h"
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
/// Items become draw calls as `DrawBatcher` sorts them: instanced calls of one mesh (each instance with its own
/// pose, its joints in a float texture) and single calls of the list's own triangles; the picture is the one that
/// drawing each item alone in the batcher's order would give. Cameras stack: draw the world camera first, then the
/// interface camera, whose clear mode leaves the colour.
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
    struct Context;

    void Upload(const DrawList& list);
    /// The list's own triangles of a batch in one mesh of this frame.
    const Mesh& Merge(const DrawList& list, const DrawBatch& batch);
    void Draw(const DrawList& list, const DrawBatch& batch, size_t index, const Mat4& viewProjection);
    void ApplyMaterial(const Material& material, const Mat4& viewProjection);
    void ApplyState(const Material& material, bool mirrored, const std::optional<ClipRect>& clip);

    Display& display_;
    std::unique_ptr<ShaderLibrary> shaders_;
    std::unique_ptr<Context> context_;
    DrawBatcher batcher_;
    FrameStats stats_;
};

}  // namespace Tarvex::Engine
