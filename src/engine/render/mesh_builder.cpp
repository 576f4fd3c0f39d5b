/*
 * Builds flat-faced low-poly meshes by turning shapes into convex faces and writing those out as
 * triangles. A primitive works out corners and colours in the current frame and passes them,
 * directly or through another primitive, to Commit, which takes them into model space; AddFace
 * then drops collapsed faces, turns the rest away from an inside point and appends them. Rings
 * joins loops of corners for the shapes made of bands. The transform stack and the joint count at
 * the moment a shape is added, so they must be set first. Cast and DarkenDownwards see what has
 * been added so far.
 */
#include "engine/render/mesh_builder.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <stdexcept>

namespace Tarvex::Engine {
namespace {

constexpr float kSpotHeight = 0.12f;  // of the radius: flat enough to read as paint, tall enough to cover it
// Compared with the squared length of Newell's sum, which is twice the area. A square of side
// 0.001 gives (2e-6)² = 4e-12 and stays; one of side 0.0005 gives 2.5e-13 and is dropped.
constexpr float kMinimumArea = 1e-12f;

bool Has(Caps caps, Caps end) { return (static_cast<int>(caps) & static_cast<int>(end)) != 0; }

Vec3 Rotate(Vec3 rotation, Vec3 point) { return FromEuler(rotation) * point; }

/// Two unit vectors across `axis`, the same ones for the same axis.
std::pair<Vec3, Vec3> Across(Vec3 axis) {
    // A cross product with a nearly parallel vector is too short to normalise well, so an axis
    // close to z is crossed with kUp instead. The axis must have unit length for the second vector
    // to have it too.
    const Vec3 u = std::abs(axis.z) < 0.8f ? Normalized(glm::cross(axis, kForward)) : Normalized(glm::cross(kUp, axis));
    return {u, glm::cross(u, axis)};
}

// Sums one term for each edge, the last edge wrapping round to the first corner. The result stands
// perpendicular to the polygon and is twice its area long, and repeated corners do not spoil it.
Vec3 Newell(std::span<const Vec3> points) {
    Vec3 normal{0};
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3& a = points[i];
        const Vec3& b = points[(i + 1) % points.size()];
        normal += Vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    return normal;
}

/// The corners of a convex planar polygon in order around it.
std::vector<Vec3> AroundCentre(std::vector<Vec3> points, Vec3 outwards) {
    Vec3 centre{0};
    for (const Vec3& point : points) centre += point;
    centre /= static_cast<float>(points.size());
    const auto [u, w] = Across(Normalized(outwards));
    // Sorts by the angle about the mean point, in the plane across `outwards`. Either direction
    // round will do, since AddFace reverses a face that comes out the wrong way.
    std::ranges::sort(points, {}, [&](const Vec3& point) {
        const Vec3 offset = point - centre;
        return std::atan2(glm::dot(offset, w), glm::dot(offset, u));
    });
    return points;
}

void CheckCount(int count, int minimum, const char* what) {
    if (count < minimum)
        throw std::invalid_argument(fmt::format("{} must be at least {}, not {}", what, minimum, count));
}

}  // namespace

Mat4 ComposeTransform(Vec3 position, Vec3 rotation, Vec3 scale) {
    return glm::translate(Mat4(1), position) * glm::mat4_cast(FromEuler(rotation)) * glm::scale(Mat4(1), scale);
}

void MeshBuilder::Push(const Mat4& transform) {
    // Each entry is the whole product, so ToModel needs just the top one. The new transform meets
    // a point first: after a move by (1, 0, 0) and then a scale of 2, the point (1, 0, 0) becomes
    // (2, 0, 0) and then (3, 0, 0).
    stack_.push_back(stack_.empty() ? transform : stack_.back() * transform);
}

void MeshBuilder::Push(Vec3 position, Vec3 rotation, Vec3 scale) { Push(ComposeTransform(position, rotation, scale)); }

void MeshBuilder::Pop() {
    if (stack_.empty()) throw std::logic_error("MeshBuilder::Pop without a Push");
    stack_.pop_back();
}

Vec3 MeshBuilder::ToModel(Vec3 point) const { return stack_.empty() ? point : Vec3(stack_.back() * Vec4(point, 1)); }

// Moves the corners in place before deciding which way faces turn, so mirroring cannot turn them
// inwards. `inside` is given in the current frame and takes the same transform. The fallback, the
// mean of the corners, lies inside a convex shape, though not inside a single flat face.
void MeshBuilder::Commit(std::vector<Face>& faces, std::optional<Vec3> inside) {
    Vec3 centre{0};
    size_t count = 0;
    for (Face& face : faces) {
        for (Vec3& point : face.points) {
            point = ToModel(point);
            centre += point;
            ++count;
        }
    }
    if (count == 0) return;
    const Vec3 reference = inside ? ToModel(*inside) : centre / static_cast<float>(count);
    for (const Face& face : faces) AddFace(face, reference);
    faces.clear();
}

void MeshBuilder::AddFace(const Face& face, Vec3 inside) {
    Vec3 normal = Newell(face.points);
    const float length = glm::length(normal);
    // Must come before the division, as a collapsed face has no usable normal. Shapes rely on this
    // to lose the faces that a full taper, a deep bevel or coinciding ends squeeze flat.
    if (face.points.size() < 3 || length * length < kMinimumArea) return;
    normal /= length;

    Vec3 centre{0};
    for (const Vec3& point : face.points) centre += point;
    centre /= static_cast<float>(face.points.size());
    // A normal that points back towards the inside point is flipped, and the corners are then
    // written from last to first so that the winding agrees with it. Colours use the same index
    // and stay with their corners.
    const bool reversed = glm::dot(normal, centre - inside) < 0;
    if (reversed) normal = -normal;

    const auto base = static_cast<uint32_t>(data_.vertices.size());
    const size_t n = face.points.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t k = reversed ? n - 1 - i : i;
        data_.vertices.push_back(
            {face.points[k], normal, PackColor(face.colors[k]), Vec2(0), static_cast<float>(joint_)});
    }
    // Fans out from the first corner, which holds for convex faces only: four corners give (0, 1,
    // 2) and (0, 2, 3).
    for (uint32_t i = 1; i + 1 < n; ++i) {
        data_.indices.insert(data_.indices.end(), {base, base + i, base + i + 1});
    }
}

