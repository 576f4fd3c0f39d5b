#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace Tarvex::Engine {

/// The most joints that one model may have.
inline constexpr int kMaxJoints = 32;

/// RGBA, 8 bits a channel, sRGB with straight alpha.
uint32_t PackColor(Color color);
Color UnpackColor(uint32_t packed);

struct Vertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    uint32_t color = 0xFFFFFFFF;
    Vec2 uv{0};
    /// Which of the model's joints moves the vertex.
    float joint = 0;
};

struct Bounds {
    Vec3 min{0};
    Vec3 max{0};

    Vec3 Centre() const { return (min + max) * 0.5f; }
    Vec3 Extents() const { return (max - min) * 0.5f; }
    float Radius() const { return glm::length(Extents()); }
};

/// Triangles in memory. Front faces turn clockwise as seen from outside; normals point outwards.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    size_t TriangleCount() const { return indices.size() / 3; }
    Bounds ComputeBounds() const;
    void Append(const MeshData& other);
};

/// Throws RenderError for an index past the vertices, indices that are not whole triangles or a joint out of range.
void CheckMeshData(const MeshData& data);

/// Triangles on the GPU. Static meshes upload once; a dynamic one may be replaced every frame.
class Mesh {
public:
    explicit Mesh(const MeshData& data, bool dynamic = false);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    void Update(const MeshData& data);

    size_t TriangleCount() const { return indexCount_ / 3; }
    size_t IndexCount() const { return indexCount_; }
    const Bounds& LocalBounds() const { return bounds_; }
    /// For a mesh whose vertices are in the frames of their joints: the bounds of the whole at rest.
    void SetLocalBounds(const Bounds& bounds) { bounds_ = bounds; }
    /// The highest joint index plus one.
    int JointCount() const { return jointCount_; }
    uint32_t VertexArray() const { return vertexArray_; }

private:
    void Upload(const MeshData& data);

    uint32_t vertexArray_ = 0;
    uint32_t vertexBuffer_ = 0;
    uint32_t indexBuffer_ = 0;
    uint64_t context_ = 0;
    size_t indexCount_ = 0;
    int jointCount_ = 1;
    bool dynamic_;
    Bounds bounds_;
};

}  // namespace Tarvex::Engine
