/*
 * Builds the triangles of a plaque as a stack of flat layers, each an outline that is filled or
 * ringed with a vertical gradient. `Update` moves `sunk_` between 0 and 1 with the press of the
 * control on the same object; `Fill` and `FaceDrop` turn it into a distance, and `pressed` counts
 * as fully sunk. `Fill` has the function for `shape` give each layer's corners at its own inset
 * and hands them to `Painter`, whose triangle winding relies on those corners running clockwise.
 */
#include "engine/ui/plaque.h"

#include <cmath>

#include "engine/scene/object.h"
#include "engine/ui/selectable.h"

namespace Tarvex::Engine {
namespace {

/// The deepest cut is this share of the height, up to kMaxCut.
constexpr float kCutShare = 0.24f;
constexpr float kMaxCut = 32;
/// Insetting an edge shortens the diagonal cuts by this much a unit.
constexpr float kCutInset = 0.58f;
/// The lip that a pressed face leaves, and how long it takes to sink and to rebound.
constexpr float kPressedLip = 3;
constexpr float kSinkSeconds = 0.06f;
constexpr float kReboundSeconds = 0.14f;

using Polygon = std::vector<Vec2>;

Color Mix(Color a, Color b, float t) { return a + (b - a) * t; }

/// The plaque's outline inset by `inset`, within `area` (y up), corners clockwise from the upper-left cut.
Polygon CutOutline(const Rect& area, float cut, float inset) {
    // Moving every edge in by d shortens a 45° cut by (2 - √2)d, about 0.58d, so the border is as
    // wide along the diagonals as along the sides. A cut of 24 at an inset of 5 gives 21.1 for the
    // deep cuts and 5.02 for the shallow ones. The floors keep a large inset from turning a cut
    // negative.
    const float deep = std::max(2.f, cut - inset * kCutInset);
    const float shallow = std::max(1.5f, cut * 0.33f - inset * kCutInset);
    const float left = area.min.x + inset, right = area.max.x - inset;
    const float bottom = area.min.y + inset, top = area.max.y - inset;
    return {{left + deep, top},     {right - shallow, top},   {right, top - shallow},   {right, bottom + deep},
            {right - deep, bottom}, {left + shallow, bottom}, {left, bottom + shallow}, {left, top - deep}};
}

Polygon RegularOutline(const Rect& area, int sides, float rotation, float inset) {
    Polygon out;
    const Vec2 centre = area.Centre();
    const float radius = std::max(std::min(area.Size().x, area.Size().y) / 2 - inset, 0.f);
    for (int i = 0; i < sides; ++i) {
        // Sine for x and cosine for y put the first corner straight up at zero rotation and go
        // round clockwise: four sides give top, right, bottom, left.
        const float angle = (rotation + 360.f * static_cast<float>(i) / static_cast<float>(sides)) * kPi / 180;
        out.push_back(centre + Vec2(std::sin(angle), std::cos(angle)) * radius);
    }
    return out;
}

Polygon StarOutline(const Rect& area, int points, float depth, float rotation, float inset) {
    Polygon out;
    const Vec2 centre = area.Centre();
    const float radius = std::max(std::min(area.Size().x, area.Size().y) / 2 - inset, 0.f);
    for (int i = 0; i < points * 2; ++i) {
        const float angle = (rotation + 180.f * static_cast<float>(i) / static_cast<float>(points)) * kPi / 180;
        // Odd corners are the inner ones. `radius` has already lost the inset, so this comes to
        // the full radius times `depth`, less the inset: a half side of 50, a depth of 0.5 and an
        // inset of 5 give 45 and 20, against 50 and 25 without inset.
        const float reach = i % 2 ? std::max(radius * depth - inset * (1 - depth), 0.f) : radius;
        out.push_back(centre + Vec2(std::sin(angle), std::cos(angle)) * reach);
    }
    return out;
}

Polygon DropOutline(const Rect& area, float inset) {
    constexpr int kArcSteps = 20;
    // The disc fills the lower part; the tip reaches the top edge.
    const float radius = std::max(std::min(area.Size().x / 2, area.Size().y * 0.34f) - inset, 0.f);
    // The inset added here is what the radius lost, so the disc's centre stays put until the
    // radius reaches zero.
    const Vec2 centre{area.Centre().x, area.min.y + inset + radius};
    const float tipAngle = 40;  // the sides leave the disc this far from its top
    Polygon out{{centre.x, area.max.y - inset * 1.6f}};
    for (int i = 0; i <= kArcSteps; ++i) {
        const float angle = (tipAngle + (360 - 2 * tipAngle) * static_cast<float>(i) / kArcSteps) * kPi / 180;
        out.push_back(centre + Vec2(std::sin(angle), std::cos(angle)) * radius);
    }
    return out;
}

/// The part of a convex polygon on the upper side of the line from `a` to `b`.
Polygon Above(const Polygon& polygon, Vec2 a, Vec2 b) {
    const auto side = [&](Vec2 q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
    Polygon out;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 u = polygon[(i + polygon.size() - 1) % polygon.size()], v = polygon[i];
        // An edge that crosses the line adds the crossing point, found from the two signed
        // distances: 3 and -1 cross 3/4 of the way along. The signs differ here, so the divisor is
        // never zero.
        if ((side(u) > 0) != (side(v) > 0)) out.push_back(u + (v - u) * (side(u) / (side(u) - side(v))));
        if (side(v) > 0) out.push_back(v);
    }
    return out;
}

/// Paints layers with colours blended from `top` to `bottom` over the band from `high` to `low`.
struct Painter {
    UiMesh& mesh;
    Color tint;

