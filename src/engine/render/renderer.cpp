#include "engine/render/renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

#include "engine/render/render_error.h"

namespace Tarvex::Engine {
namespace {

// Engine-owned uniforms; every other uniform of a shader is a material property.
constexpr std::string_view kViewProjection = "u_viewProjection";
constexpr std::string_view kJoints = "u_joints";
constexpr std::string_view kSunDirection = "u_sunDirection";
constexpr std::string_view kSunColor = "u_sunColor";
constexpr std::string_view kSkyColor = "u_skyColor";
constexpr std::string_view kGroundColor = "u_groundColor";

bool IsEngineUniform(std::string_view name) {
    return name == kViewProjection || name == kJoints || name == kSunDirection || name == kSunColor ||
           name == kSkyColor || name == kGroundColor;
}

Vec3 LinearLight(Color color, float intensity) {
    return Vec3(ToLinear(color.r), ToLinear(color.g), ToLinear(color.b)) * intensity;
}

/// The six planes of the view volume, pointing inwards, from the combined matrix.
std::array<Vec4, 6> FrustumPlanes(const Mat4& m) {
    const Mat4 t = glm::transpose(m);
    std::array<Vec4, 6> planes{t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (Vec4& plane : planes) plane /= glm::length(Vec3(plane));
    return planes;
}

float LargestScale(const Mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

}  // namespace

struct Renderer::Batch {
    const Mesh* mesh;
    const Material* material;
    bool mirrored;
    std::optional<ClipRect> clip;
    /// The item whose joints the batch uses; batches of jointed items hold that one item alone.
    const DrawItem* jointed = nullptr;
    std::vector<Mat4> instances;
    size_t firstInstance = 0;
};

struct Renderer::Context {
    GLuint instanceBuffer = 0;
    std::vector<Mat4> instances;
    std::vector<Mat4> joints;
    const Material* material = nullptr;
    uint64_t context = GlContextGeneration();
};

Renderer::Renderer(Display& display)
    : display_(display), shaders_(std::make_unique<ShaderLibrary>()), context_(std::make_unique<Context>()) {
    glGenBuffers(1, &context_->instanceBuffer);
}

Renderer::~Renderer() {
    if (GlContextGeneration() == context_->context) glDeleteBuffers(1, &context_->instanceBuffer);
}

void Renderer::BeginFrame() { stats_ = {}; }

void Renderer::Render(const DrawList& list, const CameraView& camera, RenderTarget* target) {
    const glm::ivec2 size = target ? target->Size() : display_.Size();
    const Vec2 screen(size);
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->Framebuffer() : display_.Framebuffer());

    const Rect pixels = camera.PixelViewport(screen);
    const glm::ivec2 origin(RoundToInt(pixels.min.x), RoundToInt(pixels.min.y));
    const glm::ivec2 extent = glm::ivec2(RoundToInt(pixels.max.x), RoundToInt(pixels.max.y)) - origin;
    if (extent.x <= 0 || extent.y <= 0) return;
    glViewport(origin.x, origin.y, extent.x, extent.y);
    glDisable(GL_SCISSOR_TEST);
    if (camera.clear != ClearMode::Nothing) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(origin.x, origin.y, extent.x, extent.y);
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
    if (list.IsEmpty()) return;

    std::vector<Batch> batches;
    Prepare(list, camera, screen, batches);

    // Every instance of the call goes up in one buffer.
    auto& instances = context_->instances;
    instances.clear();
    for (Batch& batch : batches) {
        batch.firstInstance = instances.size();
        instances.insert(instances.end(), batch.instances.begin(), batch.instances.end());
    }
    glBindBuffer(GL_ARRAY_BUFFER, context_->instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Mat4)), instances.data(),
                 GL_STREAM_DRAW);

    context_->material = nullptr;
    const Mat4 viewProjection = camera.ViewProjection(screen);
    for (const Batch& batch : batches) Draw(list, batch, viewProjection);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::Prepare(const DrawList& list, const CameraView& camera, Vec2 screen, std::vector<Batch>& batches) {
    const std::array<Vec4, 6> planes = FrustumPlanes(camera.ViewProjection(screen));
    const Vec3 eye = camera.position + camera.shake;
    const Vec3 forward = camera.Forward();

    struct Placed {
        const DrawItem* item;
        float depth;
        size_t index;
    };
    std::vector<Placed> opaque, transparent, overlay;
    const auto items = list.Items();
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (item.mesh->IndexCount() == 0) continue;
        const Bounds& bounds = item.mesh->LocalBounds();
        const Vec3 centre = Vec3(item.transform * Vec4(bounds.Centre(), 1));
        // Parts on joints may swing beyond the rest pose's bounds.
        const float radius = bounds.Radius() * LargestScale(item.transform) * (item.jointCount > 1 ? 2.f : 1.f);
        const bool visible =
            std::ranges::all_of(planes, [&](const Vec4& p) { return glm::dot(Vec3(p), centre) + p.w >= -radius; });
        if (!visible) {
            ++stats_.culled;
            continue;
        }
        const Vec3 sortPoint = item.sortByOrigin ? Vec3(item.transform[3]) : centre;
        const Placed placed{&item, glm::dot(sortPoint - eye, forward), i};
        switch (item.material->queue) {
            case RenderQueue::Opaque: opaque.push_back(placed); break;
            case RenderQueue::Transparent: transparent.push_back(placed); break;
            case RenderQueue::Overlay: overlay.push_back(placed); break;
        }
    }
    stats_.items += static_cast<int>(opaque.size() + transparent.size() + overlay.size());

