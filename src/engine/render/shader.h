#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/namespace.h"

namespace Tarvex::Engine {

/// Where the vertex shaders of the engine find their inputs. Locations 5 to 8 carry one model matrix an instance,
/// 9 the instance's slot of the joint texture.
enum class VertexInput : uint32_t { Position, Normal, Color, Uv, Joint, Model, JointSlot = Model + 4 };

/// Those inputs as GLSL declares them: the head of every vertex shader of the engine.
inline constexpr std::string_view kVertexInputDeclaration = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in float a_joint;
layout(location = 5) in vec4 i_model0;
layout(location = 6) in vec4 i_model1;
layout(location = 7) in vec4 i_model2;
layout(location = 8) in vec4 i_model3;
layout(location = 9) in float i_jointSlot;
)";

/// A linked GLSL ES 3.00 program. Compile and link errors throw RenderError naming the shader, the stage and the log.
class Shader {
public:
    enum class UniformType { Float, Vec2, Vec3, Vec4, Mat4, Texture, Other };
    struct Uniform {
        std::string name;
        UniformType type;
        int location;
        int arraySize;
        /// The texture unit that a sampler reads.
        int unit = -1;
    };

    /// The sources start after the `#version` line, which the engine adds.
    Shader(std::string name, std::string_view vertexSource, std::string_view fragmentSource);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& Name() const { return name_; }
    uint32_t Program() const { return program_; }
    /// Every active uniform, samplers with their texture units.
    const std::vector<Uniform>& Uniforms() const { return uniforms_; }
    /// -1 when the program does not use it.
    int Location(std::string_view uniform) const;
    const Uniform* Find(std::string_view uniform) const;

private:
    std::string name_;
    uint32_t program_ = 0;
    uint64_t context_ = 0;
    std::vector<Uniform> uniforms_;
};

}  // namespace Tarvex::Engine
