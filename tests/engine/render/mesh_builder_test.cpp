/*
 * Builds shapes with MeshBuilder and checks the triangles that come out, without drawing anything.
 * A table of convex primitives goes through one shared check of winding, normals and exact
 * triangle counts, while the ring, whose inside is not a single point, has its own. The other
 * tests cover nested transforms, painting, ray casts for placing eyes, flat discs and refused
 * input. A builder keeps adding to one mesh, so the tests use fresh builders where counts or
 * colours must not mix.
 */
#include <gmock/gmock.h>

#include <functional>

#include "engine/render/mesh_builder.h"

namespace Tarvex::Engine {
namespace {

// One row of the primitive table. The triangle count is exact, written as a sum of the shape's
// pieces, and the name labels each failure.
struct PrimitiveCase {
    const char* name;
    std::function<void(MeshBuilder&)> build;
    size_t triangles;
    /// A point inside the shape, in model space.
    Vec3 inside;
};

/// Every triangle's corners turn the way its normal says, and the normal points away from the inside.
void ExpectOutwardFaces(const MeshData& mesh, Vec3 inside, const char* name) {
    // An empty mesh would skip the loop and pass, so it has to fail here.
    ASSERT_GT(mesh.TriangleCount(), 0u) << name;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        // The cross product follows the order of the corners, so swapping two of them reverses it.
        // A dot product above 0.99 allows about 8 degrees between this direction and the normal
        // stored at the first corner.
        const Vec3 turn = Normalized(glm::cross(b.position - a.position, c.position - a.position));
        const Vec3 centre = (a.position + b.position + c.position) / 3.f;
        EXPECT_GT(glm::dot(turn, a.normal), 0.99f) << name << " triangle " << i / 3;
        // This holds for convex shapes, where a single inner point lies behind all faces. A shape
        // with a hole or a hollow needs another test.
        EXPECT_GT(glm::dot(a.normal, centre - inside), 0.f) << name << " triangle " << i / 3 << " faces inwards";
    }
}

TEST(MeshBuilder, EveryPrimitiveFacesOutwardsWithTheExpectedTriangles) {
    const Paint paint(Color::FromRgb(0x7A4630), Color::FromRgb(0xA86A3E));
    const std::vector<PrimitiveCase> cases{
        {"box", [&](MeshBuilder& m) { m.Box({.centre = {1, 2, 3}, .size = {1, 2, 0.5f}}, paint); }, 12, {1, 2, 3}},
        {"tapered open box",
         [&](MeshBuilder& m) { m.Box({.size = {1, 1, 1}, .top = {0.5f, 0.8f}, .caps = Caps::End}, paint); },
         10,
         {0, 0, 0}},
        {"bevelled box",
         [&](MeshBuilder& m) { m.Box({.size = {2, 1, 1}, .bevel = 0.1f}, paint); },
         6 * 2 + 12 * 2 + 8,
         {0, 0, 0}},
        {"prism with caps",
         [&](MeshBuilder& m) {
             // Seven sides of two triangles, and two seven-cornered caps of five triangles each:
             // 14 + 10 = 24.
             m.Prism({.from = {0, 0, 0},
                      .to = {0.3f, 1, 0.2f},
                      .fromRadius = 0.4f,
                      .toRadius = 0.2f,
                      .sides = 7,
                      .caps = Caps::Both},
                     paint);
         },
         7 * 2 + 2 * 5,
         {0.15f, 0.5f, 0.1f}},
        {"cone",
         [&](MeshBuilder& m) { m.Cone({0, 0, 0}, {0, 0, 1}, 0.3f, 5, paint, Caps::Start); },
         5 + 3,
         {0, 0, 0.3f}},
        {"sphere",
         [&](MeshBuilder& m) {
             // The rings at the two poles have 8 triangles each, and the three between them 8
             // quads each: 16 + 48 = 64.
             m.Sphere({.centre = {0, 1, 0}, .radii = {0.5f, 0.4f, 0.3f}, .sides = 8, .rings = 5}, paint);
         },
         8 * 2 + 8 * 3 * 2,
         {0, 1, 0}},
        {"half sphere",
         [&](MeshBuilder& m) { m.Sphere({.sides = 6, .rings = 2, .upperHalf = true}, paint); },
         6 + 6 * 2,
         {0, 0.1f, 0}},
        {"icosphere", [&](MeshBuilder& m) { m.Icosphere({0, 0, 0}, 1, 1, paint); }, 80, {0, 0, 0}},
        {"capsule",
         [&](MeshBuilder& m) {
             // From one end to the other: a tip of 6 triangles, a ring of 6 quads, the tube of 6
             // quads, another ring and another tip, 48 in all.
             m.Capsule({.from = {0, 0, 0}, .to = {1, 1, 0}, .radius = 0.3f, .sides = 6, .rings = 2}, paint);
         },
         6 + 6 * 2 + 6 * 2 + 6 * 2 + 6,
         {0.5f, 0.5f, 0}},
        {"wedge", [&](MeshBuilder& m) { m.Wedge({.size = {1, 1, 2}}, paint); }, 8, {0, -0.2f, -0.2f}},
        {"spot",
         [&](MeshBuilder& m) { m.Spot({.centre = {0, 0, 0}, .normal = {0, 0, -1}, .radius = 0.2f}, Color::Black()); },
         6,
         {0, 0, 0.01f}},
    };
    for (const PrimitiveCase& c : cases) {
        MeshBuilder builder;
        c.build(builder);
        EXPECT_EQ(builder.TriangleCount(), c.triangles) << c.name;
        ExpectOutwardFaces(builder.Data(), c.inside, c.name);
    }
}

TEST(MeshBuilder, RingFacesPointAwayFromTheTubeNotTheRingsCentre) {
    MeshBuilder builder;
    builder.Ring({.radius = 1, .thickness = 0.2f, .segments = 12, .sides = 6}, Color::White());
    const MeshData& mesh = builder.Data();
    EXPECT_EQ(mesh.TriangleCount(), 12u * 6 * 2);
    for (const Vertex& vertex : mesh.vertices) {
        // The tube runs along a circle of radius 1 in the xz plane. Flattening a vertex and
        // normalizing it gives the nearest point of that circle. Vertices on the inner side have
        // normals towards the ring's centre, so measuring from the centre would reject them.
        const Vec3 tubeCentre = Normalized(Vec3(vertex.position.x, 0, vertex.position.z));
        EXPECT_GT(glm::dot(vertex.normal, vertex.position - tubeCentre), 0.f);
    }
}

TEST(MeshBuilder, TransformsNestAndMirroringKeepsFacesOutwards) {
    MeshBuilder builder;
    builder.Push({2, 0, 0}, {0, 90, 0});
    // A scale with one negative axis reverses the winding of the triangles. The builder has to
    // make up for that, or the face check below fails.
    builder.Push({0, 0, 1}, {}, {-1, 1, 1});
    builder.Box({.size = Vec3(0.5f)}, Color::White());
    builder.Pop();
    builder.Pop();
    EXPECT_THROW(builder.Pop(), std::logic_error);
    // Local +z turned 90 degrees about y points along +x.
    const Bounds bounds = builder.Data().ComputeBounds();
    // The box's centre goes from the origin to (0, 0, 1) by the inner transform, to (1, 0, 0) by
    // the outer turn and to (3, 0, 0) by the outer offset.
    EXPECT_NEAR(bounds.Centre().x, 3, 1e-5f);
    EXPECT_NEAR(bounds.Centre().z, 0, 1e-5f);
    ExpectOutwardFaces(builder.Data(), {3, 0, 0}, "mirrored box");
}

TEST(MeshBuilder, PaintsGradientsJointsAndDarkensDownwards) {
    MeshBuilder builder;
    builder.SetJoint(3);
    builder.Box({.size = {1, 2, 1}}, Paint(Color::Black(), Color::White()));
    for (const Vertex& vertex : builder.Data().vertices) {
        EXPECT_EQ(vertex.joint, 3);
        // The box reaches from y = -1 to 1, with the first colour of the paint at its bottom and
        // the second at its top.
        EXPECT_NEAR(UnpackColor(vertex.color).r, vertex.position.y > 0 ? 1.f : 0.f, 1e-3f);
    }

    MeshBuilder plain;
    plain.Box({.size = {1, 2, 1}}, Color::White());
    plain.DarkenDownwards(0.5f, Color::Black());
    for (const Vertex& vertex : plain.Data().vertices) {
        // The bottom ends halfway to black and the top keeps its white. The tolerance leaves room
        // for the rounding of a packed colour.
        EXPECT_NEAR(UnpackColor(vertex.color).g, vertex.position.y > 0 ? 1.f : 0.5f, 3e-3f);
        EXPECT_EQ(UnpackColor(vertex.color).a, 1.f);
    }
}

TEST(MeshBuilder, CastFindsTheNearestSurfaceForEyes) {
    MeshBuilder builder;
    builder.Sphere({.centre = {0, 1, 0}, .radii = Vec3(0.5f), .sides = 12, .rings = 8}, Color::White());
    const auto hit = builder.Cast({{0.1f, 1.05f, -5}, kForward});
    ASSERT_TRUE(hit);
    // On a true sphere the ray meets z = -sqrt(0.25 - 0.01 - 0.0025), about -0.487. The flat
    // facets lie slightly off that, and the far side would give a positive z.
    EXPECT_NEAR(hit->point.z, -0.49f, 0.02f);
    EXPECT_LT(hit->normal.z, -0.9f) << "the normal faces the ray";
    EXPECT_FALSE(builder.Cast({{3, 1, -5}, kForward}));

    const size_t before = builder.TriangleCount();
    builder.Eye({.centre = hit->point, .normal = hit->normal, .radius = 0.08f, .ellipse = {0.8f, 1.15f}},
                Color::Black());
    EXPECT_EQ(builder.TriangleCount(), before + 6 + 4) << "the eye and its glint";
}

TEST(MeshBuilder, DiscsBlendFromCentreToRimAndFaceUp) {
    MeshBuilder builder;
    builder.Disc(
        {.radii = {1, 0.5f}, .inner = Color::FromRgb(0x241F4A).WithAlpha(0.38f), .solid = 0.6f, .segments = 16});
    // Each segment has one triangle in the solid middle and two in the fading band around it: 16 *
    // 3 = 48.
    EXPECT_EQ(builder.TriangleCount(), 16u * 3);
    for (const Vertex& vertex : builder.Data().vertices) {
        EXPECT_GT(vertex.normal.y, 0.99f);
        // Doubling z turns the 1 by 0.5 ellipse into a unit circle, so the rim has a reach of 1
        // and the solid part ends at 0.6.
        const float reach = glm::length(Vec2(vertex.position.x, vertex.position.z * 2));
        EXPECT_NEAR(UnpackColor(vertex.color).a, reach > 0.99f ? 0.f : 0.38f, 3e-3f);
    }
}

TEST(MeshBuilder, RefusesShapesThatCannotBeMade) {
    MeshBuilder builder;
    EXPECT_THROW(builder.Prism({.sides = 2}, Color::White()), std::invalid_argument);
    EXPECT_THROW(builder.Prism({.from = Vec3(1), .to = Vec3(1)}, Color::White()), std::invalid_argument);
    EXPECT_THROW(builder.Sphere({.rings = 1}, Color::White()), std::invalid_argument);
    // Each level splits a triangle into four, so level 1 gives 80 and level 9 would give over five
    // million.
    EXPECT_THROW(builder.Icosphere({}, 1, 9, Color::White()), std::invalid_argument);
    // A refused shape leaves nothing behind in the mesh.
    EXPECT_EQ(builder.TriangleCount(), 0u);
}

}  // namespace
}  // namespace Tarvex::Engine