    std::ranges::sort(opaque, [](const Placed& a, const Placed& b) {
        return std::tie(a.depth, a.index) < std::tie(b.depth, b.index);
    });
    std::ranges::sort(transparent, [](const Placed& a, const Placed& b) {
        return std::tie(b.depth, a.index) < std::tie(a.depth, b.index);
    });
    std::ranges::sort(overlay, [](const Placed& a, const Placed& b) {
        return std::tie(a.item->order, a.index) < std::tie(b.item->order, b.index);
    });

    const auto mirrored = [](const DrawItem& item) { return glm::determinant(Mat4(glm::mat3(item.transform))) < 0; };
    const auto start = [&](const DrawItem& item) {
        batches.push_back(
            {item.mesh, item.material, mirrored(item), item.clip, item.jointCount ? &item : nullptr, {}, 0});
        batches.back().instances.push_back(item.transform);
    };

    // Opaque static items join the first batch of their kind, wherever it is: the depth test keeps the picture.
    using Key = std::tuple<const Mesh*, const Material*, bool, int, int, int, int, bool>;
    std::map<Key, size_t> open;
    for (const Placed& placed : opaque) {
        const DrawItem& item = *placed.item;
        if (item.jointCount) {
            start(item);
            continue;
        }
        const ClipRect clip = item.clip.value_or(ClipRect{});
        const Key key{item.mesh, item.material, mirrored(item), clip.x,
                      clip.y,    clip.width,    clip.height,    item.clip.has_value()};
        const auto found = open.find(key);
        if (found != open.end()) {
            batches[found->second].instances.push_back(item.transform);
        } else {
            open.emplace(key, batches.size());
            start(item);
        }
    }
    // Blended items keep their order, so only neighbours batch.
    for (const auto* queue : {&transparent, &overlay}) {
        const size_t first = batches.size();
        for (const Placed& placed : *queue) {
            const DrawItem& item = *placed.item;
            Batch* last = batches.size() > first ? &batches.back() : nullptr;
            if (last && !item.jointCount && !last->jointed && last->mesh == item.mesh &&
                last->material == item.material && last->mirrored == mirrored(item) && last->clip == item.clip) {
                last->instances.push_back(item.transform);
            } else {
                start(item);
            }
        }
    }
}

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
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
    if (clip) {
        glEnable(GL_SCISSOR_TEST);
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
    light(kSunDirection, Normalized(lighting.sunDirection));
    light(kSunColor, LinearLight(lighting.sunColor, lighting.sunIntensity));
    light(kSkyColor, LinearLight(lighting.skyColor, lighting.skyIntensity));
    light(kGroundColor, LinearLight(lighting.groundColor, lighting.groundIntensity));

    for (const Shader::Uniform& uniform : shader.Uniforms()) {
        if (IsEngineUniform(uniform.name)) continue;
        const MaterialValue* value = material.Find(std::string_view(uniform.name).substr(2));
        const float* number = value ? std::get_if<float>(value) : nullptr;
        const Vec4* vector = value ? std::get_if<Vec4>(value) : nullptr;
        const Vec4 v = vector ? *vector : number ? Vec4(*number) : Vec4(0);
        switch (uniform.type) {
            case Shader::UniformType::Float: glUniform1f(uniform.location, v.x); break;
            case Shader::UniformType::Vec2: glUniform2f(uniform.location, v.x, v.y); break;
            case Shader::UniformType::Vec3: glUniform3f(uniform.location, v.x, v.y, v.z); break;
            case Shader::UniformType::Vec4: glUniform4f(uniform.location, v.x, v.y, v.z, v.w); break;
            case Shader::UniformType::Texture: {
                const auto* texture = value ? std::get_if<std::shared_ptr<Texture>>(value) : nullptr;
                const Texture& bound = texture && *texture ? **texture : *Texture::White();
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(uniform.unit));
                glBindTexture(GL_TEXTURE_2D, bound.Handle());
                break;
            }
            case Shader::UniformType::Mat4:
            case Shader::UniformType::Other: break;
        }
    }
}

void Renderer::Draw(const DrawList& list, const Batch& batch, const Mat4& viewProjection) {
    const Material& material = *batch.material;
    ApplyState(material, batch.mirrored, batch.clip);
    if (context_->material != &material) {
        ApplyMaterial(material, viewProjection);
        context_->material = &material;
    }
    const Shader& shader = *material.GetShader();

    // The joints: the item's own, or the rest pose.
    auto& joints = context_->joints;
    const uint32_t given = batch.jointed ? batch.jointed->jointCount : 0;
    joints.assign(std::max<size_t>(static_cast<size_t>(batch.mesh->JointCount()), given), Mat4(1));
    if (batch.jointed) {
        const auto all = list.Joints().subspan(batch.jointed->firstJoint, batch.jointed->jointCount);
        std::ranges::copy(all, joints.begin());
    }
    const int jointsLocation = shader.Location(kJoints);
    if (jointsLocation >= 0) {
        glUniformMatrix4fv(jointsLocation, static_cast<GLsizei>(std::min<size_t>(joints.size(), DrawList::kMaxJoints)),
                           GL_FALSE, &joints[0][0][0]);
    }

    glBindVertexArray(batch.mesh->VertexArray());
    glBindBuffer(GL_ARRAY_BUFFER, context_->instanceBuffer);
    for (GLuint column = 0; column < 4; ++column) {
        const size_t offset = batch.firstInstance * sizeof(Mat4) + column * sizeof(Vec4);
        glVertexAttribPointer(static_cast<GLuint>(VertexInput::Model) + column, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                              reinterpret_cast<const void*>(offset));
    }
    const auto count = static_cast<GLsizei>(batch.instances.size());
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(batch.mesh->IndexCount()), GL_UNSIGNED_INT, nullptr,
                            count);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int64_t>(batch.mesh->TriangleCount()) * count;
}

}  // namespace Tarvex::Engine
