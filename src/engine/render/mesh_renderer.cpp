/*
 * Puts a named model or a given mesh into the draw list with its material. Bind fetches a model's
 * mesh and finds or creates child objects for its joints; it runs early when graphics are open, or
 * else on the first Collect, and `bound_` marks it as done. Collect reads the joints' transforms
 * afresh, so moving those children poses the model.
 */
#include "engine/render/mesh_renderer.h"

#include <stdexcept>

#include "engine/render/graphics.h"
#include "engine/render/mesh.h"
#include "engine/scene/object.h"

namespace Tarvex::Engine {

void MeshRenderer::SetModel(std::string name, Color team) {
    model_ = std::move(name);
    team_ = team;
    mesh_.reset();
    bound_ = false;
    if (Graphics* graphics = Graphics::Current(); graphics && object().activeInHierarchy()) Bind(*graphics);
}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) {
    model_.clear();
    mesh_ = std::move(mesh);
    joints_.clear();
    bound_ = true;
}

void MeshRenderer::SetMaterialName(std::string name) {
    if (name == materialName_ && material_.Shared() && !material_.IsInstanced()) return;
    materialName_ = std::move(name);
    material_.SetShared(nullptr);
}

void MeshRenderer::Awake() {
    if (Graphics* graphics = Graphics::Current()) Bind(*graphics);
}

void MeshRenderer::Bind(Graphics& graphics) {
    bound_ = true;
    if (model_.empty()) return;
    const ModelData& model = graphics.models().Data(model_, team_);
    mesh_ = graphics.models().GetMesh(model_, team_);
    pose_ = model.RestPose();
    // Entry 0 stands for the model itself and stays empty, so joints count from 1 here but from 0
    // in `model.joints`.
    joints_.assign(1, Ref<Transform>());
    std::vector<Object*> made{&object()};
    for (size_t i = 1; i <= model.joints.size(); ++i) {
        const ModelJoint& joint = model.joints[i - 1];
        // A parent of -1 picks this object and 0 the first joint, so parents must come before
        // their children in the list.
        Object* parent = made[static_cast<size_t>(joint.parent + 1)];
        // A child that already has the name is reused with its pose untouched, so binding again
        // does not double the joints.
        Ref<Object> existing = parent->Find(joint.name);
        Object* jointObject = existing.Get();
        if (!jointObject) {
            jointObject = &parent->CreateChild(joint.name);
            jointObject->transform().SetLocalPosition(joint.position);
            jointObject->transform().SetLocalEuler(joint.rotation);
        }
        made.push_back(jointObject);
        joints_.push_back(Ref(jointObject->transform()));
    }
}

void MeshRenderer::ResolveMaterial(Graphics& graphics) {
    if (!material_.Shared()) material_.SetShared(graphics.SharedMaterial(materialName_));
}

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() {
    Graphics* graphics = Graphics::Current();
    if (!graphics && !material_.Shared()) throw std::logic_error("a renderer's material needs open graphics");
    if (graphics) ResolveMaterial(*graphics);
    return material_.Shared();
}

Material& MeshRenderer::material() {
    // Called for its effect: the shared material must be in place before an instance is asked for.
    sharedMaterial();
    return material_.Instance();
}

void MeshRenderer::Collect(DrawList& list, const Camera&, Graphics& graphics) {
    if (!bound_) Bind(graphics);
    if (!mesh_) return;
    ResolveMaterial(graphics);
    const Mat4 world = transform().WorldMatrix();
    if (joints_.size() <= 1) {
        list.Add(*mesh_, *material_.Current(), world, order);
        return;
    }
    // Each joint's matrix takes its parts from the joint's frame into the model's.
    const Mat4 toModel = transform().InverseWorldMatrix();
    std::vector<Mat4> matrices(joints_.size(), Mat4(1));
    for (size_t i = 1; i < joints_.size(); ++i) {
        // A joint whose reference is empty falls back to its rest pose.
        matrices[i] = joints_[i] ? toModel * joints_[i]->WorldMatrix() : pose_[i];
    }
    list.Add(*mesh_, *material_.Current(), world, matrices, order);
}

}  // namespace Tarvex::Engine
