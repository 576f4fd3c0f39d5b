/*
 * Builds the triangles of UI pictures and cuts them to a clip rectangle. The picture builders work
 * in fractions of the target rectangle: one fraction gives a corner's position, its texture
 * coordinates and its blended colour, so that the three stay in step. They append through the
 * mesh's own quad and triangle methods, which number new indices from the current vertex count.
 * Clipping runs afterwards on triangles already in the mesh and replaces its contents.
 */
#include "engine/ui/ui_mesh.h"

#include <array>
#include <cmath>

namespace Tarvex::Engine {
namespace {

/// The vertex at fractions `f` of `rect`, with texture coordinates at the same fractions of `uv`.
UiVertex VertexAt(const Rect& rect, const Rect& uv, const CornerColors& colors, Vec2 f) {
    return {rect.min + rect.Size() * f, uv.min + (uv.max - uv.min) * f, colors.At(f)};
}

// A corner made where the edge from a to b is cut. Fill and outline cannot be blended and come
// from a.
UiVertex Blend(const UiVertex& a, const UiVertex& b, float t) {
    return {LerpUnclamped(a.position, b.position, t),
            LerpUnclamped(a.uv, b.uv, t),
            {LerpUnclamped(a.color.r, b.color.r, t), LerpUnclamped(a.color.g, b.color.g, t),
             LerpUnclamped(a.color.b, b.color.b, t), LerpUnclamped(a.color.a, b.color.a, t)},
            LerpUnclamped(a.edges, b.edges, t),
            a.fill,
            a.outline};
}

/// Where the ray from the rectangle's centre at `degrees` leaves it, as fractions of the rectangle.
Vec2 EdgePoint(float degrees) {
    const float radians = degrees * kPi / 180;
    const Vec2 direction{std::cos(radians), std::sin(radians)};
    // Scales the direction until its longer component is 0.5, half the rectangle in fraction
    // space. At 0 degrees this gives (1, 0.5); at 45 degrees both components reach 0.5 and the
    // point is the corner (1, 1). The clamp below removes rounding past the edge.
    const float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
    return glm::clamp(Vec2(0.5f) + direction * reach, Vec2(0), Vec2(1));
}

void AddRadial(UiMesh& mesh, const Rect& rect, const SpriteFrame& sprite, const CornerColors& colors,
               const Fill& fill) {
    static constexpr std::array<float, 4> kOriginAngles{-90, 0, 90, 180};
    const float start = kOriginAngles[static_cast<size_t>(std::clamp(fill.origin, 0, 3))];
    const float sweep = Clamp01(fill.amount) * 360 * (fill.clockwise ? -1.f : 1.f);
    if (sweep == 0) return;

    // The corners lie at 45 + 90k degrees from the centre in fraction space; the fan passes through those
    // that the sweep crosses.
    std::vector<float> angles{start};
    const float step = fill.clockwise ? -90.f : 90.f;
    // The first corner angle met from the start in the direction of the sweep. For a clockwise
    // fill from the bottom, start is -90: (-90 - 45) / 90 is -1.5, its floor -2, and the corner
    // -135. With amount 0.5 the sweep ends at -270, so the angles are -90, -135, -225 and -270,
    // which makes three triangles.
    float corner = fill.clockwise ? std::floor((start - 45) / 90) * 90 + 45 : std::ceil((start - 45) / 90) * 90 + 45;
    if (corner == start) corner += step;
    for (; fill.clockwise ? corner > start + sweep : corner < start + sweep; corner += step) angles.push_back(corner);
    angles.push_back(start + sweep);

    const UiVertex centre = VertexAt(rect, sprite.uv, colors, Vec2(0.5f));
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        const UiVertex a = VertexAt(rect, sprite.uv, colors, EdgePoint(angles[i]));
        const UiVertex b = VertexAt(rect, sprite.uv, colors, EdgePoint(angles[i + 1]));
        // Clockwise angles fall from a to b, so the two are swapped to give the triangles the same
        // winding as those of a counterclockwise fill.
        if (fill.clockwise) {
            mesh.AddTriangle(centre, b, a);
        } else {
            mesh.AddTriangle(centre, a, b);
        }
    }
}

/// Keeps the part of a convex polygon on the inner side of one edge of the clip rectangle.
std::vector<UiVertex> ClipAgainst(const std::vector<UiVertex>& polygon, int axis, float limit, bool keepBelow) {
    std::vector<UiVertex> out;
    const auto inside = [&](const UiVertex& v) {
        return keepBelow ? v.position[axis] <= limit : v.position[axis] >= limit;
    };
    // Walks the edges in order, keeping each inside corner and adding a new one where an edge
    // crosses the limit. A triangle with one corner outside thus becomes a quad, and a polygon
    // wholly outside becomes empty. Points on the limit count as inside.
    for (size_t i = 0; i < polygon.size(); ++i) {
        const UiVertex& a = polygon[i];
        const UiVertex& b = polygon[(i + 1) % polygon.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) {
            // The two ends lie on different sides of the limit, so their coordinates differ and
            // the divisor is not zero.
            const float t = (limit - a.position[axis]) / (b.position[axis] - a.position[axis]);
            out.push_back(Blend(a, b, t));
            out.back().position[axis] = limit;  // exactly on the edge, whatever the rounding
        }
    }
    return out;
}

}  // namespace

