/*
 * Builds the engine's four shader programs from shared pieces of GLSL and makes materials with
 * fitting starting values for them. Each vertex shader is joined from the input declarations, the
 * joint lookup, the placement and, where needed, the lighting, with its own main at the end. A
 * material names its properties without the "u_" of the uniform, and those it does not set reach
 * the shader as zero, so the Make methods set only what must differ from that.
 */
#include "engine/render/shader_library.h"

#include "engine/render/joint_texture.h"
#include "engine/render/lighting.h"

namespace Tarvex::Engine {
namespace {

// Every vertex shader of the engine places its vertex the same way: the instance's model matrix, then the joint's.
constexpr std::string_view kPlacement = R"(
uniform mat4 u_viewProjection;

mat4 Model() { return mat4(i_model0, i_model1, i_model2, i_model3) * JointMatrix(i_jointSlot, a_joint); }
)";

// An upward normal takes the sky colour, a downward one the ground colour and a level one half of
// each, and the sun adds to that. Grey comes before the flash, so a greyed model still flashes in
// full colour. Both are off at zero, the value they get when a material does not set them.
constexpr std::string_view kLighting = R"(
uniform vec3 u_sunDirection;
uniform vec3 u_sunColor;
uniform vec3 u_skyColor;
uniform vec3 u_groundColor;
uniform vec4 u_color;
uniform float u_grey;
uniform vec4 u_flash;

vec3 ToLinear(vec3 c) { return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c)); }
vec3 ToSrgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}

// Faces are flat, so lighting a vertex lights its whole face. The normal matrix is the cofactor matrix, which
// needs no inverse and is right for any scale; its sign follows a mirroring model matrix.
vec4 Lit(mat4 model) {
    mat3 m = mat3(model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 n = normalize(cofactor * a_normal) * sign(dot(m[0], cross(m[1], m[2])));
    vec3 light = mix(u_groundColor, u_skyColor, n.y * 0.5 + 0.5) + u_sunColor * max(dot(n, u_sunDirection), 0.0);
    vec3 color = ToSrgb(ToLinear(a_color.rgb * u_color.rgb) * light);
    color = mix(color, vec3(dot(color, vec3(0.299, 0.587, 0.114))), u_grey);
    color = mix(color, u_flash.rgb, u_flash.a);
    return vec4(color, a_color.a * u_color.a);
}
)";

constexpr std::string_view kLitVertex = R"(
out vec4 v_color;
void main() {
    mat4 model = Model();
    v_color = Lit(model);
    gl_Position = u_viewProjection * (model * vec4(a_position, 1.0));
}
)";

constexpr std::string_view kColorFragment = R"(
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)";

// `v_along` runs along the diagonal of the view, not of the model: the lower left corner gives (-1
// - 1) * 0.25 + 0.5 = 0, the middle 0.5 and the upper right corner 1.
constexpr std::string_view kShineVertex = R"(
out vec4 v_color;
out float v_along;
void main() {
    mat4 model = Model();
    v_color = Lit(model);
    vec4 world = model * vec4(a_position, 1.0);
    gl_Position = u_viewProjection * world;
    v_along = (gl_Position.x / gl_Position.w + gl_Position.y / gl_Position.w) * 0.25 + 0.5;
}
)";

constexpr std::string_view kShineFragment = R"(
uniform vec4 u_shine;
in vec4 v_color;
in float v_along;
out vec4 o_color;
void main() {
    float band = 1.0 - smoothstep(0.0, max(u_shine.y, 0.001), abs(v_along - u_shine.x));
    o_color = vec4(mix(v_color.rgb, vec3(1.0), band * u_shine.z), v_color.a);
}
)";

// Multiplies the colours as they are stored, with no step through linear light.
constexpr std::string_view kUnlitVertex = R"(
uniform vec4 u_color;
out vec4 v_color;
out vec2 v_uv;
void main() {
    v_color = a_color * u_color;
    v_uv = a_uv;
    gl_Position = u_viewProjection * (Model() * vec4(a_position, 1.0));
}
)";

constexpr std::string_view kUnlitFragment = R"(
uniform sampler2D u_texture;
in vec4 v_color;
in vec2 v_uv;
out vec4 o_color;
void main() { o_color = texture(u_texture, v_uv) * v_color; }
)";

