#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/ui/ui_mesh.h"

namespace Tarvex::Engine {

/// The corner of a UI triangle as the interface shader reads it (see ui_renderer.cpp), at depth `z`.
Vertex PackUiVertex(const UiVertex& vertex, float z = 0);

/// Whether the corner is wholly transparent, outline too.
bool IsClearUiVertex(const UiVertex& vertex);

/// Whether a triangle paints every pixel it covers in its own colour, whatever lies below: plain, and wholly opaque
/// at every corner. Blending it changes nothing; covering it wholly hides all that was drawn there before.
bool IsOpaqueUiTriangle(const UiMesh& mesh, const uint32_t* corners);

/// Places the triangles of overlay canvases at depths that follow their drawing order, later ones nearer, and
/// parts the wholly opaque ones (`IsOpaqueUiTriangle`) from the rest.
///
/// Drawn so, the opaque triangles first, front to back, writing depth and not blending, then the rest in their order,
/// blended and tested against that depth, every pixel shows what drawing each triangle in order would show: the
/// nearest opaque triangle paints it once, and only what lies above that blends over it. What an opaque triangle
/// covers costs no blending and, where whole blocks of pixels are covered, no shading.
///
/// A triangle that shares a corner with the one before it in its mesh is taken for a part of the same flat piece
/// (a quad, a slice of a picture) and lies at its depth; corners shared with anything else are copied, so that each
/// triangle lies flat at its own depth. Wholly clear triangles are left out, as `ToUiMeshData` leaves them.
class OverlayDepth {
public:
    /// The most triangles that the depths keep apart; a frame with more draws in order without them.
    static constexpr size_t kMaxTriangles = 1 << 19;

    /// Depths from world z `back` (the first triangle) towards `front`, within the overlay camera's range.
    OverlayDepth(float back, float front);

    /// Whether depths can be given in a canvas whose own space reaches the world through `canvasToWorld`: not when
    /// a corner's depth would move it on the screen (a canvas turned out of the screen's plane).
    static bool Places(const Mat4& canvasToWorld);

    /// The area of the world's screen plane, in square units, that the mesh's opaque triangles cover, overlaps
    /// counted again, in a canvas placed by `canvasToWorld`.
    static double OpaqueArea(const UiMesh& mesh, const Mat4& canvasToWorld);

    /// Starts a canvas that `Places` allows. Its opaque triangles gather in a mesh of its own (`TakeOpaque`).
    void BeginCanvas(const Mat4& canvasToWorld);
    /// The batch's triangles that are not wholly opaque, with their depths, and their fills in `fills`; its opaque
    /// ones join the canvas's.
    MeshData Split(const UiMesh& mesh, UiFills& fills);
    /// The canvas's opaque triangles, nearest first.
    MeshData TakeOpaque();

private:
    float DepthOf(size_t level) const;
    /// The corner's copy in `data` at the current level, made when there is none yet.
    uint32_t Emit(MeshData& data, std::vector<std::pair<uint32_t, size_t>>& emitted, const UiVertex& vertex,
                  uint32_t index);

    float back_, step_;
    Mat4 canvasToWorld_{1};
    size_t level_ = 0;
    MeshData opaque_;
};

/// A UI mesh as the interface shader draws it, without its wholly clear triangles; `fills` gets the fills of those
/// kept.
MeshData ToUiMeshData(const UiMesh& mesh, UiFills& fills);

}  // namespace Tarvex::Engine
