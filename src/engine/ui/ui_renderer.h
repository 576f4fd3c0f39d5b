#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader_library.h"
#include "engine/ui/ui_mesh.h"

namespace Tarvex::Engine {

class GlyphAtlas;
struct UiCanvasDraw;
class UiSystem;

/// Puts the canvases of a UI system into draw lists: overlay canvases into the interface camera's list (see
/// `UiSystem::OverlayCamera`), world canvases into the world camera's. One shader paints all three kinds of
/// triangle (textured, plain, distance-field text), so plain triangles join the pictures or texts around them
/// and a canvas takes one draw call for each run of one texture or one font. Needs the GL context.
class UiRenderer {
public:
    explicit UiRenderer(const ShaderLibrary& shaders);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// The meshes and materials it adds live until the next call. Without a world list, world canvases are
    /// left out.
    void Build(UiSystem& ui, DrawList& overlay, DrawList* world = nullptr);

    /// Whether the overlay may be drawn in depth order (`OverlayDepth`) where enough of it is opaque: set it when
    /// the overlay is drawn into a target with a depth buffer, and clear its depth before drawing the overlay
    /// whenever `OverlayTestsDepth`.
    bool depthOrdered = false;
    /// Whether the overlay list of the last Build tests depth.
    bool OverlayTestsDepth() const { return overlayDepth_; }

    /// The share of the screen that opaque triangles must cover (overlaps counted again) for the overlay to be
    /// drawn in depth order.
    static constexpr double kDepthWorthwhile = 0.25;

private:
    /// Overlay canvases in their order, or in depth order (the opaque pass, and what is drawn above it), and world
    /// canvases.
    enum class Layer { Overlay, OverlayOpaque, OverlayAbove, World };

    bool OrdersInDepth(const std::vector<UiCanvasDraw>& draws, Vec2 screen) const;
    const std::shared_ptr<Shader>& ShaderFor(UiFills fills);
    const Material& MaterialFor(const std::shared_ptr<Texture>& texture, GlyphAtlas* font, Layer layer, UiFills fills);
    const std::shared_ptr<Texture>& AtlasTexture(GlyphAtlas& atlas);
    void UploadWrittenGlyphs();
    Mesh& NextMesh(const MeshData& data);

    /// One for each set of fills that a batch uses, made on first use.
    std::map<UiFills, std::shared_ptr<Shader>> shaders_;
    std::map<std::tuple<const Texture*, const GlyphAtlas*, Layer, UiFills>, std::shared_ptr<Material>> materials_;
    struct AtlasTextureState {
        std::shared_ptr<Texture> texture;
        int height = 0;
    };
    // Keyed by the atlas itself: the renderer and the fonts' atlases both live as long as the host.
    std::map<GlyphAtlas*, AtlasTextureState> atlasTextures_;
    std::vector<std::unique_ptr<Mesh>> meshes_;
    size_t meshesUsed_ = 0;
    bool overlayDepth_ = false;
};

}  // namespace Tarvex::Engine