void MeshBuilder::Polygon(std::span<const Vec3> points, std::span<const Color> colors, Vec3 outwards) {
    if (points.size() != colors.size()) throw std::invalid_argument("a polygon needs one colour a corner");
    std::vector<Face> faces{{{points.begin(), points.end()}, {colors.begin(), colors.end()}}};
    Vec3 centre{0};
    for (const Vec3& point : points) centre += point;
    // The mean of a lone face lies in its own plane and cannot tell its two sides apart, so the
    // inside point is put behind it. The max avoids dividing by zero for an empty polygon, which
    // Commit then ignores.
    Commit(faces, centre / static_cast<float>(std::max<size_t>(points.size(), 1)) - outwards);
}

// Needs at least one ring, equally many corners in each and a value in `ts` for each. Corner i is
// joined to corner i of the next ring, so the rings must start at the same angle. The caller may
// add caps before it commits.
void MeshBuilder::Rings(std::vector<Face>& faces, const std::vector<std::vector<Vec3>>& rings,
                        const std::vector<float>& ts, const Paint& paint, const FacePaint& facePaint) const {
    const size_t n = rings[0].size();
    const auto isPoint = [](const std::vector<Vec3>& ring) {
        return glm::distance(ring.front(), ring[ring.size() / 2]) < 1e-6f &&
               glm::distance(ring.front(), ring.back()) < 1e-6f;
    };
    for (size_t j = 0; j + 1 < rings.size(); ++j) {
        const auto& a = rings[j];
        const auto& b = rings[j + 1];
        const bool aPoint = isPoint(a);
        const bool bPoint = isPoint(b);
        for (size_t i = 0; i < n; ++i) {
            const size_t k = (i + 1) % n;
            const std::optional<Paint> own =
                facePaint ? facePaint(static_cast<int>(i), static_cast<int>(j)) : std::nullopt;
            const Paint& used = own ? *own : paint;
            const Color c0 = used.At(ts[j]);
            const Color c1 = used.At(ts[j + 1]);
            // Where a ring has shrunk to a point, a quad would have two equal corners and yield an
            // empty triangle, so each side gets a single triangle there.
            if (aPoint) {
                faces.push_back({{a[i], b[k], b[i]}, {c0, c1, c1}});
            } else if (bPoint) {
                faces.push_back({{a[i], a[k], b[i]}, {c0, c0, c1}});
            } else {
                faces.push_back({{a[i], a[k], b[k], b[i]}, {c0, c0, c1, c1}});
            }
        }
    }
}

