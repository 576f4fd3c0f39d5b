#include "engine/ui/ui_renderer.h"

#include <fmt/format.h>

#include <bit>

#include "engine/render/image.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/overlay_depth.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Engine {
namespace {

// Follows the engine's vertex inputs (kVertexInputDeclaration) as PackUiVertex fills them.
constexpr std::string_view kVertex = R"(
uniform mat4 u_viewProjection;
uniform vec4 u_color;
out vec4 v_color;
out vec2 v_uv;
out vec2 v_edges;
out vec4 v_outline;
flat out int v_fill;
void main() {
    v_color = a_color * u_color;
    v_uv = a_uv;
    v_edges = fract(a_normal.xy);
    v_fill = int(floor(a_normal.z / 512.0));
    float blue = a_normal.z - float(v_fill) * 512.0;
    v_outline = vec4(floor(a_normal.xy) / 255.0, floor(blue) / 255.0, fract(blue) * u_color.a);
    gl_Position = u_viewProjection * (mat4(i_model0, i_model1, i_model2, i_model3) * vec4(a_position, 1.0));
}
)";

// How each fill paints (see UiFill), from `picture`, the texture's sample. Text: the face shows above its edge, the
// outline above the outline's edge, smoothed by the screen's own change of the field, so that glyphs stay crisp at
// any size.
constexpr std::string_view kFillTexture = "o_color = picture * v_color;";
constexpr std::string_view kFillPlain = "o_color = v_color;";
constexpr std::string_view kFillText = R"(
        float face = smoothstep(v_edges.x - w, v_edges.x + w, picture.r);
        float outline = smoothstep(v_edges.y - w, v_edges.y + w, picture.r);
        vec4 around = vec4(v_outline.rgb, v_outline.a * outline);
        o_color = vec4(mix(around.rgb, v_color.rgb, face), mix(around.a, v_color.a, face));)";
constexpr std::string_view kFillSilhouette = "o_color = vec4(v_color.rgb, v_color.a * picture.a);";
constexpr std::string_view kFillGreyscale = R"(
        float luminance = dot(picture.rgb, vec3(0.299, 0.587, 0.114));
        o_color = vec4(vec3(luminance), picture.a) * v_color;)";

bool Has(UiFills fills, UiFill fill) { return (fills & UiFillBit(fill)) != 0; }

/// The fragment shader for triangles of the given fills: a software rasteriser runs every branch of a shader for
/// every pixel, so each batch takes one with only the branches its triangles use.
std::string FragmentFor(UiFills fills) {
    if (!fills) fills = UiFillBit(UiFill::Plain);  // no triangle shows
    std::string source = R"(
uniform sampler2D u_texture;
in vec4 v_color;
in vec2 v_uv;
in vec2 v_edges;
in vec4 v_outline;
flat in int v_fill;
out vec4 o_color;
void main() {
)";
    if (fills & ~UiFillBit(UiFill::Plain)) {
        // Sampled outside the branches, where the screen derivatives are defined. Texts sample their glyph atlas.
        source += "    vec4 picture = texture(u_texture, v_uv);\n";
    }
    if (Has(fills, UiFill::Text)) source += "    float w = max(fwidth(picture.r) * 0.7, 0.001);\n";
    const std::pair<UiFill, std::string_view> kinds[] = {{UiFill::Texture, kFillTexture},
                                                         {UiFill::Plain, kFillPlain},
                                                         {UiFill::Silhouette, kFillSilhouette},
                                                         {UiFill::Greyscale, kFillGreyscale},
                                                         {UiFill::Text, kFillText}};
    int left = std::popcount(static_cast<unsigned>(fills));
    for (const auto& [fill, paint] : kinds) {
        if (!Has(fills, fill)) continue;
        --left;
        if (left > 0) {
            source += fmt::format("    if (v_fill == {}) {{\n        {}\n    }} else\n", static_cast<int>(fill), paint);
        } else {
            source += fmt::format("    {{\n        {}\n    }}\n", paint);
        }
    }
    return source + "}\n";
}

}  // namespace

UiRenderer::UiRenderer(const ShaderLibrary&) {}

const std::shared_ptr<Shader>& UiRenderer::ShaderFor(UiFills fills) {
    std::shared_ptr<Shader>& shader = shaders_[fills];
    if (!shader) {
        shader = std::make_shared<Shader>("interface", std::string(kVertexInputDeclaration) + std::string(kVertex),
                                          FragmentFor(fills));
    }
    return shader;
}

UiRenderer::~UiRenderer() = default;

namespace {

/// The atlas's rows as an image of four equal channels.
Image AtlasRows(const GlyphAtlas& atlas, GlyphAtlas::Rows rows) {
    Image image(atlas.Width(), rows.bottom - rows.top);
    const auto first = atlas.Pixels().begin() + static_cast<ptrdiff_t>(rows.top) * atlas.Width();
    for (size_t i = 0; i < image.pixels.size() / 4; ++i) {
        std::fill_n(image.pixels.begin() + static_cast<ptrdiff_t>(i * 4), 4, first[static_cast<ptrdiff_t>(i)]);
    }
    return image;
}

}  // namespace

