/*
 * Turns a draw list into OpenGL ES calls for one camera and one target. Render sets and clears the
 * view, has the batcher sort the list into batches, uploads all their instances and poses in one
 * go, then draws batch after batch. A batch finds its instances by its place in the list of
 * batches, so Upload must come after the batcher and before the first Draw. Scratch vectors and
 * merged meshes live in the context and are reused from call to call.
 */
#include "engine/render/renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

#include "engine/render/joint_texture.h"
#include "engine/render/render_error.h"

namespace Tarvex::Engine {
namespace {

// Engine-owned uniforms; every other uniform of a shader is a material property.
constexpr std::string_view kViewProjection = "u_viewProjection";
constexpr std::string_view kJoints = "u_jointMatrices";
constexpr std::string_view kSunDirection = "u_sunDirection";
constexpr std::string_view kSunColor = "u_sunColor";
constexpr std::string_view kSkyColor = "u_skyColor";
constexpr std::string_view kGroundColor = "u_groundColor";

// ApplyMaterial leaves these out of its loop over the material's properties, which writes zeros
// for any property that the material does not have and would wipe out the light just set.
bool IsEngineUniform(std::string_view name) {
    return name == kViewProjection || name == kJoints || name == kSunDirection || name == kSunColor ||
           name == kSkyColor || name == kGroundColor;
}

// Decodes each channel before the intensity scales it, since light adds up only in linear values.
// A channel of 0.5 becomes about 0.214, and about 0.428 at intensity 2. Alpha plays no part.
Vec3 LinearLight(Color color, float intensity) {
    return Vec3(ToLinear(color.r), ToLinear(color.g), ToLinear(color.b)) * intensity;
}

}  // namespace

/// What the instance buffer holds for each instance: its model matrix and its slot of the joint texture.
struct Instance {
    Mat4 model;
    float jointSlot;
};
// Instances are packed without padding: 16 floats of matrix and one of slot, 68 bytes, which is
// also the stride in Draw.
static_assert(sizeof(Instance) == 17 * sizeof(float));

struct Renderer::Context {
    GLuint instanceBuffer = 0;
    std::vector<DrawBatch> batches;
    std::vector<Instance> instances;
    /// Where each batch's instances start in the buffer.
    std::vector<size_t> firstInstance;
    JointTexture joints;
    /// The meshes that hold the list's own triangles, one for each such batch of the frame.
    std::vector<std::unique_ptr<Mesh>> merged;
    // How many of `merged` this frame has taken; those from here on are free to refill.
    size_t mergedUsed = 0;
    MeshData merging;
    // The material whose program and uniforms are in force, or null when the next batch must set
    // its own.
    const Material* material = nullptr;
    // The GL context that the buffer belongs to, checked before it is deleted.
    uint64_t context = GlContextGeneration();
};

Renderer::Renderer(Display& display)
    : display_(display), shaders_(std::make_unique<ShaderLibrary>()), context_(std::make_unique<Context>()) {
    glGenBuffers(1, &context_->instanceBuffer);
}

Renderer::~Renderer() {
    // In a newer context the same number could name a different buffer, so the old one is left
    // alone.
    if (GlContextGeneration() == context_->context) glDeleteBuffers(1, &context_->instanceBuffer);
}

// Call this before the first Render of a frame. Without it the counts run on, and Merge makes a
// new mesh for each batch of own triangles instead of refilling the earlier ones.
void Renderer::BeginFrame() {
    stats_ = {};
    context_->mergedUsed = 0;
}

void Renderer::Render(const DrawList& list, const CameraView& camera, RenderTarget* target) {
    const glm::ivec2 size = target ? target->Size() : display_.Size();
    const Vec2 screen(size);
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->Framebuffer() : display_.Framebuffer());