void UiMesh::AddQuad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d) {
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    // Two triangles that share the diagonal from a to c.
    indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

void UiMesh::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {first, first + 1, first + 2});
}

Color CornerColors::At(Vec2 f) const {
    // The blend is not clamped: a fraction outside 0 to 1 continues the gradient beyond the corner
    // colours.
    const auto mix = [](Color a, Color b, float t) { return a + (b - a) * t; };
    return mix(mix(lowerLeft, lowerRight, f.x), mix(upperLeft, upperRight, f.x), f.y);
}

CornerColors CornerColors::operator*(Color tint) const {
    return {lowerLeft * tint, lowerRight * tint, upperLeft * tint, upperRight * tint};
}

void AddSimple(UiMesh& mesh, const Rect& rect, const SpriteFrame& sprite, const CornerColors& colors,
               bool preserveAspect) {
    Rect area = rect;
    if (preserveAspect && sprite.size.x > 0 && sprite.size.y > 0 && !rect.IsEmpty()) {
        // The smaller ratio makes the whole picture fit: a 50 by 50 picture in a 200 by 100
        // rectangle takes scale 2 and covers the middle 100 by 100.
        const float scale = std::min(rect.Size().x / sprite.size.x, rect.Size().y / sprite.size.y);
        const Vec2 size = sprite.size * scale;
        area = {rect.Centre() - size / 2.f, rect.Centre() + size / 2.f};
    }
    const auto at = [&](Vec2 f) {
        UiVertex v = VertexAt(area, sprite.uv, colors, f);
        // Colours are taken over the full rectangle, not the shrunken area, so the gradient does
        // not depend on the picture's proportions. In a 200-wide rectangle, a picture starting at
        // 50 takes its left colour at 0.25.
        v.color = colors.At((v.position - rect.min) / glm::max(rect.Size(), Vec2(1e-6f)));
        return v;
    };
    mesh.AddQuad(at({0, 0}), at({1, 0}), at({1, 1}), at({0, 1}));
}