    Color Shade(Vec2 at, Color top, Color bottom, float high, float low) const {
        const float t = high > low ? Clamp01((high - at.y) / (high - low)) : 0.f;
        return Mix(top, bottom, t) * tint;
    }

    void Fill(const Polygon& polygon, Color top, Color bottom, float high, float low) {
        if (polygon.size() < 3 || (top.a <= 0 && bottom.a <= 0)) return;
        // The fan starts from the mean of the corners, so it suits outlines whose corners are all
        // in plain sight of that point, as in convex ones and the star.
        Vec2 centre(0);
        for (const Vec2 p : polygon) centre += p;
        centre /= static_cast<float>(polygon.size());
        const UiVertex middle{centre, Vec2(0.5f), Shade(centre, top, bottom, high, low)};
        for (size_t i = 0; i < polygon.size(); ++i) {
            const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            // Clockwise outlines: the fan turns them round so that every triangle faces the camera alike.
            mesh.AddTriangle(middle, {b, Vec2(0.5f), Shade(b, top, bottom, high, low)},
                             {a, Vec2(0.5f), Shade(a, top, bottom, high, low)});
        }
    }

    /// A band between two outlines of the same corners.
    void Ring(const Polygon& outer, const Polygon& inner, Color top, Color bottom, float high, float low) {
        // Corners are paired by index, so both outlines must be of one shape and number of sides;
        // the outline functions give the same count at every inset.
        if (outer.size() != inner.size() || outer.size() < 3) return;
        for (size_t i = 0; i < outer.size(); ++i) {
            const size_t j = (i + 1) % outer.size();
            const auto at = [&](Vec2 p) { return UiVertex{p, Vec2(0.5f), Shade(p, top, bottom, high, low)}; };
            mesh.AddQuad(at(outer[j]), at(outer[i]), at(inner[i]), at(inner[j]));
        }
    }
};

}  // namespace

void Plaque::Describe(Schema<Plaque>& s) {
    DescribeGraphic(s);
    s.Field("shape", &Plaque::shape);
    s.Field("cut", &Plaque::cut);
    s.Field("sides", &Plaque::sides);
    s.Field("rotation", &Plaque::rotation);
    s.Field("starDepth", &Plaque::starDepth);
    s.Field("shadowOffset", &Plaque::shadowOffset);
    s.Field("shadowColor", &Plaque::shadowColor);
    s.Field("outline", &Plaque::outline);
    s.Field("outlineColor", &Plaque::outlineColor);
    s.Field("lip", &Plaque::lip);
    s.Field("lipColor", &Plaque::lipColor);
    s.Field("faceTop", &Plaque::faceTop);
    s.Field("faceBottom", &Plaque::faceBottom);
    s.Field("facet", &Plaque::facet);
    s.Field("rim", &Plaque::rim);
    s.Field("rimTop", &Plaque::rimTop);
    s.Field("rimBottom", &Plaque::rimBottom);
    s.Field("pressed", &Plaque::pressed);
}

// Matches the distance that `Fill` lowers the face: a lip of 12 gives 4.5 when half sunk and 9
// when fully sunk, leaving 3 of the lip in view.
float Plaque::FaceDrop() const { return lip > kPressedLip ? (lip - kPressedLip) * (pressed ? 1.f : sunk_) : 0.f; }

void Plaque::Update() {
    const Ref<Selectable> control = object().Get<Selectable>();
    const bool down = control && control->IsPressed();
    // The share of the whole way covered in this frame: 0.015 s gives 0.25 when sinking, so four
    // such frames reach the bottom. Without a control the face returns to rest.
    const float step = time().delta / (down ? kSinkSeconds : kReboundSeconds);
    sunk_ = down ? std::min(sunk_ + step, 1.f) : std::max(sunk_ - step, 0.f);
}

void Plaque::Fill(UiMesh& mesh, const Rect& rect, Color tint) {
    if (rect.IsEmpty()) return;
    Rect area = rect;
    float lipHeight = lip;
    Color top = faceTop, bottom = faceBottom;
    const float sink = pressed ? 1.f : sunk_;
    if (sink > 0 && lip > 0) {
        // The face sinks into the lip and darkens towards it.
        area.max.y -= (lip - kPressedLip) * sink;
        // The lip loses what the top edge lost, so the face moves down without changing height. At
        // 100 high with a lip of 12, a full sink takes 9 from both, and the face is 91 - 3 = 88
        // high, just as 100 - 12 at rest.
        lipHeight = lip - (lip - kPressedLip) * sink;
        top = Mix(faceTop, Mix(faceBottom, lipColor, 0.25f), sink);
        bottom = Mix(faceBottom, Mix(faceTop, faceBottom, 0.7f), sink);
    }
    // Taken once from the whole area, so that shadow, outline, lip and face share one cut although
    // the face is shorter.
    const float deep = cut >= 0 ? cut : std::min(kMaxCut, area.Size().y * kCutShare);
    const auto outlineAt = [&](const Rect& box, float inset) {
        switch (shape) {
            case PlaqueShape::Cut: return CutOutline(box, deep, inset);
            case PlaqueShape::Polygon: return RegularOutline(box, std::max(sides, 3), rotation, inset);
            case PlaqueShape::Star: return StarOutline(box, std::max(sides, 3), starDepth, rotation, inset);
            case PlaqueShape::Drop: return DropOutline(box, inset);
        }
        return CutOutline(box, deep, inset);
    };
    Rect face = area;
    face.min.y += lipHeight;
    Painter painter{mesh, tint};
    const float high = face.max.y, low = face.min.y;

    if (sink < 1 && shadowOffset != Vec2(0)) {
        painter.Fill(outlineAt({area.min + shadowOffset, area.max + shadowOffset}, 0), shadowColor, shadowColor, high,
                     low);
    }
    // Painted over the whole area, not as a ring: the layers that follow are inset by `outline`
    // and cover all but the border.
    if (outline > 0) painter.Fill(outlineAt(area, 0), outlineColor, outlineColor, high, low);
    if (lipHeight > 0) painter.Fill(outlineAt(area, outline), lipColor, lipColor, high, low);
    painter.Fill(outlineAt(face, outline), top, bottom, high, low);
    if (facet > 0) {
        const float height = face.Size().y;
        // The dividing line rises to the right, from 66% down the face at its left edge to 30%
        // down at its right.
        const Polygon lit = Above(outlineAt(face, outline + 2), {face.min.x, face.max.y - height * 0.66f},
                                  {face.max.x, face.max.y - height * 0.3f});
        const Color white = Color::White().WithAlpha(facet);
        painter.Fill(lit, white, white, high, low);
    }
    if (rim > 0) {
        // The band is centred 1.5 units inside the outline: an outline of 5 and a rim of 2 cover
        // the insets from 5.5 to 7.5.
        const float middle = outline + 1.5f;
        const Color rimHigh = rimTop.WithAlpha(rimTop.a * (1 - 0.7f * sink));
        painter.Ring(outlineAt(face, middle - rim / 2), outlineAt(face, middle + rim / 2), rimHigh, rimBottom, high,
                     high - (high - low) * 0.7f);
    }
}

}  // namespace Tarvex::Engine
