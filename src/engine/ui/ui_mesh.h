#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace Tarvex::Engine {

/// How a UI triangle is painted: from its texture, in plain colour, as distance-field text, as a silhouette
/// (the vertex colour wherever the texture is opaque, with the texture's alpha), or from its texture in grey (the
/// texture's luminance times the vertex colour). A mesh modifier asks for grey by giving textured corners
/// `Greyscale`; every other fill the canvas sets from the graphic's paint.
enum class UiFill : uint8_t { Texture, Plain, Text, Silhouette, Greyscale };
/// A set of fills, one bit each.
using UiFills = uint8_t;
constexpr UiFills UiFillBit(UiFill fill) { return static_cast<UiFills>(1u << static_cast<unsigned>(fill)); }

/// A corner of a UI triangle: canvas units, texture coordinates (from the lower left) and colour.
struct UiVertex {
    Vec2 position{0};
    Vec2 uv{0};
    Color color;
    /// For distance-field text: the field values where the face and where the outline begin.
    Vec2 edges{0};
    /// Set when the triangles join a canvas's batch.
    UiFill fill = UiFill::Texture;
    /// Text only: the outline's colour.
    Color outline = Color::Clear();
};

/// Triangles of a canvas element, built on the CPU and batched by the renderer.
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    /// Corners in the order lower-left, lower-right, upper-right, upper-left.
    void AddQuad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d);
    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
};

/// A picture's place in its texture or atlas (texture coordinates from the lower left), its size in pixels, and
/// the borders (left, bottom, right, top, in pixels) that a sliced image keeps unstretched.
struct SpriteFrame {
    Rect uv{{0, 0}, {1, 1}};
    Vec2 size{1};
    Vec4 border{0};
};

/// Four colours laid over a rectangle and blended across it: a gradient when they differ.
struct CornerColors {
    Color lowerLeft, lowerRight, upperLeft, upperRight;

    static CornerColors Uniform(Color color) { return {color, color, color, color}; }
    static CornerColors Vertical(Color top, Color bottom) { return {bottom, bottom, top, top}; }
    static CornerColors Horizontal(Color left, Color right) { return {left, right, left, right}; }
    /// The blend at a point given as fractions of the rectangle.
    Color At(Vec2 fraction) const;
    CornerColors operator*(Color tint) const;
};

/// The whole picture stretched over `rect`; with `preserveAspect` it is shrunk to its own proportions and centred.
void AddSimple(UiMesh& mesh, const Rect& rect, const SpriteFrame& sprite, const CornerColors& colors,
               bool preserveAspect = false);

/// Nine pieces: the corners keep their size (times `borderScale`), the edges stretch along, the centre both ways.
/// Borders that do not fit the rectangle shrink in proportion.
void AddSliced(UiMesh& mesh, const Rect& rect, const SpriteFrame& sprite, const CornerColors& colors,
               float borderScale = 1, bool fillCenter = true);

enum class FillMethod { Horizontal, Vertical, Radial };

/// The part of the picture that a progress amount shows.
struct Fill {
    FillMethod method = FillMethod::Horizontal;
    /// 0 shows nothing, 1 all of it.
    float amount = 1;
    /// Where the fill starts: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom, 1 right,
    /// 2 top, 3 left.
    int origin = 0;
    /// Radial fills only.
    bool clockwise = true;
};
void AddFilled(UiMesh& mesh, const Rect& rect, const SpriteFrame& sprite, const CornerColors& colors, const Fill& fill);

/// Cuts the triangles from `firstIndex` on to `clip`, as a rectangular mask does; the corners that the cut
/// makes get blended texture coordinates and colours.
void ClipMesh(UiMesh& mesh, const Rect& clip, size_t firstIndex = 0);

}  // namespace Tarvex::Engine
