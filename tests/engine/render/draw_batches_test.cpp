#include <gmock/gmock.h>

#include "engine/render/mesh_builder.h"
#include "engine/render/render_error.h"
#include "gpu_fixture.h"

namespace Tarvex::Engine {
namespace {

Mat4 At(Vec3 position, Vec3 scale = Vec3(1)) { return ComposeTransform(position, {}, scale); }

/// A square of `size` in the xy plane, facing the test camera.
MeshData SquareData(Color color, Vec3 centre = Vec3(0), float size = 1) {
    MeshBuilder builder;
    const float h = size / 2;
    const std::array<Vec3, 4> corners{centre + Vec3(-h, -h, 0), centre + Vec3(h, -h, 0), centre + Vec3(h, h, 0),
                                      centre + Vec3(-h, h, 0)};
    const std::array<Color, 4> colors{color, color, color, color};
    builder.Polygon(corners, colors, {0, 0, -1});
    return builder.Take();
}

/// Two boxes, the second on joint 1.
std::unique_ptr<Mesh> Figure() {
    MeshBuilder builder;
    builder.Box({.size = Vec3(0.3f)}, Color::White());
    builder.SetJoint(1);
    builder.Box({.centre = {0, 0.4f, 0}, .size = Vec3(0.2f)}, Color::FromRgb(0xFF8000));
    return std::make_unique<Mesh>(builder.Take());
}

bool SamePixels(const Image& a, const Image& b) { return a.Size() == b.Size() && a.pixels == b.pixels; }

class Batching : public GpuTest {
protected:
    /// Draws the list as one, and its items one call each (in the order given), and returns both pictures.
    std::pair<Image, Image> Together(const DrawList& list, const std::vector<const DrawList*>& alone) {
        renderer().BeginFrame();
        renderer().Render(list, FrontCamera(), target.get());
        stats = renderer().Stats();
        const Image together = target->Capture();
        CameraView camera = FrontCamera();
        renderer().Render(DrawList(), camera, target.get());
        camera.clear = ClearMode::Nothing;
        for (const DrawList* one : alone) renderer().Render(*one, camera, target.get());
        return {together, target->Capture()};
    }

    FrameStats stats;
};

TEST_F(Batching, JointedModelsOfOneMeshDrawInOneCallEachInItsOwnPose) {
    const auto figure = Figure();
    const auto lit = shaders().MakeLit();
    DrawList list;
    std::vector<DrawList> alone(5);
    for (int i = 0; i < 5; ++i) {
        // Each lifts its head by its own amount; more matrices than the mesh needs are harmless.
        const std::array joints{Mat4(1), At({0.1f * float(i - 2), 0.05f * float(i), 0}), At({5, 5, 5})};
        const Mat4 place = At({0.6f * float(i - 2), 0, float(i) * 0.2f});
        list.Add(*figure, *lit, place, joints);
        alone[static_cast<size_t>(i)].Add(*figure, *lit, place, joints);
    }
    const auto [together, separately] = Together(list, {&alone[0], &alone[1], &alone[2], &alone[3], &alone[4]});
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.triangles, 5 * 24);
    EXPECT_TRUE(SamePixels(together, separately));

