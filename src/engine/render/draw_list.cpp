#include "engine/render/draw_list.h"

#include <stdexcept>

namespace Tarvex::Engine {

void DrawList::Add(const Mesh& mesh, const Material& material, const Mat4& transform, int order) {
    items_.push_back({&mesh, &material, transform, 0, 0, order, clip_, sortByOrigin_});
}

void DrawList::Add(const Mesh& mesh, const Material& material, const Mat4& transform, std::span<const Mat4> joints,
                   int order) {
    if (joints.size() > kMaxJoints) {
        throw std::invalid_argument(
            fmt::format("a model has {} joints; at most {} are drawn", joints.size(), kMaxJoints));
    }
    if (joints.size() < static_cast<size_t>(mesh.JointCount())) {
        throw std::invalid_argument(
            fmt::format("a mesh of {} joints was drawn with {} joint matrices", mesh.JointCount(), joints.size()));
    }
    const auto first = static_cast<uint32_t>(joints_.size());
    joints_.insert(joints_.end(), joints.begin(), joints.end());
    items_.push_back(
        {&mesh, &material, transform, first, static_cast<uint32_t>(joints.size()), order, clip_, sortByOrigin_});
}

void DrawList::Clear() {
    items_.clear();
    joints_.clear();
    clip_.reset();
    sortByOrigin_ = false;
}

}  // namespace Tarvex::Engine
