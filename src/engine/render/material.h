#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace Tarvex::Engine {

/// Where a material draws: opaque things front to back, transparent ones back to front, the overlay in the order
/// it was listed.
enum class RenderQueue { Opaque, Transparent, Overlay };
enum class BlendMode { None, Alpha, Additive };

/// A colour or vector, a number, or a texture.
using MaterialValue = std::variant<float, Vec4, std::shared_ptr<Texture>>;

/// A shader and the values of its uniforms. A property `name` feeds the uniform `u_name`; a uniform without a value
/// reads zero, or white for a texture. Copying a material makes an independent instance.
class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader, std::string name = {});

    const std::string& Name() const { return name_; }
    const std::shared_ptr<Shader>& GetShader() const { return shader_; }
    /// Swaps the program; the properties stay.
    void SetShader(std::shared_ptr<Shader> shader);

    void Set(std::string_view property, float value);
    void Set(std::string_view property, Vec4 value);
    void Set(std::string_view property, Color value) { Set(property, value.ToVec4()); }
    void Set(std::string_view property, std::shared_ptr<Texture> texture);
    const MaterialValue* Find(std::string_view property) const;
    float GetFloat(std::string_view property, float otherwise = 0) const;
    Color GetColor(std::string_view property, Color otherwise = Color::White()) const;
    /// Whether both draw the same picture: one shader, one state and equal values, so one draw call may serve both.
    bool DrawsLike(const Material& other) const;

    RenderQueue queue = RenderQueue::Opaque;
    BlendMode blend = BlendMode::None;
    bool depthTest = true;
    bool depthWrite = true;
    /// Back faces are culled unless this is off.
    bool cullBackFaces = true;

private:
    void Assign(std::string_view property, MaterialValue value);

    std::shared_ptr<Shader> shader_;
    std::string name_;
    std::vector<std::pair<std::string, MaterialValue>> properties_;
};

/// A renderer's material: shared with every other user until it is written, when it becomes its own copy.
class MaterialSlot {
public:
    MaterialSlot() = default;
    explicit MaterialSlot(std::shared_ptr<Material> shared) : shared_(std::move(shared)) {}

    /// What is drawn: the own copy once there is one, else the shared material.
    const Material* Current() const { return instance_ ? instance_.get() : shared_.get(); }
    const std::shared_ptr<Material>& Shared() const { return shared_; }
    /// Replaces the shared material and drops the own copy.
    void SetShared(std::shared_ptr<Material> shared);
    /// The own copy, made from the shared material on first use, so that writing it changes no other user.
    Material& Instance();
    bool IsInstanced() const { return instance_ != nullptr; }

private:
    std::shared_ptr<Material> shared_;
    std::unique_ptr<Material> instance_;
};

}  // namespace Tarvex::Engine