    const Rect pixels = camera.PixelViewport(screen);
    // Rounds both corners and takes the size from their difference, so that views sharing an edge
    // meet without a gap. Views from 0 to 333.4 and from 333.4 to 1000 become 333 and 667 pixels
    // wide.
    const glm::ivec2 origin(RoundToInt(pixels.min.x), RoundToInt(pixels.min.y));
    const glm::ivec2 extent = glm::ivec2(RoundToInt(pixels.max.x), RoundToInt(pixels.max.y)) - origin;
    if (extent.x <= 0 || extent.y <= 0) return;
    glViewport(origin.x, origin.y, extent.x, extent.y);
    glDisable(GL_SCISSOR_TEST);
    if (camera.clear != ClearMode::Nothing) {
        // glClear ignores the viewport but obeys the scissor box, which keeps the clear inside
        // this camera's view.
        glEnable(GL_SCISSOR_TEST);
        glScissor(origin.x, origin.y, extent.x, extent.y);
        // The write mask holds for clears too. A last batch that did not write depth would
        // otherwise keep the old depth in place.
        glDepthMask(GL_TRUE);
        GLbitfield mask = GL_DEPTH_BUFFER_BIT;
        if (camera.clear == ClearMode::ColorAndDepth) {
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
            mask |= GL_COLOR_BUFFER_BIT;
        }
        glClear(mask);
        glDisable(GL_SCISSOR_TEST);
    }
    // An empty list has still cleared its view by now.
    if (list.IsEmpty()) return;

    auto& batches = context_->batches;
    const BatchCounts counts = batcher_.Build(list, camera, screen, batches);
    stats_.items += counts.items;
    stats_.culled += counts.culled;
    Upload(list);

    // The uniforms may hold the camera and lighting of an earlier call, so the first batch sets
    // its material even when it is the same one.
    context_->material = nullptr;
    const Mat4 viewProjection = camera.ViewProjection(screen);
    for (size_t i = 0; i < batches.size(); ++i) Draw(list, batches[i], i, viewProjection);
    // Leaves no mesh bound, so that later buffer bindings cannot alter its vertex array.
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::Upload(const DrawList& list) {
    // Every instance of the list goes up in one buffer, and every pose in the joint texture.
    auto& instances = context_->instances;
    auto& joints = context_->joints;
    instances.clear();
    joints.Clear();
    context_->firstInstance.clear();
    for (const DrawBatch& batch : context_->batches) {
        context_->firstInstance.push_back(instances.size());
        if (!batch.mesh) {
            // Own triangles are merged into one mesh and drawn once, with no further transform,
            // however many items they come from. Batches of 3 mesh items, own triangles and 2 mesh
            // items start at instances 0, 3 and 4, with 6 in all.
            instances.push_back({Mat4(1), 0});
            continue;
        }
        for (const DrawItem* item : batch.items) {
            const uint32_t slot =
                item->jointCount ? joints.Add(list.Joints().subspan(item->firstJoint, item->jointCount)) : 0;
            instances.push_back({item->transform, static_cast<float>(slot)});
        }
    }
    joints.Upload();
    glBindBuffer(GL_ARRAY_BUFFER, context_->instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                 GL_STREAM_DRAW);
}

// Gathers the triangles of all the batch's items into one mesh. The reference holds even when
// `merged` grows, because the vector moves only the pointers.
const Mesh& Renderer::Merge(const DrawList& list, const DrawBatch& batch) {
    MeshData& data = context_->merging;
    data.vertices.clear();
    data.indices.clear();
    for (const DrawItem* item : batch.items) {
        const DrawGeometry& geometry = list.Geometry(*item);
        // Indices count from the item's own first vertex, so they shift by the vertices already
        // gathered: after an item of 4 vertices, 0, 1, 2 become 4, 5, 6.
        const auto base = static_cast<uint32_t>(data.vertices.size());
        const auto vertices = list.Vertices().subspan(geometry.firstVertex, geometry.vertexCount);
        data.vertices.insert(data.vertices.end(), vertices.begin(), vertices.end());
        for (const uint32_t index : list.Indices().subspan(geometry.firstIndex, geometry.indexCount)) {
            data.indices.push_back(base + index);
        }
    }
    auto& merged = context_->merged;
    if (context_->mergedUsed == merged.size()) {
        merged.push_back(std::make_unique<Mesh>(data, true));
    } else {
        merged[context_->mergedUsed]->Update(data);
    }
    return *merged[context_->mergedUsed++];
}

// Switches each state on or off explicitly, so that nothing carries over from the batch before.
void Renderer::ApplyState(const Material& material, bool mirrored, const std::optional<ClipRect>& clip) {
    if (material.depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(material.depthWrite ? GL_TRUE : GL_FALSE);
    if (material.cullBackFaces) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    } else {
        glDisable(GL_CULL_FACE);
    }
    // Front faces turn clockwise; a mirroring transform turns them the other way.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    switch (material.blend) {
        case BlendMode::None: glDisable(GL_BLEND); break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha has factors of its own so that coverage builds up: 0.5 over 0.5 gives 0.75,
            // where the colour factors would give 0.5 and leave a render target too transparent.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds light to the colour and keeps the target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
    if (clip) {
        glEnable(GL_SCISSOR_TEST);
        // GL refuses a negative size and would keep the previous box; a size of zero draws
        // nothing.
        glScissor(clip->x, clip->y, std::max(clip->width, 0), std::max(clip->height, 0));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void Renderer::ApplyMaterial(const Material& material, const Mat4& viewProjection) {
    const Shader& shader = *material.GetShader();
    glUseProgram(shader.Program());
    glUniformMatrix4fv(shader.Location(kViewProjection), 1, GL_FALSE, &viewProjection[0][0]);
    const auto light = [&](std::string_view uniform, Vec3 value) {
        const int location = shader.Location(uniform);
        if (location >= 0) glUniform3fv(location, 1, &value[0]);
    };
    // The shaders use the plain dot product with the normal, so the direction must have length
    // one. It points towards the sun.
    light(kSunDirection, Normalized(lighting.sunDirection));
    light(kSunColor, LinearLight(lighting.sunColor, lighting.sunIntensity));
    light(kSkyColor, LinearLight(lighting.skyColor, lighting.skyIntensity));
    light(kGroundColor, LinearLight(lighting.groundColor, lighting.groundIntensity));

    for (const Shader::Uniform& uniform : shader.Uniforms()) {
        if (IsEngineUniform(uniform.name)) continue;
        // Drops the leading "u_", so the property `color` feeds `u_color`.
        const MaterialValue* value = material.Find(std::string_view(uniform.name).substr(2));
        const float* number = value ? std::get_if<float>(value) : nullptr;
        const Vec4* vector = value ? std::get_if<Vec4>(value) : nullptr;
        // A program keeps the values of the last material that used it, so a missing property is
        // written as zeros. A single number fills every component.
        const Vec4 v = vector ? *vector : number ? Vec4(*number) : Vec4(0);
        switch (uniform.type) {
            case Shader::UniformType::Float: glUniform1f(uniform.location, v.x); break;
            case Shader::UniformType::Vec2: glUniform2f(uniform.location, v.x, v.y); break;
            case Shader::UniformType::Vec3: glUniform3f(uniform.location, v.x, v.y, v.z); break;
            case Shader::UniformType::Vec4: glUniform4f(uniform.location, v.x, v.y, v.z, v.w); break;
            case Shader::UniformType::Texture: {
                const auto* texture = value ? std::get_if<std::shared_ptr<Texture>>(value) : nullptr;
                // White leaves the colour that it is multiplied with unchanged.
                const Texture& bound = texture && *texture ? **texture : *Texture::White();
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(uniform.unit));
                glBindTexture(GL_TEXTURE_2D, bound.Handle());
                break;
            }
            case Shader::UniformType::Mat4:
            case Shader::UniformType::Other: break;
        }
    }
    if (const Shader::Uniform* joints = shader.Find(kJoints); joints && joints->unit >= 0) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(joints->unit));
        glBindTexture(GL_TEXTURE_2D, context_->joints.Handle());
    }
}

