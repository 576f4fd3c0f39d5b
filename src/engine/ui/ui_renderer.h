#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader_library.h"

namespace Tarvex::Engine {

class GlyphAtlas;
class UiSystem;

/// Puts the canvases of a UI system into draw lists: overlay canvases into the interface camera's list (see
/// `UiSystem::OverlayCamera`), world canvases into the world camera's. Images draw through the unlit shader
/// with their texture, texts through a distance-field shader with the glyph atlas. Needs the GL context.
class UiRenderer {
public:
    explicit UiRenderer(const ShaderLibrary& shaders);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// The meshes and materials it adds live until the next call. Without a world list, world canvases are
    /// left out.
    void Build(UiSystem& ui, DrawList& overlay, DrawList* world = nullptr);

private:
    const Material& ImageMaterial(const std::shared_ptr<Texture>& texture, bool inWorld);
    const Material& TextMaterial(GlyphAtlas& atlas, Color outline, bool inWorld);
    const std::shared_ptr<Texture>& AtlasTexture(GlyphAtlas& atlas);
    Mesh& NextMesh(const MeshData& data);

    const ShaderLibrary& shaders_;
    std::shared_ptr<Shader> textShader_;
    std::map<std::pair<const Texture*, bool>, std::shared_ptr<Material>> imageMaterials_;
    struct TextKey {
        const GlyphAtlas* atlas;
        uint32_t outline;
        bool inWorld;
        auto operator<=>(const TextKey&) const = default;
    };
    std::map<TextKey, std::shared_ptr<Material>> textMaterials_;
    struct AtlasTextureState {
        std::shared_ptr<Texture> texture;
        uint64_t version = 0;
        int height = 0;
    };
    std::map<const GlyphAtlas*, AtlasTextureState> atlasTextures_;
    std::vector<std::unique_ptr<Mesh>> meshes_;
    size_t meshesUsed_ = 0;
};

}  // namespace Tarvex::Engine
