#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace Tarvex::Engine {

/// A rectangle of the target in pixels, origin lower left, outside which nothing of an item is drawn.
struct ClipRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ClipRect&) const = default;
};

/// Triangles that a draw list holds itself (see `DrawList::AddGeometry`): where they lie in its store.
struct DrawGeometry {
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    Bounds bounds;
};

struct DrawItem {
    /// Null for triangles of the list's own store: then `geometry` says where they are.
    const Mesh* mesh;
    const Material* material;
    Mat4 transform;
    /// The item's joint matrices in the list's store; none for a mesh that does not move in parts.
    uint32_t firstJoint = 0;
    uint32_t jointCount = 0;
    /// Overlay items are drawn by this, then in the order they were added.
    int order = 0;
    std::optional<ClipRect> clip;
    /// Blended items are sorted back to front by the centre of their mesh; the layers of one flat whole (a world
    /// canvas) are sorted by their transform's origin instead, so that they keep the order they were added in.
    bool sortByOrigin = false;
    int32_t geometry = -1;
};

/// What one camera draws this frame. Meshes and materials are borrowed: they must outlive the Render call.
class DrawList {
public:
    static constexpr uint32_t kMaxJoints = Engine::kMaxJoints;

    void Add(const Mesh& mesh, const Material& material, const Mat4& transform, int order = 0);
    /// A model that moves in parts: `joints[i]` places the vertices of joint i within the model.
    void Add(const Mesh& mesh, const Material& material, const Mat4& transform, std::span<const Mat4> joints,
             int order = 0);
    /// Triangles remade every frame, in the world's frame and with no joints (particles, trails). The list keeps a
    /// copy, and the renderer draws those of equal materials together in one call where their order allows it.
    void AddGeometry(const MeshData& data, const Material& material);
    /// Items added from now on are clipped to `clip`, or not at all.
    void SetClip(std::optional<ClipRect> clip) { clip_ = clip; }
    /// Items added from now on are layers of one flat whole (see `DrawItem::sortByOrigin`), or not.
    void SetSortByOrigin(bool layered) { sortByOrigin_ = layered; }
    void Clear();

    std::span<const DrawItem> Items() const { return items_; }
    std::span<const Mat4> Joints() const { return joints_; }
    const DrawGeometry& Geometry(const DrawItem& item) const { return geometry_[static_cast<size_t>(item.geometry)]; }
    std::span<const Vertex> Vertices() const { return vertices_; }
    std::span<const uint32_t> Indices() const { return indices_; }
    bool IsEmpty() const { return items_.empty(); }

private:
    std::vector<DrawItem> items_;
    std::vector<Mat4> joints_;
    std::vector<DrawGeometry> geometry_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::optional<ClipRect> clip_;
    bool sortByOrigin_ = false;
};

}  // namespace Tarvex::Engine