void MeshBuilder::Box(const BoxShape& shape, const Paint& paint) {
    const Vec3 h = shape.size * 0.5f;
    std::vector<Face> faces;
    const auto place = [&](Vec3 local) { return shape.centre + Rotate(shape.rotation, local); };
    const auto colorAt = [&](float y) { return paint.At(Ratio(y + h.y, 2 * h.y)); };

    if (shape.bevel > 0) {
        // A bevel beyond the smallest half-size would carry the inner corners past the centre. At
        // the limit some faces shrink to nothing and are dropped later.
        const float b = std::min({shape.bevel, h.x, h.y, h.z});
        const Vec3 inner = h - Vec3(b);
        const auto face = [&](std::vector<Vec3> points, Vec3 outwards) {
            Face made;
            // The loops below gather corners in grid order, which would make a polygon that
            // crosses itself. They are sorted before `place` because `outwards` is in the box's
            // unrotated frame.
            for (const Vec3& point : AroundCentre(std::move(points), outwards)) {
                made.points.push_back(place(point));
                made.colors.push_back(colorAt(point.y));
            }
            faces.push_back(std::move(made));
        };
        // A corner's three cut points, on the faces across x, y and z.
        const auto corner = [&](Vec3 s, int axis) {
            // Pulls the corner in by the bevel on all three axes, then puts it back to the full
            // half-size on one. For a unit cube with bevel 0.1, s = (1, 1, 1) and axis 0 give
            // (0.5, 0.4, 0.4).
            Vec3 point = inner * s;
            point[axis] = h[axis] * s[axis];
            return point;
        };
        for (int axis = 0; axis < 3; ++axis) {
            for (const float side : {-1.f, 1.f}) {
                std::vector<Vec3> points;
                const int a = (axis + 1) % 3;
                const int c = (axis + 2) % 3;
                for (const float sa : {-1.f, 1.f}) {
                    for (const float sc : {-1.f, 1.f}) {
                        Vec3 s{0};
                        s[axis] = side, s[a] = sa, s[c] = sc;
                        points.push_back(corner(s, axis));
                    }
                }
                Vec3 outwards{0};
                outwards[axis] = side;
                face(points, outwards);
                // The bevel along the edge between this face and the next axis's.
                for (const float sa : {-1.f, 1.f}) {
                    // Pairing each axis with just the next one makes each edge once: 3 axes, 2
                    // sides and 2 values of `sa` are 12 edges. With 6 sides and 8 corners that
                    // makes 26 faces.
                    std::vector<Vec3> edge;
                    for (const float sc : {-1.f, 1.f}) {
                        Vec3 s{0};
                        s[axis] = side, s[a] = sa, s[c] = sc;
                        edge.push_back(corner(s, axis));
                        edge.push_back(corner(s, a));
                    }
                    Vec3 out = outwards;
                    out[a] = sa;
                    face(edge, out);
                }
            }
        }
        for (const float x : {-1.f, 1.f}) {
            for (const float y : {-1.f, 1.f}) {
                for (const float z : {-1.f, 1.f}) {
                    const Vec3 s{x, y, z};
                    face({corner(s, 0), corner(s, 1), corner(s, 2)}, s);
                }
            }
        }
        Commit(faces, shape.centre);
        return;
    }

    const std::array<Vec2, 4> square{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    std::vector<Vec3> bottom, top;
    for (const Vec2 corner : square) {
        bottom.push_back(place({corner.x * h.x, -h.y, corner.y * h.z}));
        // A taper of (0, 0) brings the top to a point: Rings then makes four triangles, and the
        // top cap, having no area, is dropped.
        top.push_back(place({corner.x * h.x * shape.top.x, h.y, corner.y * h.z * shape.top.y}));
    }
    Rings(faces, {bottom, top}, {0, 1}, paint, {});
    if (Has(shape.caps, Caps::Start)) faces.push_back({bottom, std::vector(4, paint.At(0))});
    if (Has(shape.caps, Caps::End)) faces.push_back({top, std::vector(4, paint.At(1))});
    Commit(faces, shape.centre);
}

void MeshBuilder::Prism(const PrismShape& shape, const Paint& paint) {
    CheckCount(shape.sides, 3, "a prism's sides");
    const Vec3 axis = Normalized(shape.to - shape.from);
    if (axis == Vec3(0)) throw std::invalid_argument("a prism needs two different end points");
    const auto [u, w] = Across(axis);
    std::vector<Vec3> start, end;
    for (int i = 0; i < shape.sides; ++i) {
        // The phase is counted in sides. With 4 sides and 0.5 the first corner stands at 45
        // degrees, so the flat sides face along `u` and `w` at 0.707 of the radius.
        const float angle = (static_cast<float>(i) + shape.phase) * 2 * kPi / static_cast<float>(shape.sides);
        const Vec3 offset = u * (std::sin(angle) * shape.ellipse.x) + w * (std::cos(angle) * shape.ellipse.y);
        start.push_back(shape.from + offset * shape.fromRadius);
        end.push_back(shape.to + offset * shape.toRadius);
    }
    std::vector<Face> faces;
    Rings(faces, {start, end}, {0, 1}, paint, shape.facePaint);
    const Paint& cap = shape.capPaint ? *shape.capPaint : paint;
    const auto n = static_cast<size_t>(shape.sides);
    if (Has(shape.caps, Caps::Start) && shape.fromRadius > 0) faces.push_back({start, std::vector(n, cap.At(0))});
    if (Has(shape.caps, Caps::End) && shape.toRadius > 0) faces.push_back({end, std::vector(n, cap.At(1))});
    // The centre of the axis is inside even when one end is a point.
    Commit(faces, (shape.from + shape.to) * 0.5f - axis * (1e-4f * glm::distance(shape.from, shape.to)));
}

void MeshBuilder::Cone(Vec3 base, Vec3 tip, float radius, int sides, const Paint& paint, Caps caps) {
    Prism({.from = base, .to = tip, .fromRadius = radius, .toRadius = 0, .sides = sides, .caps = caps}, paint);
}

void MeshBuilder::Sphere(const SphereShape& shape, const Paint& paint) {
    CheckCount(shape.sides, 3, "a sphere's sides");
    // A full sphere with one band would join pole to pole with no surface between; half a sphere
    // has the equator to start from.
    CheckCount(shape.rings, shape.upperHalf ? 1 : 2, "a sphere's rings");
    std::vector<std::vector<Vec3>> rings;
    std::vector<float> ts;
    for (int j = 0; j <= shape.rings; ++j) {
        const float part = static_cast<float>(j) / static_cast<float>(shape.rings);
        const float polar = shape.upperHalf ? kPi / 2 + part * kPi / 2 : part * kPi;
        std::vector<Vec3> ring;
        for (int i = 0; i < shape.sides; ++i) {
            const float angle = (static_cast<float>(i) + shape.phase) * 2 * kPi / static_cast<float>(shape.sides);
            const Vec3 unit{std::sin(angle) * std::sin(polar), -std::cos(polar), std::cos(angle) * std::sin(polar)};
            ring.push_back(shape.centre + Rotate(shape.rotation, unit * shape.radii));
        }
        rings.push_back(std::move(ring));
        // The gradient follows the angle, not the height: with 4 rings the first one above the
        // pole has t = 0.25 but is only 0.146 of the way up.
        ts.push_back(part);
    }
    std::vector<Face> faces;
    Rings(faces, rings, ts, paint, shape.facePaint);
    Commit(faces, shape.centre);
}

void MeshBuilder::Icosphere(Vec3 centre, float radius, int subdivisions, const Paint& paint) {
    CheckCount(subdivisions, 0, "an icosphere's subdivisions");
    if (subdivisions > 4) throw std::invalid_argument("an icosphere of more than 4 subdivisions is no low-poly shape");
    const float t = (1 + std::sqrt(5.f)) / 2;
    // These 12 corners are equally far from the centre, so normalising them changes the size but
    // not the shape.
    std::vector<Vec3> corners{{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                              {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::array<Vec3, 3>> triangles;
    constexpr int kFaces[20][3] = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                                   {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                                   {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (const auto& f : kFaces) {
        triangles.push_back(
            {glm::normalize(corners[f[0]]), glm::normalize(corners[f[1]]), glm::normalize(corners[f[2]])});
    }
    for (int level = 0; level < subdivisions; ++level) {
        std::vector<std::array<Vec3, 3>> finer;
        for (const auto& [a, b, c] : triangles) {
            // Midpoints of edges fall inside the sphere and are pushed out to it. Two triangles
            // that share an edge get the same midpoint, whichever way round they add its ends, so
            // no gap opens.
            const Vec3 ab = glm::normalize(a + b), bc = glm::normalize(b + c), ca = glm::normalize(c + a);
            finer.insert(finer.end(), {{a, ab, ca}, {b, bc, ab}, {c, ca, bc}, {ab, bc, ca}});
        }
        triangles = std::move(finer);
    }
    std::vector<Face> faces;
    for (const auto& triangle : triangles) {
        Face face;
        for (const Vec3& unit : triangle) {
            face.points.push_back(centre + unit * radius);
            face.colors.push_back(paint.At(unit.y * 0.5f + 0.5f));
        }
        faces.push_back(std::move(face));
    }
    Commit(faces, centre);
}

void MeshBuilder::Capsule(const CapsuleShape& shape, const Paint& paint) {
    CheckCount(shape.sides, 3, "a capsule's sides");
    CheckCount(shape.rings, 1, "a capsule's rings");
    Vec3 axis = Normalized(shape.to - shape.from);
    if (axis == Vec3(0)) axis = kUp;
    const auto [u, w] = Across(axis);
    const float length = glm::distance(shape.from, shape.to) + 2 * shape.radius;
    std::vector<std::vector<Vec3>> rings;
    std::vector<float> ts;
    const auto addRing = [&](Vec3 centre, float latitude) {
        std::vector<Vec3> ring;
        for (int i = 0; i < shape.sides; ++i) {
            const float angle = (static_cast<float>(i) + 0.5f) * 2 * kPi / static_cast<float>(shape.sides);
            const Vec3 across = u * std::sin(angle) + w * std::cos(angle);
            ring.push_back(centre + (across * std::cos(latitude) + axis * std::sin(latitude)) * shape.radius);
        }
        // The corners of a ring lie equally far along the axis, so the first can speak for them.
        // Distance counts from the lower pole: in the default capsule, 1.5 long, the equator
        // around `from` is at 0.25.
        const float along = glm::dot(ring[0] - shape.from, axis) + shape.radius;
        rings.push_back(std::move(ring));
        ts.push_back(Ratio(along, length));
    };
    for (int j = 0; j <= shape.rings; ++j) {
        addRing(shape.from, -kPi / 2 + kPi / 2 * static_cast<float>(j) / static_cast<float>(shape.rings));
    }
    // Starts at latitude 0 again, so there is an equator around each end and the band between the
    // two is the straight side. When the ends coincide, that band has no area and is dropped.
    for (int j = 0; j <= shape.rings; ++j) {
        addRing(shape.to, kPi / 2 * static_cast<float>(j) / static_cast<float>(shape.rings));
    }
    std::vector<Face> faces;
    Rings(faces, rings, ts, paint, {});
    Commit(faces, (shape.from + shape.to) * 0.5f);
}

void MeshBuilder::Wedge(const WedgeShape& shape, const Paint& paint) {
    const Vec3 h = shape.size * 0.5f;
    const auto place = [&](Vec3 local) { return shape.centre + Rotate(shape.rotation, local * h); };
    const Vec3 lbf = place({-1, -1, 1}), rbf = place({1, -1, 1}), lbb = place({-1, -1, -1}), rbb = place({1, -1, -1});
    const Vec3 ltb = place({-1, 1, -1}), rtb = place({1, 1, -1});
    const Color low = paint.At(0), high = paint.At(1);
    std::vector<Face> faces{
        {{lbf, rbf, rbb, lbb}, {low, low, low, low}},    // bottom
        {{lbb, rbb, rtb, ltb}, {low, low, high, high}},  // back
        {{lbf, rbf, rtb, ltb}, {low, low, high, high}},  // slope
        {{lbf, lbb, ltb}, {low, low, high}},             // sides
        {{rbf, rbb, rtb}, {low, low, high}},
    };
    // No inside point is given because `shape.centre` lies exactly on the slope and could not tell
    // its sides apart. The mean of the corners falls beneath the slope, at -1/3 of the half-size
    // in both y and z.
    Commit(faces);
}

void MeshBuilder::Ring(const RingShape& shape, const Paint& paint) {
    CheckCount(shape.segments, 3, "a ring's segments");
    CheckCount(shape.sides, 3, "a ring's sides");
    const auto at = [&](int segment, int side) {
        const float around = static_cast<float>(segment) * 2 * kPi / static_cast<float>(shape.segments);
        // The half step lays a four-sided tube flat: with radius 0.5 and thickness 0.1, corners
        // lie 0.5 ± 0.071 from the axis, at heights of ±0.071.
        const float across = (static_cast<float>(side) + 0.5f) * 2 * kPi / static_cast<float>(shape.sides);
        const float reach = shape.radius + shape.thickness * std::cos(across);
        return Vec3(std::cos(around) * reach, shape.thickness * std::sin(across), std::sin(around) * reach);
    };
    const auto colorAt = [&](Vec3 local) { return paint.At(Ratio(local.y + shape.thickness, 2 * shape.thickness)); };
    Push(shape.centre, shape.rotation);
    for (int segment = 0; segment < shape.segments; ++segment) {
        std::vector<Face> faces;
        for (int side = 0; side < shape.sides; ++side) {
            const std::array corners{at(segment, side), at(segment, side + 1), at(segment + 1, side + 1),
                                     at(segment + 1, side)};
            Face face;
            for (const Vec3& corner : corners) {
                face.points.push_back(corner);
                face.colors.push_back(colorAt(corner));
            }
            faces.push_back(std::move(face));
        }
        const float middle = (static_cast<float>(segment) + 0.5f) * 2 * kPi / static_cast<float>(shape.segments);
        // The centre of a whole ring lies in its hole, which would turn the faces around the hole
        // the wrong way. Each segment is therefore committed alone, about the middle of its own
        // piece of tube.
        Commit(faces, Vec3(std::cos(middle), 0, std::sin(middle)) * shape.radius);
    }
    Pop();
}

void MeshBuilder::Spot(const SpotShape& shape, const Color& color) {
    CheckCount(shape.sides, 3, "a spot's sides");
    const Vec3 normal = Normalized(shape.normal);
    if (normal == Vec3(0)) throw std::invalid_argument("a spot needs a normal");
    // The cone keeps the default of no caps, so its base stays open against the surface. A radius
    // of 0.1 puts the tip 0.012 out.
    Prism({.from = shape.centre,
           .to = shape.centre + normal * (shape.radius * kSpotHeight),
           .fromRadius = shape.radius,
           .toRadius = 0,
           .sides = shape.sides,
           .ellipse = shape.ellipse,
           .phase = shape.sides == 8 ? 0.5f : 0.f},
          color);
}

void MeshBuilder::Eye(const SpotShape& shape, const Color& color) {
    constexpr float kGlintSize = 0.34f, kGlintLeft = 0.2f, kGlintUp = 0.38f;
    Spot(shape, color);
    const Vec3 normal = Normalized(shape.normal);
    // Removes the part of kUp along the normal, leaving a direction within the surface. A normal
    // straight up or down leaves nothing, so kForward steps in.
    Vec3 up = Normalized(kUp - normal * glm::dot(kUp, normal));
    if (up == Vec3(0)) up = kForward;
    const Vec3 left = glm::cross(up, normal);
    // The glint sits 0.43 of the radius from the centre, where a round eye's cone has fallen to
    // about 0.069 of the radius. Its base is put at 0.084, just clear of the dark surface.
    const Vec3 centre = shape.centre + (left * kGlintLeft + up * kGlintUp) * shape.radius +
                        normal * (shape.radius * kSpotHeight * 0.7f);
    Spot({.centre = centre, .normal = normal, .radius = shape.radius * kGlintSize, .sides = 4}, Color::White());
}

void MeshBuilder::Disc(const DiscShape& shape) {
    CheckCount(shape.segments, 3, "a disc's segments");
    const float solid = Clamp01(shape.solid);
    std::vector<Face> faces;
    const auto rim = [&](int i, float part) {
        const float angle = static_cast<float>(i) * 2 * kPi / static_cast<float>(shape.segments);
        return shape.centre +
               Rotate(shape.rotation, Vec3(std::cos(angle) * shape.radii.x, 0, std::sin(angle) * shape.radii.y) * part);
    };
    for (int i = 0; i < shape.segments; ++i) {
        if (solid > 0) {
            faces.push_back(
                {{shape.centre, rim(i, solid), rim(i + 1, solid)}, {shape.inner, shape.inner, shape.inner}});
            faces.push_back({{rim(i, solid), rim(i, 1), rim(i + 1, 1), rim(i + 1, solid)},
                             {shape.inner, shape.outer, shape.outer, shape.inner}});
        } else {
            faces.push_back({{shape.centre, rim(i, 1), rim(i + 1, 1)}, {shape.inner, shape.outer, shape.outer}});
        }
    }
    // The mean of the corners would lie in the disc's own plane, so a point below it serves as the
    // inside and turns the faces up.
    Commit(faces, shape.centre - Rotate(shape.rotation, kUp));
}

std::optional<SurfaceHit> MeshBuilder::Cast(const Ray& ray) const {
    const Mat4 frame = stack_.empty() ? Mat4(1) : stack_.back();
    const Vec3 origin = Vec3(frame * Vec4(ray.origin, 1));
    const Vec3 direction = Normalized(Vec3(frame * Vec4(ray.direction, 0)));
    std::optional<SurfaceHit> nearest;
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i + 2 < data_.indices.size(); i += 3) {
        const Vec3 a = data_.vertices[data_.indices[i]].position;
        const Vec3 e1 = data_.vertices[data_.indices[i + 1]].position - a;
        const Vec3 e2 = data_.vertices[data_.indices[i + 2]].position - a;
        const Vec3 p = glm::cross(direction, e2);
        const float determinant = glm::dot(e1, p);
        // Near zero when the ray runs along the triangle's plane. Taking the absolute value keeps
        // triangles that are met from behind.
        if (std::abs(determinant) < 1e-12f) continue;
        const Vec3 offset = origin - a;
        const float u = glm::dot(offset, p) / determinant;
        const Vec3 q = glm::cross(offset, e1);
        const float v = glm::dot(direction, q) / determinant;
        const float distance = glm::dot(e2, q) / determinant;
        // `u` and `v` are the weights of the second and third corners. The slack keeps a ray
        // through a shared edge from slipping between two triangles; hits behind the origin or no
        // nearer than the best are passed over.
        if (u < -1e-6f || v < -1e-6f || u + v > 1 + 1e-6f || distance < 0 || distance >= best) continue;
        best = distance;
        Vec3 normal = Normalized(glm::cross(e1, e2));
        if (glm::dot(normal, direction) > 0) normal = -normal;
        nearest = SurfaceHit{origin + direction * distance, normal};
    }
    if (!nearest) return std::nullopt;
    // Points return through the inverse, but normals through the transpose of the frame, which
    // keeps them perpendicular under uneven scales. The frame must have an inverse, so no scale in
    // it may be zero.
    const Mat4 back = glm::inverse(frame);
    return SurfaceHit{Vec3(back * Vec4(nearest->point, 1)),
                      Normalized(Vec3(glm::transpose(frame) * Vec4(nearest->normal, 0)))};
}

// Covers the whole model so far, whatever the current frame or joint. Shapes added later keep
// their colours, and a second call darkens again.
void MeshBuilder::DarkenDownwards(float amount, Color shade) { Engine::DarkenDownwards(data_, amount, shade); }

void DarkenDownwards(MeshData& mesh, float amount, Color shade) {
    const Bounds bounds = mesh.ComputeBounds();
    const float height = bounds.max.y - bounds.min.y;
    for (Vertex& vertex : mesh.vertices) {
        const Color color = UnpackColor(vertex.color);
        // Half way down with an amount of 0.5, t is 0.25. The mix is not clamped, so an amount
        // above 1 goes past `shade` at the bottom.
        const float t = amount * Ratio(bounds.max.y - vertex.position.y, height);
        vertex.color = PackColor(LerpUnclamped(color, shade, t).WithAlpha(color.a));
    }
}

}  // namespace Tarvex::Engine
