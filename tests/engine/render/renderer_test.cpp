/*
 * Renders small scenes and compares captured pixels and the renderer's counters with expected
 * values, so a change in culling, batching, blending or sampling shows as a wrong colour or count.
 * Most tests build a mesh with a helper, put it with a material and a transform into a DrawList,
 * render the list through a camera into the fixture's target and read pixels back with Capture. A
 * list refers to materials rather than copying them, so they must live until Render has run. The
 * remaining tests cover shader text, atlas lookup, refused input, error messages and PNG files.
 */
#include <gmock/gmock.h>

#include "engine/core/files.h"
#include "engine/render/atlas.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/render_error.h"
#include "gpu_fixture.h"

namespace Tarvex::Engine {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// One size serves all three axes, so the default is a unit cube. Each box adds 12 triangles, the
// figure that the counter checks below multiply.
std::unique_ptr<Mesh> BoxMesh(Color color = Color::White(), float size = 1) {
    MeshBuilder builder;
    builder.Box({.size = Vec3(size)}, color);
    return std::make_unique<Mesh>(builder.Take());
}

/// A unit square in the xy plane whose front faces -z, towards the test camera.
std::unique_ptr<Mesh> Square(Color color, Vec3 outwards = {0, 0, -1}) {
    MeshBuilder builder;
    // The corners keep one order whichever way the square faces. The front side follows from
    // outwards, so passing {0, 0, 1} turns the same four points into a square that the test camera
    // sees from behind.
    const std::array<Vec3, 4> corners{Vec3(-0.5f, -0.5f, 0), Vec3(0.5f, -0.5f, 0), Vec3(0.5f, 0.5f, 0),
                                      Vec3(-0.5f, 0.5f, 0)};
    const std::array<Color, 4> colors{color, color, color, color};
    builder.Polygon(corners, colors, outwards);
    return std::make_unique<Mesh>(builder.Take());
}

Mat4 At(Vec3 position, Vec3 scale = Vec3(1)) { return ComposeTransform(position, {}, scale); }

// An unweighted sum: 0 for black, 3 for white, alpha ignored. A threshold of 0.5 is therefore a
// sixth of full white.
float Brightness(Color c) { return c.r + c.g + c.b; }

using Drawing = GpuTest;

// Ties the enum's values to the GLSL text by string search alone, so it needs no display.
TEST(VertexInputs, TheDeclarationPlacesEachInputAtItsLocation) {
    const std::pair<std::string_view, VertexInput> inputs[] = {
        {"a_position", VertexInput::Position},   {"a_normal", VertexInput::Normal},
        {"a_color", VertexInput::Color},         {"a_uv", VertexInput::Uv},
        {"a_joint", VertexInput::Joint},         {"i_model0", VertexInput::Model},
        {"i_jointSlot", VertexInput::JointSlot},
    };
    for (const auto& [name, input] : inputs) {
        SCOPED_TRACE(name);
        // The closing parenthesis belongs to the search text, so location 1 cannot match inside
        // location 10.
        const std::string line = fmt::format("layout(location = {}) in ", static_cast<uint32_t>(input));
        const size_t at = kVertexInputDeclaration.find(line);
        // Must stop the test here: substr with npos as its start would throw std::out_of_range.
        ASSERT_NE(at, std::string_view::npos);
        const size_t end = kVertexInputDeclaration.find(';', at);
        // Compares only the end of the declaration, so the type in front of the name is not
        // checked.
        EXPECT_TRUE(kVertexInputDeclaration.substr(at, end - at).ends_with(name));
    }
    // The instance's model matrix takes four locations from Model on.
    for (uint32_t column = 0; column < 4; ++column) {
        // If Model is n, the text has to hold i_model0 at n, i_model1 at n + 1, and so on to
        // i_model3 at n + 3, each a vec4.
        EXPECT_THAT(kVertexInputDeclaration,
                    HasSubstr(fmt::format("layout(location = {}) in vec4 i_model{};",
                                          static_cast<uint32_t>(VertexInput::Model) + column, column)));
    }
}

TEST_F(Drawing, LitBoxFacesTheSunAndCullsBackFaces) {
    const auto box = BoxMesh();
    const auto lit = shaders().MakeLit();
    DrawList list;
    list.Add(*box, *lit, ComposeTransform({}, {30, -40, 0}, Vec3(1.6f)));
    renderer().Render(list, FrontCamera(), target.get());
    const Image image = target->Capture();

    EXPECT_EQ(image.At(1, 1), Color::Black()) << "the clear colour around";
    // Turned so that the left face leans towards the sun at the upper left and the top shows.
    const Color left = image.At(26, 34), top = image.At(32, 20);
    EXPECT_GT(Brightness(left), 0.5f);
    EXPECT_NE(left, top) << "flat faces differ";
    EXPECT_EQ(renderer().Stats().drawCalls, 1);
    // Counts what is submitted: six faces of two triangles. At most three faces of a box can face
    // the camera, so culling back faces does not lower this number.
    EXPECT_EQ(renderer().Stats().triangles, 12);

    // A face seen from behind is culled; mirroring keeps the front face in front.
    const auto front = Square(Color::White()), back = Square(Color::White(), {0, 0, 1});
    // The same material and camera serve all three cases, so only facing decides. Scaling x by -1
    // reverses the winding on screen; unless the renderer allows for that, the third square would
    // be culled like the second.
    for (const auto& [mesh, transform, visible] :
         {std::tuple{front.get(), At({}), true}, std::tuple{back.get(), At({}), false},
          std::tuple{front.get(), At({}, {-1, 1, 1}), true}}) {
        DrawList one;
        one.Add(*mesh, *lit, transform);
        renderer().Render(one, FrontCamera(), target.get());
        EXPECT_EQ(target->Capture().At(32, 32) != Color::Black(), visible);
    }
}

TEST_F(Drawing, GreyscaleSilhouetteAndFlashVariants) {
    const auto box = BoxMesh(Color::FromRgb(0xD04213));
    // Returns the centre pixel of a fresh render, so results differ by material alone. A temporary
    // material passed in lives until the end of the calling expression, which is after the Render
    // inside.
    const auto draw = [&](const Material& material) {
        DrawList list;
        list.Add(*box, material, At({}));
        renderer().Render(list, FrontCamera(), target.get());
        return target->Capture().At(32, 32);
    };
    const Color lit = draw(*shaders().MakeLit());
    // The box is about 0.82 red and 0.07 blue, so a gap of 0.2 survives a good deal of shading
    // while still proving that the hue is kept.
    EXPECT_GT(lit.r, lit.b + 0.2f);
    const Color grey = draw(*shaders().MakeGreyscale());
    EXPECT_NEAR(grey.r, grey.g, 0.01f);
    EXPECT_NEAR(grey.g, grey.b, 0.01f);
    // An exact match, where the greyscale checks allow a tolerance: shading must leave no trace in
    // a silhouette.
    EXPECT_EQ(draw(*shaders().MakeSilhouette(Color::FromRgb(0x04B5FE))), Color::FromRgb(0x04B5FE));

    auto flashing = shaders().MakeLit();
    flashing->Set("flash", Vec4(1, 1, 1, 1));
    EXPECT_EQ(draw(*flashing), Color::White());
    auto shining = shaders().MakeShine();
    shining->Set("shine", Vec4(0.5f, 0.2f, 1, 0));
    EXPECT_GT(Brightness(draw(*shining)), Brightness(lit) + 0.3f) << "the band crosses the middle";
}

TEST_F(Drawing, StaticItemsOfOneMeshAndMaterialBatch) {
    const auto box = BoxMesh(Color::White(), 0.2f);
    const auto a = shaders().MakeLit(), b = shaders().MakeLit();
    // Gives the two materials different values, so their items cannot share a draw call.
    b->Set("color", Color::FromRgb(0xFFE080));
    DrawList list;
    // i % 8 is the column and i / 8 the row, which makes 8 columns by 5 rows. Item 13 stands at x
    // = (5 - 4) * 0.3 = 0.3, y = (1 - 2) * 0.3 = -0.3, z = 1.3. Materials alternate, so two draw
    // calls are possible only if items that are not neighbours in the list are gathered.
    for (int i = 0; i < 40; ++i)
        list.Add(*box, i % 2 ? *a : *b, At({(i % 8 - 4) * 0.3f, (i / 8 - 2) * 0.3f, i * 0.1f}));
    list.Add(*box, *a, At({0, 0, -20}));  // behind the camera
    renderer().Render(list, FrontCamera(), target.get());
    EXPECT_EQ(renderer().Stats().drawCalls, 2) << "one a material";
    EXPECT_EQ(renderer().Stats().triangles, 40 * 12);
    // Of the 41 items added, the one behind the camera is counted here and left out of both the
    // items and the triangles.
    EXPECT_EQ(renderer().Stats().culled, 1);
    EXPECT_EQ(renderer().Stats().items, 40);

    // Models that move in parts batch too, each instance with its own joints.
    MeshBuilder builder;
    builder.Box({.size = Vec3(0.3f)}, Color::White());
    // Applies to shapes added from here on: the first box stays on joint 0 and the second goes to
    // joint 1, hence the joint count of 2.
    builder.SetJoint(1);
    builder.Box({.centre = {0, 0.5f, 0}, .size = Vec3(0.3f)}, Color::White());
    const Mesh figure(builder.Take());
    EXPECT_EQ(figure.JointCount(), 2);
    // The count of 1 expected below must not include the two draw calls of the first list.
    renderer().BeginFrame();
    DrawList units;
    const std::array joints{Mat4(1), At({0.5f, 0, 0})};
    // Places figures at x = -1, 0 and 1, each with its own pair of joint matrices. With two boxes
    // a figure, that is 24 triangles each.
    for (int i = 0; i < 3; ++i) units.Add(figure, *a, At({i - 1.f, 0, 0}), joints);
    renderer().Render(units, FrontCamera(), target.get());
    EXPECT_EQ(renderer().Stats().drawCalls, 1);
    EXPECT_EQ(renderer().Stats().triangles, 3 * 24);
}

TEST_F(Drawing, JointsMoveTheirParts) {
    MeshBuilder builder;
    // Set before the only box, so joint 0 moves nothing, yet the mesh still needs a matrix for it
    // because matrices are found by joint number.
    builder.SetJoint(1);
    builder.Box({.size = Vec3(0.4f)}, Color::White());
    const Mesh part(builder.Take());
    const auto lit = shaders().MakeLit();
    DrawList list;
    // More matrices than the mesh has joints is harmless: a rig may have joints that a model leaves empty.
    list.Add(part, *lit, At({}), std::array{Mat4(1), At({1, 0, 0}), Mat4(1), Mat4(1)});
    renderer().Render(list, FrontCamera(), target.get());
    const Image image = target->Capture();
    EXPECT_EQ(image.At(32, 32), Color::Black());
    // 17 pixels stand for one unit at this depth. The box reaches 0.2 units, some 3 pixels, to
    // each side of its centre, so once moved it leaves the middle pixel clear.
    EXPECT_NE(image.At(32 + 17, 32), Color::Black()) << "moved one unit to the right";

    // Add itself checks the count, so the mistake surfaces where the list is built and not later
    // in Render.
    EXPECT_THROW(list.Add(part, *lit, At({}), std::array{Mat4(1)}), std::invalid_argument) << "joint 1 has no matrix";
}

TEST_F(Drawing, TransparentItemsBlendBackToFrontAndTheOverlayKeepsItsOrder) {
    const auto red = Square(Color::FromRgb(0xFF0000).WithAlpha(0.5f));
    const auto blue = Square(Color::FromRgb(0x0000FF).WithAlpha(0.5f));
    const auto glass = shaders().MakeTransparent();
    DrawList list;
    list.Add(*red, *glass, At({0, 0, -1}));  // nearer, listed first
    list.Add(*blue, *glass, At({0, 0, 0}));
    renderer().Render(list, FrontCamera(), target.get());
    const Color seen = target->Capture().At(32, 32);
    // Blue is drawn first over black and gives b = 0.5; red then adds r = 0.5 and halves the blue
    // to 0.25. Drawing in list order would swap the two values.
    EXPECT_NEAR(seen.r, 0.5f, 0.02f);
    EXPECT_NEAR(seen.b, 0.25f, 0.02f);

    CameraView overlayCamera;
    overlayCamera.projection = Projection::Orthographic;
    overlayCamera.orthographicSize = 1;
    overlayCamera.clearColor = Color::Black();
    const auto overlay = shaders().MakeUnlit();
    DrawList ordered;
    // Red is added first but has order 2, and both squares share one depth. Drawing in list order
    // would leave blue on top.
    ordered.Add(*red, *overlay, At({0, 0, 1}), 2);
    ordered.Add(*blue, *overlay, At({0, 0, 1}), 1);
    renderer().Render(ordered, overlayCamera, target.get());
    const Color top = target->Capture().At(32, 32);
    EXPECT_GT(top.r, top.b) << "the higher order is drawn last";
}

TEST_F(Drawing, InterfaceCameraStacksOverTheWorldWithClipping) {
    const auto box = BoxMesh();
    const auto lit = shaders().MakeLit();
    DrawList world;
    world.Add(*box, *lit, At({}));
    renderer().Render(world, FrontCamera(), target.get());

    CameraView interface;
    interface.projection = Projection::Orthographic;
    // This is half the visible height. Centred on (32, 32) it shows 0 to 64, so one unit is one
    // pixel and clip, panel and probes can share numbers.
    interface.orthographicSize = 32;
    interface.position = {32, 32, -10};
    // Keeps the colours of the world and clears depth alone. Clearing colour as well would fail
    // the last check of this test.
    interface.clear = ClearMode::DepthOnly;
    const auto panel = Square(Color::FromRgb(0x332A5C));
    const auto unlit = shaders().MakeUnlit();
    DrawList ui;
    // The panel spans x from 8 - 20 = -12 to 8 + 20 = 28 and the clip ends at 16. Pixel 10 is thus
    // inside both, while pixel 20 lies on the panel but beyond the clip.
    ui.SetClip(ClipRect{0, 0, 16, 64});
    ui.Add(*panel, *unlit, At({8, 32, 0}, {40, 40, 1}));
    renderer().Render(ui, interface, target.get());

    const Image image = target->Capture();
    EXPECT_EQ(image.At(10, 32), Color::FromRgb(0x332A5C)) << "the panel, inside its clip";
    EXPECT_EQ(image.At(20, 32), Color::Black()) << "clipped";
    EXPECT_GT(Brightness(image.At(32, 32)), 0.5f) << "the world stays";
}

TEST_F(Drawing, MaterialsAreSharedUntilWrittenAndTexturesSample) {
    auto shared = shaders().MakeLit("team");
    MaterialSlot one(shared), two(shared);
    EXPECT_EQ(one.Current(), two.Current());
    // The first Instance() gives this slot its own copy, so the write reaches neither the shared
    // material nor slot two.
    one.Instance().Set("color", Color::FromRgb(0xFF0000));
    EXPECT_NE(one.Current(), two.Current());
    EXPECT_EQ(shared->GetColor("color"), Color::White());
    EXPECT_EQ(&one.Instance(), one.Current()) << "copied once";
    // Assigning a shared material drops the slot's own copy, and the red written to it.
    one.SetShared(shaders().MakeGreyscale());
    EXPECT_FALSE(one.IsInstanced());

    Image checker(2, 1);
    checker.Set(0, 0, Color::FromRgb(0x00FF00));
    checker.Set(1, 0, Color::FromRgb(0xFF00FF));
    // Pixels 28 and 36 lie close to the seam between the two texels, where smoothing would mix
    // green and magenta. Without it the exact comparisons hold.
    auto texture = std::make_shared<Texture>(checker, TextureSettings{.smooth = false});
    MeshData quad;
    // Maps positions from -1..1 to texture coordinates 0..1: the corner (-1, 1) gets (0, 1). The
    // white vertex colour leaves the texture untinted.
    for (const auto [x, y] : {std::pair(-1.f, -1.f), std::pair(1.f, -1.f), std::pair(1.f, 1.f), std::pair(-1.f, 1.f)}) {
        quad.vertices.push_back({{x, y, 0}, {0, 0, -1}, 0xFFFFFFFF, {x * 0.5f + 0.5f, y * 0.5f + 0.5f}, 0});
    }
    quad.indices = {0, 1, 2, 0, 2, 3};
    const Mesh mesh(quad);
    auto material = shaders().MakeUnlit(texture);
    DrawList list;
    list.Add(mesh, *material, At({}));
    renderer().Render(list, FrontCamera(), target.get());
    const Image image = target->Capture();
    EXPECT_EQ(image.At(28, 32), Color::FromRgb(0x00FF00));
    EXPECT_EQ(image.At(36, 32), Color::FromRgb(0xFF00FF));

    // The list is not rebuilt: it reads the material when rendered, so the new shader and colour
    // apply to the item already in it.
    material->SetShader(shaders().Silhouette());
    material->Set("color", Color::FromRgb(0x1FB5A8));
    renderer().Render(list, FrontCamera(), target.get());
    EXPECT_EQ(target->Capture().At(36, 32), Color::FromRgb(0x1FB5A8)) << "swapped shader";
}

TEST_F(Drawing, AtlasImagesSampleFromOneTexture) {
    const Atlas atlas(
        PackAtlas({{"gem", Image(8, 8, Color::FromRgb(0xFF6FB5))}, {"coin", Image(4, 12, Color::FromRgb(0xEDB85C))}}));
    EXPECT_EQ(atlas.Count(), 2u);
    // An unknown name has two outcomes: Find returns null, while the index operator throws and
    // puts the name in the message.
    EXPECT_EQ(atlas.Find("star"), nullptr);
    EXPECT_THAT([&] { atlas["star"]; }, testing::ThrowsMessage<RenderError>(HasSubstr("star")));

    // A quad showing the coin's region, filling the target.
    const AtlasRegion& coin = atlas["coin"];
    MeshData quad;
    const Vec2 inset = coin.uv.Size() * 0.25f;  // away from the edges, where filtering blends
    // The 0 and 1 pick the side of the region and the position alike: 0 becomes -1 and 1 becomes
    // 1.
    for (const auto [x, y] : {std::pair(0, 0), std::pair(1, 0), std::pair(1, 1), std::pair(0, 1)}) {
        const Vec2 uv{x ? coin.uv.max.x - inset.x : coin.uv.min.x + inset.x,
                      y ? coin.uv.max.y - inset.y : coin.uv.min.y + inset.y};
        quad.vertices.push_back({{x * 2.f - 1, y * 2.f - 1, 0}, {0, 0, -1}, 0xFFFFFFFF, uv, 0});
    }
    quad.indices = {0, 1, 2, 0, 2, 3};
    const Mesh mesh(quad);
    CameraView flat;
    flat.projection = Projection::Orthographic;
    // The view spans -1 to 1, just what the quad covers. The two probes near opposite corners
    // would therefore show the background or the neighbouring image if the region were wrong.
    flat.orthographicSize = 1;
    DrawList list;
    const auto material = shaders().MakeUnlit(atlas.GetTexture());
    list.Add(mesh, *material, At({0, 0, 1}));
    renderer().Render(list, flat, target.get());
    const Image image = target->Capture();
    EXPECT_EQ(image.At(2, 2), Color::FromRgb(0xEDB85C));
    EXPECT_EQ(image.At(61, 61), Color::FromRgb(0xEDB85C));
}

TEST_F(Drawing, ResourcesRefuseWhatTheyCannotHold) {
    MeshData broken;
    broken.vertices.resize(3);
    // Three vertices allow the indices 0 to 2, so 3 is the first one out of range.
    broken.indices = {0, 1, 3};
    EXPECT_THAT([&] { Mesh{broken}; }, testing::ThrowsMessage<RenderError>(HasSubstr("index 3")));
    // Two indices make no whole triangle.
    broken.indices = {0, 1};
    EXPECT_THROW(Mesh{broken}, RenderError);
    // Valid again, so that only the joint set next can be the cause of the error.
    broken.indices = {0, 1, 2};
    broken.vertices[1].joint = 40;
    EXPECT_THAT([&] { Mesh{broken}; }, testing::ThrowsMessage<RenderError>(HasSubstr("joint 40")));

    EXPECT_THROW(Texture(glm::ivec2(0, 4)), RenderError);
    EXPECT_THROW(Texture(glm::ivec2(5000, 4)), RenderError);
    Texture small(Image(2, 2));
    EXPECT_THROW(small.Update(Image(3, 2)), RenderError);

    const auto box = BoxMesh();
    DrawList list;
    const std::vector<Mat4> many(DrawList::kMaxJoints + 1, Mat4(1));
    EXPECT_THROW(list.Add(*box, *shaders().MakeLit(), At({}), many), std::invalid_argument);
    // A refused Add must leave nothing behind in the list.
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(Drawing, ShaderErrorsNameTheShaderAndStageOnOneLine) {
    // Catches RenderError only; another exception escapes and fails the test. The fallback text
    // holds none of the words searched for, so a shader that compiles by mistake fails too.
    const auto message = [](auto&& make) {
        try {
            make();
        } catch (const RenderError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    // The undeclared name is on the third line of the fragment text. Finding 0:3 shows that lines
    // are counted from the source as passed in.
    const std::string fragment = message([] {
        Shader("broken", "void main() { gl_Position = vec4(0.0); }", "out vec4 o;\nvoid main() {\n o = nothing;\n}");
    });
    EXPECT_THAT(fragment, AllOf(HasSubstr("broken"), HasSubstr("fragment"), HasSubstr("nothing"), HasSubstr("0:3"),
                                Not(HasSubstr("\n"))));
    EXPECT_THAT(message([] { Shader("worse", "void main() { x }", "void main() {}"); }), HasSubstr("vertex"));
}

TEST_F(Drawing, CapturesTheWindowAndSavesPng) {
    const auto box = BoxMesh();
    const auto lit = shaders().MakeLit();
    DrawList list;
    list.Add(*box, *lit, At({}));
    CameraView camera = FrontCamera();
    camera.clearColor = Color::FromRgb(0x54478F);
    // Without a target the list is drawn to the window, which display().Capture() then reads.
    renderer().Render(list, camera);
    const Image shot = display().Capture();
    EXPECT_EQ(shot.Size(), display().Size());
    EXPECT_EQ(shot.At(0, 0), Color::FromRgb(0x54478F));
    EXPECT_NE(shot.At(80, 60), Color::FromRgb(0x54478F));

    const TemporaryFolder folder;
    // The shots folder does not exist yet, so saving has to create it.
    SavePng(shot, folder.path() / "shots" / "box.png");
    const Image loaded = LoadImage(folder.path() / "shots" / "box.png");
    EXPECT_EQ(loaded.pixels, shot.pixels);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "shots" / "box.png.part"));
}

// Its own display, so that the first draw also makes the engine's white texture: making a texture must not
// disturb the units a material has bound already.
TEST(Materials, EachSamplerReadsItsOwnTextureOrWhite) {
    Display display({.size = {32, 32}, .vsync = false});
    Renderer renderer(display);
    // Red is read through u_base and green through u_overlay, so a lost or swapped binding shows
    // in its own channel. Materials name these samplers without the u_ prefix.
    const auto shader = std::make_shared<Shader>("two samplers", R"(
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec2 a_uv;
uniform mat4 u_viewProjection;
out vec2 v_uv;
void main() { v_uv = a_uv; gl_Position = u_viewProjection * vec4(a_position, 1.0); }
)",
                                                 R"(
uniform sampler2D u_base;
uniform sampler2D u_overlay;
in vec2 v_uv;
out vec4 o_color;
void main() { o_color = vec4(texture(u_base, v_uv).r, texture(u_overlay, v_uv).g, 0.0, 1.0); }
)");
    // With a single texel, every texture coordinate yields the same colour.
    const auto base = std::make_shared<Texture>(Image(1, 1, Color::FromRgb(0x400000)));
    const auto overlay = std::make_shared<Texture>(Image(1, 1, Color::FromRgb(0x008000)));
    MeshData quad;
    for (const auto [x, y] : {std::pair(-1.f, -1.f), std::pair(1.f, -1.f), std::pair(1.f, 1.f), std::pair(-1.f, 1.f)}) {
        quad.vertices.push_back({{x, y, 0}, {0, 0, -1}, 0xFFFFFFFF, {x * 0.5f + 0.5f, y * 0.5f + 0.5f}, 0});
    }
    quad.indices = {0, 1, 2, 0, 2, 3};
    const Mesh mesh(quad);
    RenderTarget target(glm::ivec2(8, 8));
    CameraView camera;
    camera.position = {0, 0, -5};
    camera.fieldOfView = 40;
    // A sampler left unset reads white, 0xFF in its channel. Base alone gives 0x40 red and 0xFF
    // green, so 0x40FF00; both together give 0x408000.
    for (const auto& [withBase, withOverlay, expected] :
         {std::tuple{true, false, 0x40FF00u}, std::tuple{true, true, 0x408000u}, std::tuple{false, true, 0xFF8000u}}) {
        Material material(shader);
        // With culling off, the winding of the handmade quad plays no part.
        material.cullBackFaces = false;
        if (withBase) material.Set("base", base);
        if (withOverlay) material.Set("overlay", overlay);
        DrawList list;
        list.Add(mesh, material, Mat4(1));
        renderer.BeginFrame();
        renderer.Render(list, camera, &target);
        EXPECT_EQ(target.Capture().At(4, 4), Color::FromRgb(expected)) << withBase << withOverlay;
    }
}

}  // namespace
}  // namespace Tarvex::Engine
