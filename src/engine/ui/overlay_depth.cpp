#include "engine/ui/overlay_depth.h"

#include <algorithm>
#include <cmath>

namespace Tarvex::Engine {
namespace {

/// Fractions stay below 1, so that they never carry into the whole part.
constexpr float kMaxFraction = 0.999f;
constexpr float kFillStep = 512;
/// An index past any mesh's corners: the mesh's own check refuses it.
constexpr uint32_t kBadIndex = 0xFFFFFFFF;

float Byte(float channel) { return static_cast<float>(RoundToInt(Clamp01(channel) * 255.f)); }
float Fraction(float value) { return std::min(Clamp01(value), kMaxFraction); }

bool Shows(const UiMesh& mesh, uint32_t index) {
    // An index past the corners stays, for the mesh's own check to refuse.
    return index >= mesh.vertices.size() || !IsClearUiVertex(mesh.vertices[index]);
}

bool SharesCorner(const uint32_t* a, const uint32_t* b) {
    return std::ranges::any_of(std::span(a, 3),
                               [&](uint32_t corner) { return std::ranges::count(std::span(b, 3), corner); });
}

/// The fills of a triangle's corners; a corner past the mesh's has none.
UiFills FillsOf(const UiMesh& mesh, const uint32_t* corners) {
    UiFills fills = 0;
    for (int k = 0; k < 3; ++k) {
        if (corners[k] < mesh.vertices.size()) fills |= UiFillBit(mesh.vertices[corners[k]].fill);
    }
    return fills;
}

}  // namespace

// For the interface the normal carries, as whole part and fraction: x = outline red (0-255) + face edge, y = outline
// green + outline edge, z = 512 x fill + outline blue + outline alpha.
Vertex PackUiVertex(const UiVertex& v, float z) {
    const float fill = static_cast<float>(static_cast<int>(v.fill));
    const Vec3 packed{Byte(v.outline.r) + Fraction(v.edges.x), Byte(v.outline.g) + Fraction(v.edges.y),
                      fill * kFillStep + Byte(v.outline.b) + Fraction(v.outline.a)};
    return {.position = {v.position, z}, .normal = packed, .color = PackColor(v.color), .uv = v.uv};
}

bool IsClearUiVertex(const UiVertex& vertex) { return (PackColor(vertex.color) >> 24) == 0 && vertex.outline.a <= 0; }

bool IsOpaqueUiTriangle(const UiMesh& mesh, const uint32_t* corners) {
    return std::ranges::all_of(std::span(corners, 3), [&](uint32_t index) {
        return index < mesh.vertices.size() && mesh.vertices[index].fill == UiFill::Plain &&
               (PackColor(mesh.vertices[index].color) >> 24) == 0xFF;
    });
}

MeshData ToUiMeshData(const UiMesh& mesh, UiFills& fills) {
    MeshData data;
    data.vertices.reserve(mesh.vertices.size());
    for (const UiVertex& v : mesh.vertices) data.vertices.push_back(PackUiVertex(v));
    // A triangle whose corners are all wholly transparent, outline too, leaves every pixel as it was: it is left
    // out rather than blended at no effect.
    data.indices.reserve(mesh.indices.size());
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t* corners = &mesh.indices[i];
        if (!Shows(mesh, corners[0]) && !Shows(mesh, corners[1]) && !Shows(mesh, corners[2])) continue;
        data.indices.insert(data.indices.end(), corners, corners + 3);
        fills |= FillsOf(mesh, corners);
    }
    return data;
}

OverlayDepth::OverlayDepth(float back, float front)
    : back_(back), step_((back - front) / static_cast<float>(kMaxTriangles)) {}

bool OverlayDepth::Places(const Mat4& m) {
    // The depth column must not reach x, y or w, and the matrix must keep depths apart.
    return m[2][0] == 0 && m[2][1] == 0 && m[2][3] == 0 && m[0][3] == 0 && m[1][3] == 0 && m[3][3] == 1 && m[2][2] > 0;
}

double OverlayDepth::OpaqueArea(const UiMesh& mesh, const Mat4& m) {
    double area = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t* corners = &mesh.indices[i];
        if (!IsOpaqueUiTriangle(mesh, corners)) continue;
        const Vec2 a = mesh.vertices[corners[0]].position, b = mesh.vertices[corners[1]].position,
                   c = mesh.vertices[corners[2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    return area * std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]);
}

void OverlayDepth::BeginCanvas(const Mat4& canvasToWorld) {
    canvasToWorld_ = canvasToWorld;
    opaque_ = {};
}

float OverlayDepth::DepthOf(size_t level) const {
    const float world = back_ - static_cast<float>(level) * step_;
    // Within the canvas's own space, whose depth the world matrix scales and moves.
    return (world - canvasToWorld_[3][2]) / canvasToWorld_[2][2];
}

uint32_t OverlayDepth::Emit(MeshData& data, std::vector<std::pair<uint32_t, size_t>>& emitted, const UiVertex& vertex,
                            uint32_t index) {
    auto& [copy, level] = emitted[index];
    if (copy == kBadIndex || level != level_) {
        copy = static_cast<uint32_t>(data.vertices.size());
        level = level_;
        data.vertices.push_back(PackUiVertex(vertex, DepthOf(level_)));
    }
    return copy;
}

MeshData OverlayDepth::Split(const UiMesh& mesh, UiFills& fills) {
    MeshData rest;
    rest.vertices.reserve(mesh.vertices.size());
    rest.indices.reserve(mesh.indices.size());
    std::vector<std::pair<uint32_t, size_t>> inRest(mesh.vertices.size(), {kBadIndex, 0});
    std::vector<std::pair<uint32_t, size_t>> inOpaque(mesh.vertices.size(), {kBadIndex, 0});
    const uint32_t* previous = nullptr;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t* corners = &mesh.indices[i];
        if (!Shows(mesh, corners[0]) && !Shows(mesh, corners[1]) && !Shows(mesh, corners[2])) continue;
        if (!previous || !SharesCorner(corners, previous)) ++level_;
        previous = corners;
        if (std::ranges::any_of(std::span(corners, 3), [&](uint32_t index) { return index >= mesh.vertices.size(); })) {
            rest.indices.insert(rest.indices.end(), {kBadIndex, kBadIndex, kBadIndex});
            continue;
        }
        const bool opaque = IsOpaqueUiTriangle(mesh, corners);
        MeshData& into = opaque ? opaque_ : rest;
        auto& emitted = opaque ? inOpaque : inRest;
        for (int k = 0; k < 3; ++k) into.indices.push_back(Emit(into, emitted, mesh.vertices[corners[k]], corners[k]));
        if (!opaque) fills |= FillsOf(mesh, corners);
    }
    return rest;
}

MeshData OverlayDepth::TakeOpaque() {
    // Nearest first, so that the depth test spares the pixels that later ones would paint over.
    std::vector<uint32_t>& indices = opaque_.indices;
    const size_t triangles = indices.size() / 3;
    for (size_t i = 0; i < triangles / 2; ++i) {
        std::swap_ranges(indices.begin() + static_cast<ptrdiff_t>(i * 3),
                         indices.begin() + static_cast<ptrdiff_t>(i * 3 + 3),
                         indices.begin() + static_cast<ptrdiff_t>((triangles - 1 - i) * 3));
    }
    return std::move(opaque_);
}

}  // namespace Tarvex::Engine