    // A mesh with joints drawn without them stands at rest beside posed ones, in the same call.
    DrawList mixed;
    mixed.Add(*figure, *lit, At({-0.5f, 0, 0}));
    mixed.Add(*figure, *lit, At({0.5f, 0, 0}), std::array{Mat4(1), At({0, 0.5f, 0})});
    DrawList rest, posed;
    rest.Add(*figure, *lit, At({-0.5f, 0, 0}));
    posed.Add(*figure, *lit, At({0.5f, 0, 0}), std::array{Mat4(1), At({0, 0.5f, 0})});
    // The one at rest drawn alone after the posed one: the rest pose stays in place between draws.
    const auto [both, each] = Together(mixed, {&posed, &rest});
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_TRUE(SamePixels(both, each));
}

TEST_F(Batching, MaterialsThatDrawAlikeShareACallAndAnyDifferenceSplitsThem) {
    const auto box = std::make_unique<Mesh>(SquareData(Color::White(), Vec3(0), 0.3f));
    const auto shared = shaders().MakeLit();
    const Material copy = *shared;
    Material flashed = *shared;
    flashed.Set("flash", Color::White().WithAlpha(0.5f));
    Material unculled = *shared;
    unculled.cullBackFaces = false;
    EXPECT_TRUE(copy.DrawsLike(*shared));
    EXPECT_FALSE(flashed.DrawsLike(*shared));
    EXPECT_FALSE(unculled.DrawsLike(*shared));

    DrawList list;
    list.Add(*box, *shared, At({-0.6f, 0, 0}));
    list.Add(*box, copy, At({0, 0, 0}));
    list.Add(*box, flashed, At({0.6f, 0, 0}));
    list.Add(*box, unculled, At({0, 0.6f, 0}));
    renderer().BeginFrame();
    renderer().Render(list, FrontCamera(), target.get());
    EXPECT_EQ(renderer().Stats().drawCalls, 3);
}

// Blended items in back-to-front order: [far A, middle B, near A]. The near A may join the far one only when B
// cannot touch its pixels.
TEST_F(Batching, BlendedItemsJoinAnEarlierCallOnlyPastItemsThatCannotTouchTheirPixels) {
    const auto glass = shaders().MakeTransparent();
    const auto other = shaders().MakeTransparent();
    other->Set("color", Color::FromRgb(0x80FF80));
    const auto a = std::make_unique<Mesh>(SquareData(Color::FromRgb(0xFF0000).WithAlpha(0.5f), Vec3(0), 0.5f));
    const auto b = std::make_unique<Mesh>(SquareData(Color::FromRgb(0x0000FF).WithAlpha(0.5f), Vec3(0), 0.5f));
    struct Case {
        const char* name;
        Vec3 middle;
        int calls;
    };
    const Case cases[] = {
        {"the middle item lies over both", {-0.4f, 0, 0.5f}, 3},
        {"the middle item lies apart", {1.2f, 0.9f, 0.5f}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 far{-0.6f, 0, 1}, near{-0.2f, 0, 0};
        DrawList list, first, second, third;
        list.Add(*a, *glass, At(near));
        list.Add(*b, *other, At(c.middle));
        list.Add(*a, *glass, At(far));
        first.Add(*a, *glass, At(far));
        second.Add(*b, *other, At(c.middle));
        third.Add(*a, *glass, At(near));
        const auto [together, separately] = Together(list, {&first, &second, &third});
        EXPECT_EQ(stats.drawCalls, c.calls);
        EXPECT_TRUE(SamePixels(together, separately));
    }
}

TEST_F(Batching, TheListsOwnTrianglesOfAlikeMaterialsMergeIntoOneCall) {
    // Three emitters, each with its own copy of one material; the middle one of another sprite sits apart.
    const auto base = shaders().MakeTransparent();
    base->cullBackFaces = false;
    const Material one = *base, two = *base;
    Material tinted = *base;
    tinted.Set("color", Color::FromRgb(0x00FF00));
    DrawList list, first, second, third, fourth;
    const auto puff = [](Vec3 at, Color color) {
        MeshData data = SquareData(color.WithAlpha(0.6f), at, 0.3f);
        data.Append(SquareData(color.WithAlpha(0.3f), at + Vec3(0.1f, 0.1f, -0.01f), 0.3f));
        return data;
    };
    const MeshData p1 = puff({-0.5f, 0, 1}, Color::FromRgb(0xFF0000)), p2 = puff({1.1f, 0.8f, 0.8f}, Color::White()),
                   p3 = puff({-0.4f, 0.1f, 0.5f}, Color::FromRgb(0x0000FF)),
                   p4 = puff({0.5f, -0.5f, 0}, Color::White());
    list.AddGeometry(p4, one);
    list.AddGeometry(p2, tinted);
    list.AddGeometry(p3, two);
    list.AddGeometry(p1, one);
    first.AddGeometry(p1, one);
    second.AddGeometry(p2, tinted);
    third.AddGeometry(p3, two);
    fourth.AddGeometry(p4, one);
    const auto [together, separately] = Together(list, {&first, &second, &third, &fourth});
    EXPECT_EQ(stats.drawCalls, 2);
    EXPECT_EQ(stats.items, 4);
    EXPECT_TRUE(SamePixels(together, separately));

    // Broken triangles are refused when they are added, and the list keeps what it had.
    MeshData broken = p1;
    broken.indices.push_back(99);
    EXPECT_THROW(list.AddGeometry(broken, one), RenderError);
    broken.indices.resize(broken.indices.size() - 2);
    EXPECT_THROW(list.AddGeometry(broken, one), RenderError);
    EXPECT_EQ(list.Items().size(), 4u);
    EXPECT_EQ(list.Vertices().size(), 4 * p1.vertices.size());
}

}  // namespace
}  // namespace Tarvex::Engine