void AddSliced(UiMesh& mesh, const Rect& rect, const SpriteFrame& sprite, const CornerColors& colors, float borderScale,
               bool fillCenter) {
    const Vec2 size = rect.Size();
    Vec2 low = Vec2(sprite.border.x, sprite.border.y) * borderScale;
    Vec2 high = Vec2(sprite.border.z, sprite.border.w) * borderScale;
    for (int axis = 0; axis < 2; ++axis) {
        const float total = low[axis] + high[axis];
        // Borders of 20 and 40 on a width of 30 are both halved, to 10 and 20, which leaves no
        // room for the middle column.
        if (total > size[axis] && total > 0) {
            low[axis] *= size[axis] / total;
            high[axis] *= size[axis] / total;
        }
    }
    const Vec2 pictureSize = glm::max(sprite.size, Vec2(1e-6f));
    // Texture cuts use the borders in pixels, without borderScale or the shrinking above: those
    // change how large a border is drawn, not which part of the picture it shows.
    const Vec2 uvLow = Vec2(sprite.border.x, sprite.border.y) / pictureSize;
    const Vec2 uvHigh = Vec2(sprite.border.z, sprite.border.w) / pictureSize;

    // Fractions of the rectangle and of the picture at the four cuts of each axis.
    std::array<Vec2, 4> cut{Vec2(0), low / glm::max(size, Vec2(1e-6f)), Vec2(1) - high / glm::max(size, Vec2(1e-6f)),
                            Vec2(1)};
    std::array<Vec2, 4> uvCut{Vec2(0), uvLow, Vec2(1) - uvHigh, Vec2(1)};
    const Vec2 uvSpan = sprite.uv.max - sprite.uv.min;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            const auto at = [&](int i, int j) {
                const Vec2 f{cut[i].x, cut[j].y};
                const Vec2 t{uvCut[i].x, uvCut[j].y};
                return UiVertex{rect.min + size * f, sprite.uv.min + uvSpan * t, colors.At(f)};
            };
            // Pieces without width or height, such as those of a zero border, add no triangles.
            if (cut[x + 1].x <= cut[x].x || cut[y + 1].y <= cut[y].y) continue;
            mesh.AddQuad(at(x, y), at(x + 1, y), at(x + 1, y + 1), at(x, y + 1));
        }
    }
}

void AddFilled(UiMesh& mesh, const Rect& rect, const SpriteFrame& sprite, const CornerColors& colors,
               const Fill& fill) {
    const float amount = Clamp01(fill.amount);
    if (amount <= 0) return;
    if (fill.method == FillMethod::Radial) {
        AddRadial(mesh, rect, sprite, colors, fill);
        return;
    }
    const int axis = fill.method == FillMethod::Horizontal ? 0 : 1;
    // The shown part is cropped, not squeezed, because texture coordinates follow the same
    // fractions. A horizontal fill of 0.3 from origin 1 covers x from 0.7 to 1. Any origin other
    // than 0 counts as the far side.
    Vec2 from{0}, to{1};
    if (fill.origin == 0) {
        to[axis] = amount;
    } else {
        from[axis] = 1 - amount;
    }
    const auto at = [&](Vec2 f) { return VertexAt(rect, sprite.uv, colors, f); };
    mesh.AddQuad(at(from), at({to.x, from.y}), at(to), at({from.x, to.y}));
}

void ClipMesh(UiMesh& mesh, const Rect& clip, size_t firstIndex) {
    UiMesh kept;
    // The full vertex list is copied so that the old indices stay valid. Corners of triangles that
    // are cut away remain in it, unused.
    kept.vertices.assign(mesh.vertices.begin(), mesh.vertices.end());
    kept.indices.assign(mesh.indices.begin(),
                        mesh.indices.begin() + static_cast<ptrdiff_t>(std::min(firstIndex, mesh.indices.size())));
    for (size_t i = firstIndex; i + 2 < mesh.indices.size(); i += 3) {
        std::vector<UiVertex> polygon{mesh.vertices[mesh.indices[i]], mesh.vertices[mesh.indices[i + 1]],
                                      mesh.vertices[mesh.indices[i + 2]]};
        const bool inside = std::ranges::all_of(polygon, [&](const UiVertex& v) { return clip.Contains(v.position); });
        if (inside) {
            kept.indices.insert(kept.indices.end(), {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]});
            continue;
        }
        // Each cut works on the result of the one before, so what is left lies within all four
        // edges.
        polygon = ClipAgainst(polygon, 0, clip.min.x, false);
        polygon = ClipAgainst(polygon, 0, clip.max.x, true);
        polygon = ClipAgainst(polygon, 1, clip.min.y, false);
        polygon = ClipAgainst(polygon, 1, clip.max.y, true);
        // The polygon stays convex, so a fan from its first corner covers it. With fewer than
        // three corners left, nothing is added.
        for (size_t k = 1; k + 1 < polygon.size(); ++k) kept.AddTriangle(polygon[0], polygon[k], polygon[k + 1]);
    }
    mesh = std::move(kept);
}

}  // namespace Tarvex::Engine