void Renderer::Draw(const DrawList& list, const DrawBatch& batch, size_t index, const Mat4& viewProjection) {
    const Material& material = *batch.material;
    // Mirroring and clip belong to the batch, so state is set even when the material stays the
    // same.
    ApplyState(material, batch.mirrored, batch.clip);
    if (context_->material != &material) {
        ApplyMaterial(material, viewProjection);
        context_->material = &material;
    }
    // Merging comes before the bindings below, since filling a mesh may change them.
    const Mesh& mesh = batch.mesh ? *batch.mesh : Merge(list, batch);

    glBindVertexArray(mesh.VertexArray());
    glBindBuffer(GL_ARRAY_BUFFER, context_->instanceBuffer);
    // The draw call cannot start at a later instance in ES 3.0, so the attribute pointers move
    // instead: a batch whose first instance is 3 starts at byte 204.
    const size_t first = context_->firstInstance[index] * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(static_cast<GLuint>(VertexInput::Model) + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(first + column * sizeof(Vec4)));
    }
    glVertexAttribPointer(static_cast<GLuint>(VertexInput::JointSlot), 1, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(first + offsetof(Instance, jointSlot)));
    const auto count = static_cast<GLsizei>(batch.mesh ? batch.items.size() : 1);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh.IndexCount()), GL_UNSIGNED_INT, nullptr, count);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int64_t>(mesh.TriangleCount()) * count;
}

}  // namespace Tarvex::Engine