/// Made whole when the atlas first draws and each time it grows (a few times at most); rows that glyphs are written
/// into later go up once a frame, in UploadWrittenGlyphs, however many glyphs the frame added.
const std::shared_ptr<Texture>& UiRenderer::AtlasTexture(GlyphAtlas& atlas) {
    AtlasTextureState& state = atlasTextures_[&atlas];
    if (!state.texture || state.height != atlas.Height()) {
        atlas.TakeWrittenRows();
        state.texture =
            std::make_shared<Texture>(AtlasRows(atlas, {0, atlas.Height()}), TextureSettings{.smooth = true});
        state.height = atlas.Height();
        // Materials that sampled the smaller atlas take the new texture.
        for (auto& [key, material] : materials_) {
            if (std::get<1>(key) == &atlas) material->Set("texture", state.texture);
        }
    }
    return state.texture;
}

void UiRenderer::UploadWrittenGlyphs() {
    for (auto& [atlas, state] : atlasTextures_) {
        if (state.height != atlas->Height()) {
            AtlasTexture(*atlas);
            continue;
        }
        const GlyphAtlas::Rows rows = atlas->TakeWrittenRows();
        if (!rows.empty()) state.texture->UpdateRows(rows.top, AtlasRows(*atlas, rows));
    }
}

const Material& UiRenderer::MaterialFor(const std::shared_ptr<Texture>& texture, GlyphAtlas* font, Layer layer,
                                        UiFills fills) {
    auto& material = materials_[{texture.get(), font, layer, fills}];
    if (!material) {
        material = std::make_shared<Material>(ShaderFor(fills), "interface");
        material->Set("color", Color::White());
        if (texture) material->Set("texture", texture);
        material->queue = layer == Layer::World ? RenderQueue::Transparent : RenderQueue::Overlay;
        material->blend = layer == Layer::OverlayOpaque ? BlendMode::None : BlendMode::Alpha;
        material->depthTest = layer != Layer::Overlay;
        material->depthWrite = layer == Layer::OverlayOpaque;
        material->cullBackFaces = false;
    }
    if (font) material->Set("texture", AtlasTexture(*font));
    return *material;
}

Mesh& UiRenderer::NextMesh(const MeshData& data) {
    if (meshesUsed_ < meshes_.size()) {
        Mesh& mesh = *meshes_[meshesUsed_++];
        mesh.Update(data);
        return mesh;
    }
    meshes_.push_back(std::make_unique<Mesh>(data, true));
    ++meshesUsed_;
    return *meshes_.back();
}

bool UiRenderer::OrdersInDepth(const std::vector<UiCanvasDraw>& draws, Vec2 screen) const {
    if (!depthOrdered) return false;
    size_t triangles = 0;
    double opaqueArea = 0;
    for (const UiCanvasDraw& draw : draws) {
        const Canvas* canvas = draw.canvas.Get();
        if (!canvas || canvas->InWorld()) continue;
        if (!OverlayDepth::Places(draw.transform)) return false;
        for (const UiBatch& batch : draw.batches) {
            triangles += batch.mesh.indices.size() / 3;
            opaqueArea += OverlayDepth::OpaqueArea(batch.mesh, draw.transform);
        }
    }
    // With less, the covered pixels hardly pay for the depth buffer's clear and tests.
    return triangles <= OverlayDepth::kMaxTriangles && opaqueArea >= kDepthWorthwhile * screen.x * screen.y;
}

void UiRenderer::Build(UiSystem& ui, DrawList& overlay, DrawList* world) {
    meshesUsed_ = 0;
    overlayDepth_ = false;
    const std::vector<UiCanvasDraw> draws = ui.Collect();
    const bool inDepth = OrdersInDepth(draws, ui.screenSize());
    // The overlay camera looks along +z and sees world depths from its near plane to its far one.
    const CameraView camera = ui.OverlayCamera();
    OverlayDepth depth(camera.position.z + camera.farPlane * 0.95f, camera.position.z + camera.nearPlane * 2);
    struct Opaque {
        MeshData mesh;
        Mat4 transform;
    };
    std::vector<Opaque> opaque;
    int order = 0;
    for (const UiCanvasDraw& draw : draws) {
        const Canvas* canvas = draw.canvas.Get();
        if (!canvas) continue;
        const bool inWorld = canvas->InWorld();
        DrawList* list = inWorld ? world : &overlay;
        if (!list) continue;
        const bool split = inDepth && !inWorld;
        const Layer layer = inWorld ? Layer::World : split ? Layer::OverlayAbove : Layer::Overlay;
        if (split) depth.BeginCanvas(draw.transform);
        // A world canvas is flat: its batches are sorted among the world's blended items as one, in canvas order.
        list->SetSortByOrigin(inWorld);
        for (const UiBatch& batch : draw.batches) {
            UiFills fills = 0;
            const MeshData data = split ? depth.Split(batch.mesh, fills) : ToUiMeshData(batch.mesh, fills);
            if (data.indices.empty()) continue;
            list->Add(NextMesh(data), MaterialFor(batch.texture, batch.font, layer, fills), draw.transform, order++);
        }
        list->SetSortByOrigin(false);
        if (split) opaque.push_back({depth.TakeOpaque(), draw.transform});
    }
    if (inDepth) {
        // Before everything else, the nearest canvas first.
        int before = -static_cast<int>(opaque.size());
        for (auto each = opaque.rbegin(); each != opaque.rend(); ++each) {
            if (each->mesh.indices.empty()) continue;
            overlay.Add(NextMesh(each->mesh),
                        MaterialFor(nullptr, nullptr, Layer::OverlayOpaque, UiFillBit(UiFill::Plain)), each->transform,
                        before++);
        }
        overlayDepth_ = true;
    }
    UploadWrittenGlyphs();
}

}  // namespace Tarvex::Engine
