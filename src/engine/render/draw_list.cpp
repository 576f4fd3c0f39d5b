/*
 * Gathers one camera's draw items, along with the joint matrices and loose triangles they refer to
 * by offset into shared arrays. The current clip and sort mode are stamped on each item as it is
 * added, so they must be set beforehand.
 */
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
    // Extra matrices are accepted; too few would let vertices refer to joints that belong to the
    // next item.
    if (joints.size() < static_cast<size_t>(mesh.JointCount())) {
        throw std::invalid_argument(
            fmt::format("a mesh of {} joints was drawn with {} joint matrices", mesh.JointCount(), joints.size()));
    }
    const auto first = static_cast<uint32_t>(joints_.size());
    joints_.insert(joints_.end(), joints.begin(), joints.end());
    items_.push_back(
        {&mesh, &material, transform, first, static_cast<uint32_t>(joints.size()), order, clip_, sortByOrigin_});
}

void DrawList::AddGeometry(const MeshData& data, const Material& material) {
    if (data.indices.empty()) return;
    CheckMeshData(data);
    // The offsets are the store's sizes before the copy, so this must precede the inserts. Indices
    // are copied unchanged and still count from the geometry's own first vertex.
    geometry_.push_back({static_cast<uint32_t>(vertices_.size()), static_cast<uint32_t>(data.vertices.size()),
                         static_cast<uint32_t>(indices_.size()), static_cast<uint32_t>(data.indices.size()),
                         data.ComputeBounds()});
    vertices_.insert(vertices_.end(), data.vertices.begin(), data.vertices.end());
    indices_.insert(indices_.end(), data.indices.begin(), data.indices.end());
    items_.push_back(
        {nullptr, &material, Mat4(1), 0, 0, 0, clip_, sortByOrigin_, static_cast<int32_t>(geometry_.size() - 1)});
}

// Also drops the clip and sort mode, so the next use of the list starts from the defaults.
void DrawList::Clear() {
    items_.clear();
    joints_.clear();
    geometry_.clear();
    vertices_.clear();
    indices_.clear();
    clip_.reset();
    sortByOrigin_ = false;
}

}  // namespace Tarvex::Engine
