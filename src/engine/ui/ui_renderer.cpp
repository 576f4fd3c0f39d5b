#include "engine/ui/ui_renderer.h"

#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Engine {
namespace {

// The engine's vertex layout (see VertexInput); the normal carries the text's field edges.
constexpr std::string_view kTextVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in float a_joint;
layout(location = 5) in vec4 i_model0;
layout(location = 6) in vec4 i_model1;
layout(location = 7) in vec4 i_model2;
layout(location = 8) in vec4 i_model3;

uniform mat4 u_viewProjection;
uniform vec4 u_color;
out vec4 v_color;
out vec2 v_uv;
out vec2 v_edges;
void main() {
    v_color = a_color * u_color;
    v_uv = a_uv;
    v_edges = a_normal.xy;
    gl_Position = u_viewProjection * (mat4(i_model0, i_model1, i_model2, i_model3) * vec4(a_position, 1.0));
}
)";

// The face shows above its edge, the outline (in the material's colour) above the outline's edge; the
// smoothing follows the screen, so glyphs stay crisp at any size.
constexpr std::string_view kTextFragment = R"(
uniform sampler2D u_texture;
uniform vec4 u_outline;
in vec4 v_color;
in vec2 v_uv;
in vec2 v_edges;
out vec4 o_color;
void main() {
    float d = texture(u_texture, v_uv).r;
    float w = max(fwidth(d) * 0.7, 0.001);
    float face = smoothstep(v_edges.x - w, v_edges.x + w, d);
    float outline = smoothstep(v_edges.y - w, v_edges.y + w, d);
    vec4 around = vec4(u_outline.rgb, u_outline.a * outline);
    o_color = vec4(mix(around.rgb, v_color.rgb, face), mix(around.a, v_color.a, face));
}
)";

MeshData ToMeshData(const UiMesh& mesh) {
    MeshData data;
    data.vertices.reserve(mesh.vertices.size());
    for (const UiVertex& v : mesh.vertices) {
        data.vertices.push_back(
            {.position = {v.position, 0}, .normal = {v.edges, 0}, .color = PackColor(v.color), .uv = v.uv});
    }
    data.indices = mesh.indices;
    return data;
}

void MakeInterfaceMaterial(Material& material, bool inWorld) {
    material.queue = inWorld ? RenderQueue::Transparent : RenderQueue::Overlay;
    material.blend = BlendMode::Alpha;
    material.depthTest = inWorld;
    material.depthWrite = false;
    material.cullBackFaces = false;
}

}  // namespace

UiRenderer::UiRenderer(const ShaderLibrary& shaders)
    : shaders_(shaders), textShader_(std::make_shared<Shader>("text", kTextVertex, kTextFragment)) {}

UiRenderer::~UiRenderer() = default;

const Material& UiRenderer::ImageMaterial(const std::shared_ptr<Texture>& texture, bool inWorld) {
    auto& material = imageMaterials_[{texture.get(), inWorld}];
    if (!material) {
        material = shaders_.MakeUnlit(texture, "ui image");
        MakeInterfaceMaterial(*material, inWorld);
    }
    return *material;
}

const std::shared_ptr<Texture>& UiRenderer::AtlasTexture(GlyphAtlas& atlas) {
    AtlasTextureState& state = atlasTextures_[&atlas];
    if (!state.texture || state.version != atlas.Version()) {
        Image image(atlas.Width(), atlas.Height());
        const auto& pixels = atlas.Pixels();
        for (size_t i = 0; i < pixels.size(); ++i)
            std::fill_n(image.pixels.begin() + static_cast<ptrdiff_t>(i * 4), 4, pixels[i]);
        if (state.texture && state.height == atlas.Height()) {
            state.texture->Update(image);
        } else {
            state.texture = std::make_shared<Texture>(image, TextureSettings{.smooth = true});
            // Materials that sampled the smaller atlas take the new texture.
            for (auto& [key, material] : textMaterials_) {
                if (key.atlas == &atlas) material->Set("texture", state.texture);
            }
        }
        state.version = atlas.Version();
        state.height = atlas.Height();
    }
    return state.texture;
}

const Material& UiRenderer::TextMaterial(GlyphAtlas& atlas, Color outline, bool inWorld) {
    const std::shared_ptr<Texture>& texture = AtlasTexture(atlas);
    auto& material = textMaterials_[{&atlas, PackColor(outline), inWorld}];
    if (!material) {
        material = std::make_shared<Material>(textShader_, "ui text");
        material->Set("color", Color::White());
        material->Set("outline", outline);
        material->Set("texture", texture);
        MakeInterfaceMaterial(*material, inWorld);
    }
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

void UiRenderer::Build(UiSystem& ui, DrawList& overlay, DrawList* world) {
    meshesUsed_ = 0;
    int order = 0;
    for (const UiCanvasDraw& draw : ui.Collect()) {
        const Canvas* canvas = draw.canvas.Get();
        if (!canvas) continue;
        const bool inWorld = canvas->mode == CanvasMode::World;
        DrawList* list = inWorld ? world : &overlay;
        if (!list) continue;
        for (const UiBatch& batch : draw.batches) {
            const Material& material = batch.paint.font ? TextMaterial(*batch.paint.font, batch.paint.outline, inWorld)
                                                        : ImageMaterial(batch.paint.texture, inWorld);
            list->Add(NextMesh(ToMeshData(batch.mesh)), material, draw.transform, order++);
        }
    }
}

}  // namespace Tarvex::Engine