constexpr std::string_view kSilhouetteVertex = R"(
void main() { gl_Position = u_viewProjection * (Model() * vec4(a_position, 1.0)); }
)";

constexpr std::string_view kSilhouetteFragment = R"(
uniform vec4 u_color;
out vec4 o_color;
void main() { o_color = u_color; }
)";

// The order of the parts matters, because GLSL needs a function or input declared before its use:
// Model reads the inputs and calls JointMatrix, and each main calls Model.
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) text += part;
    return text;
}

}  // namespace

// Follows the same curve as the GLSL function above, so light colours decoded here and vertex
// colours decoded there agree. Values above 1 are not cut off.
float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

float ToSrgb(float c) {
    c = Clamp01(c);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

// Compiles all four at once, so the display must be open; the first that fails ends construction
// with its RenderError.
ShaderLibrary::ShaderLibrary()
    : lit_(std::make_shared<Shader>(
          "lit", Join({kVertexInputDeclaration, kJointFetch, kPlacement, kLighting, kLitVertex}), kColorFragment)),
      shine_(std::make_shared<Shader>(
          "shine", Join({kVertexInputDeclaration, kJointFetch, kPlacement, kLighting, kShineVertex}), kShineFragment)),
      unlit_(std::make_shared<Shader>("unlit", Join({kVertexInputDeclaration, kJointFetch, kPlacement, kUnlitVertex}),
                                      kUnlitFragment)),
      silhouette_(std::make_shared<Shader>("silhouette",
                                           Join({kVertexInputDeclaration, kJointFetch, kPlacement, kSilhouetteVertex}),
                                           kSilhouetteFragment)) {}

std::shared_ptr<Material> ShaderLibrary::MakeLit(std::string name) const {
    auto material = std::make_shared<Material>(lit_, std::move(name));
    // Without a tint the uniform would be zero and the model black.
    material->Set("color", Color::White());
    return material;
}

std::shared_ptr<Material> ShaderLibrary::MakeGreyscale(std::string name) const {
    auto material = MakeLit(std::move(name));
    material->Set("grey", 1.f);
    return material;
}

std::shared_ptr<Material> ShaderLibrary::MakeShine(std::string name) const {
    auto material = std::make_shared<Material>(shine_, std::move(name));
    material->Set("color", Color::White());
    // Position -1 parks the band outside the view, where `v_along` runs from 0 to 1: every visible
    // point is at least 1 away, far beyond the width of 0.08. Moving x from 0 to 1 sweeps it
    // across.
    material->Set("shine", Vec4(-1, 0.08f, 0.6f, 0));
    return material;
}

std::shared_ptr<Material> ShaderLibrary::MakeUnlit(std::shared_ptr<Texture> texture, std::string name) const {
    auto material = std::make_shared<Material>(unlit_, std::move(name));
    material->Set("color", Color::White());
    // Without a texture the renderer binds a white one, which leaves vertex colour times tint.
    if (texture) material->Set("texture", std::move(texture));
    material->queue = RenderQueue::Overlay;
    material->blend = BlendMode::Alpha;
    material->depthTest = false;
    material->depthWrite = false;
    material->cullBackFaces = false;
    return material;
}

std::shared_ptr<Material> ShaderLibrary::MakeTransparent(std::string name) const {
    // Keeps the blending and the unwritten depth of MakeUnlit. Depth testing comes back so that
    // nearer solid things hide it.
    auto material = MakeUnlit({}, std::move(name));
    material->queue = RenderQueue::Transparent;
    material->depthTest = true;
    return material;
}

std::shared_ptr<Material> ShaderLibrary::MakeSilhouette(Color color, std::string name) const {
    auto material = std::make_shared<Material>(silhouette_, std::move(name));
    material->Set("color", color);
    // Only a see-through colour needs blending. It also stops writing depth, so that it does not
    // hide what is drawn behind it later.
    if (color.a < 1) {
        material->queue = RenderQueue::Transparent;
        material->blend = BlendMode::Alpha;
        material->depthWrite = false;
    }
    return material;
}

}  // namespace Tarvex::Engine
