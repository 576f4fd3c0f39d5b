#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/mesh.h"

namespace Tarvex::Engine {

/// A primitive's colour: one, or a gradient from its bottom (or start) to its top (or end).
struct Paint {
    Color from;
    Color to;

    Paint(Color color = Color::White()) : from(color), to(color) {}
    Paint(Color bottom, Color top) : from(bottom), to(top) {}

    Color At(float t) const { return LerpUnclamped(from, to, t); }
};

/// Which ends of a box, prism or cone are closed. Ends that nobody sees may stay open.
enum class Caps { None = 0, Start = 1, End = 2, Both = 3 };

/// A colour for one face of a prism or sphere, by side and by ring, or nothing to keep the primitive's paint.
using FacePaint = std::function<std::optional<Paint>(int side, int ring)>;

struct BoxShape {
    Vec3 centre{0};
    Vec3 size{1};
    Vec3 rotation{0};
    /// The top face's size against the bottom's, in x and z: a taper.
    Vec2 top{1, 1};
    /// Start is the bottom face, End the top.
    Caps caps = Caps::Both;
    /// Cut off the edges and corners by this much; tapers and open caps do not apply then.
    float bevel = 0;
};

/// A prism with n sides between two points; a cylinder when n is large, a cone when one radius is 0.
struct PrismShape {
    Vec3 from{0};
    Vec3 to{0, 1, 0};
    float fromRadius = 0.5f;
    float toRadius = 0.5f;
    int sides = 6;
    Caps caps = Caps::None;
    /// Stretches the cross-section along its two axes.
    Vec2 ellipse{1, 1};
    /// Turns the first corner by this part of a side.
    float phase = 0.5f;
    FacePaint facePaint;
    /// The caps' colour when it differs.
    std::optional<Paint> capPaint;
};

/// A sphere of `sides` around and `rings` from the bottom pole to the top, or only its upper half.
struct SphereShape {
    Vec3 centre{0};
    Vec3 radii{0.5f};
    int sides = 8;
    int rings = 4;
    Vec3 rotation{0};
    bool upperHalf = false;
    float phase = 0.5f;
    FacePaint facePaint;
};

struct CapsuleShape {
    Vec3 from{0, -0.5f, 0};
    Vec3 to{0, 0.5f, 0};
    float radius = 0.25f;
    int sides = 8;
    /// Rings in each half sphere.
    int rings = 2;
};

/// A right-angled ramp: full height at the back (-z in its frame), nothing at the front.
struct WedgeShape {
    Vec3 centre{0};
    Vec3 size{1};
    Vec3 rotation{0};
};

/// A ring about the y axis of its frame.
struct RingShape {
    Vec3 centre{0};
    Vec3 rotation{0};
    float radius = 0.5f;
    float thickness = 0.1f;
    int segments = 12;
    int sides = 4;
};

/// A very flat cone lying on a surface, such as an eye or a spot of colour.
struct SpotShape {
    Vec3 centre{0};
    /// Points out of the surface.
    Vec3 normal{0, 0, -1};
    float radius = 0.1f;
    int sides = 6;
    Vec2 ellipse{1, 1};
};

/// A flat disc facing up (+y in its frame) whose colour runs from the centre to the rim: blob shadows, glows.
struct DiscShape {
    Vec3 centre{0};
    Vec3 rotation{0};
    Vec2 radii{0.5f, 0.5f};
    Color inner = Color::White();
    Color outer = Color::Clear();
    /// The part of the radius that keeps the inner colour.
    float solid = 0;
    int segments = 16;
};

struct SurfaceHit {
    Vec3 point;
    Vec3 normal;
};

/// Assembles a low-poly model from primitives with vertex colours. Faces are flat: each has its own vertices and
/// normal. Every primitive turns its faces outwards by itself, so a mirroring transform is harmless.
class MeshBuilder {
public:
    /// Everything added until the matching Pop goes through `transform` after the ones pushed before.
    void Push(const Mat4& transform);
    void Push(Vec3 position, Vec3 rotation = Vec3(0), Vec3 scale = Vec3(1));
    void Pop();
    /// The joint that moves what is added from now on.
    void SetJoint(int joint) { joint_ = joint; }

    void Box(const BoxShape& shape, const Paint& paint);
    void Prism(const PrismShape& shape, const Paint& paint);
    void Cone(Vec3 base, Vec3 tip, float radius, int sides, const Paint& paint, Caps caps = Caps::None);
    void Sphere(const SphereShape& shape, const Paint& paint);
    /// A geodesic sphere: 20 triangles, four times as many for each subdivision.
    void Icosphere(Vec3 centre, float radius, int subdivisions, const Paint& paint);
    void Capsule(const CapsuleShape& shape, const Paint& paint);
    void Wedge(const WedgeShape& shape, const Paint& paint);
    void Ring(const RingShape& shape, const Paint& paint);
    void Spot(const SpotShape& shape, const Color& color);
    /// A dark flattened cone with a white glint above and to the left of its centre.
    void Eye(const SpotShape& shape, const Color& color);
    void Disc(const DiscShape& shape);
    /// A convex planar polygon, turned so that its front faces `outwards`.
    void Polygon(std::span<const Vec3> points, std::span<const Color> colors, Vec3 outwards);

    /// The nearest surface added so far along a ray, in the current frame.
    std::optional<SurfaceHit> Cast(const Ray& ray) const;

    /// Mixes colours towards `shade`, from nothing at the top of the model to `amount` at its bottom.
    void DarkenDownwards(float amount, Color shade = Color::FromRgb(0x2A1848));

    size_t TriangleCount() const { return data_.TriangleCount(); }
    const MeshData& Data() const { return data_; }
    MeshData Take() { return std::move(data_); }

private:
    struct Face {
        std::vector<Vec3> points;
        std::vector<Color> colors;
    };

    /// Adds a convex primitive's faces in the current frame, each turned away from `inside` (the points' centre
    /// when not given).
    void Commit(std::vector<Face>& faces, std::optional<Vec3> inside = std::nullopt);
    void AddFace(const Face& face, Vec3 inside);
    Vec3 ToModel(Vec3 point) const;
    void Rings(std::vector<Face>& faces, const std::vector<std::vector<Vec3>>& rings, const std::vector<float>& ts,
               const Paint& paint, const FacePaint& facePaint) const;

    MeshData data_;
    std::vector<Mat4> stack_;
    int joint_ = 0;
};

/// Mixes colours towards `shade`, from nothing at the top of the mesh to `amount` at its bottom; alpha stays.
void DarkenDownwards(MeshData& mesh, float amount, Color shade = Color::FromRgb(0x2A1848));

/// A translation, a turn about z, then x, then y, and a scale, as transforms compose everywhere in the engine.
Mat4 ComposeTransform(Vec3 position, Vec3 rotation, Vec3 scale);

}  // namespace Tarvex::Engine
