/*
 * Compiles two GLSL stages, links them into a program and records its active uniforms with their
 * types, locations and texture units. A failure at any step deletes the GL objects made so far and
 * throws the log as one line. Sampler units are settled once, after linking, so whoever draws only
 * has to bind each texture to the unit recorded here.
 */
#include "engine/render/shader.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/render/display.h"
#include "engine/render/render_error.h"

namespace Tarvex::Engine {
namespace {

// `#line 1` keeps the log's line numbers those of the given source.
constexpr std::string_view kHeader = "#version 300 es\nprecision highp float;\nprecision mediump int;\n#line 1\n";

/// A GL info log on one line.
std::string OneLine(std::string log) {
    while (!log.empty() && (log.back() == '\n' || log.back() == '\0' || log.back() == ' ')) log.pop_back();
    std::ranges::replace(log, '\n', ' ');
    return log;
}

// The caller owns the shader object that this returns. On failure it is deleted here, after its
// log has been read.
GLuint CompileStage(GLenum stage, std::string_view source, std::string_view shaderName) {
    const GLuint shader = glCreateShader(stage);
    const std::string text = std::string(kHeader) + std::string(source);
    const char* pointer = text.c_str();
    glShaderSource(shader, 1, &pointer, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;

    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The log's length counts its closing zero, which OneLine strips again. At least one byte is
    // kept for a driver that reports no log.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    throw RenderError(fmt::format("shader {} does not compile ({} stage): {}", shaderName,
                                  stage == GL_VERTEX_SHADER ? "vertex" : "fragment", OneLine(log)));
}

Shader::UniformType TypeOf(GLenum type) {
    switch (type) {
        case GL_FLOAT: return Shader::UniformType::Float;
        case GL_FLOAT_VEC2: return Shader::UniformType::Vec2;
        case GL_FLOAT_VEC3: return Shader::UniformType::Vec3;
        case GL_FLOAT_VEC4: return Shader::UniformType::Vec4;
        case GL_FLOAT_MAT4: return Shader::UniformType::Mat4;
        case GL_SAMPLER_2D: return Shader::UniformType::Texture;
        default: return Shader::UniformType::Other;
    }
}

}  // namespace

Shader::Shader(std::string name, std::string_view vertexSource, std::string_view fragmentSource)
    : name_(std::move(name)) {
    context_ = GlContextGeneration();
    // Generation 0 stands for no context, and without one the GL calls below cannot work.
    if (context_ == 0) throw RenderError(fmt::format("shader {} needs an open display", name_));
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSource, name_);
    GLuint fragment = 0;
    try {
        fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, name_);
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the finished vertex stage
        // is released here.
        glDeleteShader(vertex);
        throw;
    }

    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // GL only marks an attached shader for deletion and frees it along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program_, length, nullptr, log.data());
        glDeleteProgram(program_);
        throw RenderError(fmt::format("shader {} does not link: {}", name_, OneLine(log)));
    }

    GLint count = 0;
    glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i writes to the program in use, so it must be current before the samplers get
    // their units.
    glUseProgram(program_);
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char buffer[128];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program_, static_cast<GLuint>(i), sizeof buffer, &length, &size, &type, buffer);
        std::string uniformName(buffer, static_cast<size_t>(length));
        // GL reports an array by its first element, such as "u_x[0]". The list keeps the plain
        // name for lookups, while the location is asked for with the reported one.
        if (uniformName.ends_with("[0]")) uniformName.resize(uniformName.size() - 3);
        Uniform uniform{uniformName, TypeOf(type), glGetUniformLocation(program_, buffer), size};
        if (uniform.type == UniformType::Texture) {
            // Samplers take units 0, 1, 2 and so on in the order in which GL lists them.
            uniform.unit = unit++;
            glUniform1i(uniform.location, uniform.unit);
        }
        uniforms_.push_back(std::move(uniform));
    }
}

Shader::~Shader() {
    // A program number means nothing in another context, where it could name a different program.
    if (GlContextGeneration() == context_) glDeleteProgram(program_);
}

// The pointer stays good as long as the shader, whose list does not change after construction.
const Shader::Uniform* Shader::Find(std::string_view uniform) const {
    const auto found = std::ranges::find(uniforms_, uniform, &Uniform::name);
    return found == uniforms_.end() ? nullptr : &*found;
}

// GL silently ignores a uniform set at -1, so callers may pass the result straight on.
int Shader::Location(std::string_view uniform) const {
    const Uniform* found = Find(uniform);
    return found ? found->location : -1;
}

}  // namespace Tarvex::Engine
