#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/material.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Engine {

class Mesh;

/// Draws a model (or a mesh made in code) at its object with one draw call, or less when many share it.
///
/// A model's joints become child objects named after them ("Body/Head"), made when the renderer wakes unless the
/// template has them already; moving those objects moves the parts, so clips animate models through transforms.
/// The material is shared with every renderer of the same name until `material()` is written, which makes it this
/// renderer's own copy.
class MeshRenderer final : public Behaviour, public Drawable {
public:
    static void Describe(Schema<MeshRenderer>& s) {
        s.Field("model", &MeshRenderer::model_);
        s.Field("team", &MeshRenderer::team_);
        s.Field("material", &MeshRenderer::materialName_);
        s.Field("order", &MeshRenderer::order);
    }

    /// A model of the content, coloured for a team.
    void SetModel(std::string name, Color team = Color::FromRgb(0x04B5FE));
    /// A mesh made in code, in the object's frame, without joints.
    void SetMesh(std::shared_ptr<Mesh> mesh);
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    /// The content model's name (empty for a mesh made in code) and its team colour.
    const std::string& modelName() const { return model_; }
    Color teamColor() const { return team_; }

    /// The name of the shared material it draws with (see Graphics::SharedMaterial).
    const std::string& materialName() const { return materialName_; }
    /// Draws with the shared material of that name from the next frame on, dropping an own copy.
    void SetMaterialName(std::string name);

    /// Replaces the shared material, dropping an own copy.
    void SetSharedMaterial(std::shared_ptr<Material> material) { material_.SetShared(std::move(material)); }
    const std::shared_ptr<Material>& sharedMaterial();
    /// This renderer's own copy, made on first use. Needs the graphics of an open display.
    Material& material();

    void Collect(DrawList& list, const Camera& camera, Graphics& graphics) override;

    /// For the overlay queue.
    int order = 0;

private:
    void Awake() override;
    void Bind(Graphics& graphics);
    void ResolveMaterial(Graphics& graphics);

    std::string model_;
    Color team_ = Color::FromRgb(0x04B5FE);
    std::string materialName_ = "lit";
    std::shared_ptr<Mesh> mesh_;
    MaterialSlot material_;
    std::vector<Ref<Transform>> joints_;
    std::vector<Mat4> pose_;
    bool bound_ = false;
};

}  // namespace Tarvex::Engine
