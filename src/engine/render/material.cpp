/*
 * Keeps a material's uniform values as a short list of named variants, and lets renderers share a
 * material until one of them writes to it. The setters go through Assign and the typed getters
 * through Find, while DrawsLike compares two materials for batching. MaterialSlot adds the copy on
 * first write.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <stdexcept>

namespace Tarvex::Engine {

Material::Material(std::shared_ptr<Shader> shader, std::string name) : name_(std::move(name)) {
    SetShader(std::move(shader));
}

// Checks before moving, so a null shader throws and leaves the old one in place.
void Material::SetShader(std::shared_ptr<Shader> shader) {
    if (!shader) throw std::invalid_argument(fmt::format("material {} needs a shader", name_));
    shader_ = std::move(shader);
}

void Material::Set(std::string_view property, float value) { Assign(property, value); }

void Material::Set(std::string_view property, Vec4 value) { Assign(property, value); }

void Material::Set(std::string_view property, std::shared_ptr<Texture> texture) {
    Assign(property, std::move(texture));
}

// Overwrites a value of the same name, even one of another type, so names stay unique in the list.
// Find and DrawsLike rely on that.
void Material::Assign(std::string_view property, MaterialValue value) {
    for (auto& [name, old] : properties_) {
        if (name == property) {
            old = std::move(value);
            return;
        }
    }
    properties_.emplace_back(std::string(property), std::move(value));
}

const MaterialValue* Material::Find(std::string_view property) const {
    for (const auto& [name, value] : properties_) {
        if (name == property) return &value;
    }
    return nullptr;
}

float Material::GetFloat(std::string_view property, float otherwise) const {
    const MaterialValue* value = Find(property);
    // A property of another type counts as missing: a colour read as a number gives `otherwise`.
    const float* number = value ? std::get_if<float>(value) : nullptr;
    return number ? *number : otherwise;
}

Color Material::GetColor(std::string_view property, Color otherwise) const {
    const MaterialValue* value = Find(property);
    const Vec4* vector = value ? std::get_if<Vec4>(value) : nullptr;
    return vector ? Color{vector->x, vector->y, vector->z, vector->w} : otherwise;
}

bool Material::DrawsLike(const Material& other) const {
    if (this == &other) return true;
    if (shader_ != other.shader_ || queue != other.queue || blend != other.blend || depthTest != other.depthTest ||
        depthWrite != other.depthWrite || cullBackFaces != other.cullBackFaces ||
        properties_.size() != other.properties_.size()) {
        return false;
    }
    // Names are unique and the counts are equal, so a one-way search is enough and the order of
    // setting does not matter. Textures compare by pointer, not by content.
    return std::ranges::all_of(properties_, [&](const auto& property) {
        const MaterialValue* theirs = other.Find(property.first);
        return theirs && *theirs == property.second;
    });
}

void MaterialSlot::SetShared(std::shared_ptr<Material> shared) {
    shared_ = std::move(shared);
    instance_.reset();
}

Material& MaterialSlot::Instance() {
    if (!instance_) {
        if (!shared_) throw std::logic_error("a material slot without a material has nothing to copy");
        // The copy has its own property list but still points to the same shader and textures.
        // Later changes to the shared material do not reach it.
        instance_ = std::make_unique<Material>(*shared_);
    }
    return *instance_;
}

}  // namespace Tarvex::Engine
