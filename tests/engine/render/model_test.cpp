/*
 * Reads model descriptions into meshes with joints and draws them in real scenes. The Model tests
 * parse small descriptions held in memory and check rest poses, face colours and error messages.
 * The SceneDrawing tests load the project's own content, place objects with mesh renderers before
 * a camera and compare captured pixels with the renderer's statistics. Capture draws a frame and
 * returns the window's picture, so changes to a scene must come before it. Some tests also save a
 * picture in the working folder for a person to look at.
 */
#include <gmock/gmock.h>

#include <map>

#include "engine/core/build_info.h"
#include "engine/core/files.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/catalogue.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"

#include "tests/support/memory_content.h"

namespace Tarvex::Engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

using Tarvex::Testing::MemoryContent;

// Part positions are given in the model's space at rest, not relative to their joint: the hat's
// group stands at y = 1.5, the height its joint reaches through Body and Head. The head's turn of
// 90 degrees makes a mix-up of the two spaces visible. The tall model has its joint and its box
// both at height 10, so its vertices end up around zero in the joint's frame.
const MemoryContent kContent({
    {"rigs/pair", "joints:\n  - {name: Body}\n  - {name: Head, parent: Body, at: [0, 1, 0], turn: [0, 90, 0]}\n"},
    {"models/painted", R"(parts:
  root:
    - {prism: {from: [0, 0, 0], to: [0, 0.2, 0], radius: 0.6, sides: 4, checker: "#00FF00", columns: {0: "#FF00FF"}}, paint: white}
    - {sphere: {at: [0, 1, 0], radius: 0.4, sides: 6, bands: {0: "#0000FF"}, checker: "#00FF00"}, paint: white}
)"},
    {"models/tall", "joints: [{name: Top, at: [0, 10, 0]}]\nparts: {Top: [{box: {at: [0, 10, 0]}, paint: white}]}\n"},
    {"models/totem", R"(rig: pair
joints: [{name: Hat, parent: Head, at: [0, 0.5, 0]}]
darken: 0.5
parts:
  Body:
    - {box: {at: [0, 0.25, 0], size: [1, 0.5, 1]}, paint: white}
  Head:
    - {sphere: {at: [0, 1, 0], radius: 0.4}, paint: [team-dark, team]}
    - {eye: {at: [0.1, 1.05], radius: 0.05}}
  Hat:
    - group: {at: [0, 1.5, 0], turn: [0, 0, 10]}
      parts: [{cone: {from: [0, 0, 0], to: [0, 0.4, 0], radius: 0.3, sides: 5, caps: start}, paint: "#A569F0"}]
)"},
});

TEST(Model, PartsStandAtRestAndMoveIntoTheirJointsFrames) {
    const ModelData model = ReadModel(kContent.Read("models/totem"), kContent, "totem", Color::FromRgb(0xD04213));
    // Two joints come from the rig and one from the model itself. Number 0 is the root, which this
    // list leaves out, so the hat is joint 3.
    ASSERT_EQ(model.joints.size(), 3u);
    EXPECT_EQ(model.JointPath(3), "Body/Head/Hat");
    const std::vector<Mat4> pose = model.RestPose();
    // The heights add up to 0 + 1 + 0.5. The head's turn is about y and leaves an offset along y
    // where it is.
    EXPECT_LT(glm::distance(Vec3(pose[3][3]), Vec3(0, 1.5f, 0)), 1e-5f) << "the hat's pivot, under the turned head";

    int perJoint[4] = {};
    for (const Vertex& vertex : model.mesh.vertices) {
        const auto joint = static_cast<size_t>(vertex.joint);
        ++perJoint[joint];
        // Placed back by the rest pose, every vertex is where the description put it.
        const Vec3 rest = Vec3(pose[joint] * Vec4(vertex.position, 1));
        // The body's box is centred at 0.25 and 0.5 tall, so its top is at 0.5.
        if (joint == 1) EXPECT_LE(rest.y, 0.5f + 1e-5f);
        if (joint == 2) EXPECT_NEAR(glm::distance(rest, Vec3(0, 1, 0)), 0.4f, 0.12f) << "head or eye";
        // The cone's base is at 1.5, but its tilt of 10 degrees lets the rim of radius 0.3 dip by
        // about 0.05.
        if (joint == 3) EXPECT_GE(rest.y, 1.45f);
    }
    // All parts are listed under a named joint, so none of their vertices may fall to the root.
    EXPECT_EQ(perJoint[0], 0);
    EXPECT_GT(perJoint[1], 0);
    EXPECT_GT(perJoint[2], 0);
    EXPECT_GT(perJoint[3], 0);

    // Team colours, darkened towards the bottom.
    const auto reddest =
        std::ranges::max(model.mesh.vertices, {}, [](const Vertex& v) { return UnpackColor(v.color).r; });
    // The given team colour has a red of 0xD0 / 255, about 0.82. The wide tolerance leaves room
    // for the darkening, which reaches part of the way up the head too.
    EXPECT_NEAR(UnpackColor(reddest.color).r, 0xD0 / 255.f, 0.1f);
}

TEST(Model, BandsColumnsAndCheckersPaintFaces) {
    const ModelData model = ReadModel(kContent.Read("models/painted"), kContent, "painted");
    // Counts vertices, not faces, by their exact packed colour. That works because faces do not
    // share vertices and this model asks for no darkening, which would shift the colours.
    const auto count = [&](uint32_t rgb) {
        return std::ranges::count(model.mesh.vertices, PackColor(Color::FromRgb(rgb)), &Vertex::color);
    };
    EXPECT_EQ(count(0xFF00FF), 4) << "the prism's first side";
    EXPECT_EQ(count(0x0000FF), 6 * 3) << "the sphere's bottom ring of six triangles";
    // Two prism sides of 4 vertices, three quads in each of the sphere's two middle rings and
    // three triangles in its top ring: 8 + 12 + 12 + 9 = 41.
    EXPECT_EQ(count(0x00FF00), 2 * 4 + 3 * 4 + 3 * 4 + 3 * 3) << "every other face of the rest";
}

TEST(Model, MistakesNameFileAndLine) {
    // Each description has one mistake, paired with a piece of the message it must cause. Matching
    // a piece leaves the rest of the wording free.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"parts: {root: [{blob: {}, paint: white}]}", "no primitive is called blob"},
        {"parts: {Arm: [{box: {}, paint: white}]}", "no joint Arm"},
        {"parts: {root: [{box: {size: 1, colour: red}, paint: white}]}", "colour"},
        {"parts: {root: [{box: {}}]}", "needs a paint"},
        {"parts: {root: [{box: {}, sphere: {}, paint: white}]}", "one primitive"},
        {"parts: {root: [{eye: {at: [5, 5]}}]}", "meets no surface"},
        {"parts: {root: [{prism: {sides: 2}, paint: white}]}", "at least 3"},
        {"joints: [{name: A, parent: B}]\nparts: {root: []}", "after its parent B"},
        {"rig: missing\nparts: {}", "no content rigs/missing"},
        {"parts: {root: []}", "needs parts"},
    };
    for (const auto& [text, expected] : cases) {
        // Parsed outside the checked call, so the error has to come from reading the model and not
        // from the YAML syntax.
        const ContentNode node = ContentNode::Parse(text, "models/broken.yaml");
        EXPECT_THAT([&] { ReadModel(node, kContent, "broken"); }, ThrowsMessage<ContentError>(HasSubstr(expected)))
            << text;
    }
    EXPECT_THAT(
        [&] {
            ReadModel(ContentNode::Parse("parts: {root: [{box: {}, paint: nocolour}]}", "models/broken.yaml"), kContent,
                      "b");
        },
        ThrowsMessage<ContentError>(HasSubstr("models/broken.yaml:1")));
}

/// A runtime, the real content and graphics drawing to an offscreen display of the portrait's proportions.
class SceneDrawing : public testing::Test {
protected:
    // Members are built in this order and destroyed in reverse. Graphics takes the runtime, the
    // display and the content, so it comes after all three and goes before them.
    VirtualClock clock;
    Runtime runtime{clock};
    Display display{{.size = {480, 540}, .vsync = false}};
    Catalogue content = Catalogue::Load(ProjectFolder() / "content");
    Graphics graphics{runtime, display, content};
    Scene& scene = runtime.CreateScene("Portrait");

    void SetUp() override {
        SetPalette(ContentNode::Load(ProjectFolder() / "content" / "palette.yaml"));
        RegisterRender(runtime.registry());
        Object& cameraObject = scene.CreateObject("Camera");
        cameraObject.SetTag("MainCamera");
        // The portrait view: 6 degrees down, 22 degrees high, six units away from the chest.
        const Quat pitch = FromEuler({6, 0, 0});
        cameraObject.transform().SetRotation(pitch);
        // Stepping back against the view direction keeps the chest at the centre of the picture.
        // At 6 degrees and six units the camera stands at about y = 1.58 and z = -5.97.
        cameraObject.transform().SetPosition(Vec3(0, 0.95f, 0) - pitch * kForward * 6.f);
        auto& camera = cameraObject.Add<Camera>();
        camera.fieldOfView = 22;
        camera.clearColor = Color::FromRgb(0xB9A6E0);
    }
};

TEST_F(SceneDrawing, LitFigureInOneDrawCallWhoseJointsAreObjects) {
    Object& unit = scene.CreateObject("AcornGuard");
    unit.transform().SetEuler({0, 20, 0});
    auto& renderer = unit.Add<MeshRenderer>();
    renderer.SetModel("units/HedgeWarden");
    ASSERT_TRUE(unit.Find("Body/Head"));
    const size_t triangles = renderer.mesh()->TriangleCount();
    EXPECT_GE(triangles, 220u) << "the look's units have 220 to 280 triangles";
    EXPECT_LE(triangles, 280u);

    runtime.Step();
    // The step has drawn a frame, and the figure's separate joints have not split it into several
    // calls.
    EXPECT_EQ(graphics.renderer().Stats().drawCalls, 1);
    const Image still = graphics.Capture();
    SavePng(still, std::filesystem::current_path() / "acorn_guard.png");  // to look at beside the style sheet
    int teamPixels = 0;
    for (int y = 0; y < still.height; ++y) {
        for (int x = 0; x < still.width; ++x) {
            const Color c = still.At(x, y);
            // No team colour was passed to SetModel, so the model wears the default one, a strong
            // blue with little red.
            if (c.b > 0.6f && c.r < 0.3f) ++teamPixels;
        }
    }
    EXPECT_GT(teamPixels, 2000) << "a large team-coloured area";

    // Turning the head joint moves only the head's pixels.
    unit.Find("Body/Head")->transform().SetLocalEuler({0, 0, 25});
    // Nothing else has changed between the two captures, so pixels can be compared exactly. Row 0
    // is the top: the head is looked for in the rows above 180 and the feet in those below 432.
    const Image turned = graphics.Capture();
    int changedHead = 0, changedFeet = 0;
    for (int y = 0; y < still.height; ++y) {
        for (int x = 0; x < still.width; ++x) {
            if (still.At(x, y) == turned.At(x, y)) continue;
            if (y < still.height / 3) ++changedHead;
            if (y > still.height * 4 / 5) ++changedFeet;
        }
    }
    EXPECT_GT(changedHead, 1000);
    EXPECT_EQ(changedFeet, 0);

    // An own copy of the material flashes this unit alone.
    Object& twin = scene.CreateObject("Twin");
    twin.transform().SetPosition({-30, 0, 0});  // out of sight
    twin.Add<MeshRenderer>().SetModel("units/HedgeWarden");
    // Asking for material() gives this renderer a copy of its own. Writing to the shared material
    // instead would flash the twin as well.
    renderer.material().Set("flash", Vec4(1, 1, 1, 1));
    EXPECT_EQ(twin.Get<MeshRenderer>()->sharedMaterial()->Find("flash"), nullptr);
    const Image flashed = graphics.Capture();
    EXPECT_EQ(flashed.At(240, 300), Color::White());
    // The one culled item is the twin, 30 units off to the side.
    EXPECT_EQ(graphics.renderer().Stats().culled, 1);
}

TEST_F(SceneDrawing, EveryModelOfTheContentReadsStrictlyAndUnitsKeepTheirBudget) {
    std::vector<std::string> names;
    // The label yields addresses such as models/units/HedgeWarden, while SetModel wants them
    // without the prefix. The sizeof of the literal counts its closing zero, hence the - 1, which
    // leaves 7 characters to cut.
    for (const AssetEntry* entry : content.WithLabel("models"))
        names.push_back(entry->address.substr(sizeof "models/" - 1));
    // Each area keeps its models in a folder of that name: content/models, content/units/models, ...
    size_t files = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(ProjectFolder() / "content")) {
        // The condition adds 0 or 1. A file counts when its direct parent folder is called models,
        // whatever area lies above that.
        files += file.path().extension() == ".yaml" && file.path().parent_path().filename() == "models";
    }
    EXPECT_EQ(names.size(), files) << "every model file is in the catalogue";
    // With no names the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(names.empty());
    display.SetSize({1200, 400});
    Object& cameraObject = *scene.Find("Camera");
    // The camera moves back by 2.2 units per model while the row grows by 2, so the line-up stays
    // in view as content is added.
    cameraObject.transform().SetPosition(Vec3(0, 0.9f, 0) - cameraObject.transform().forward() *
                                                                (2.2f * static_cast<float>(names.size())));
    // Centres the row on x = 0: three models stand at -2, 0 and 2.
    float x = -2.f * static_cast<float>(names.size() - 1) / 2;
    for (const std::string& name : names) {
        const ModelData& model = graphics.models().Data(name);
        // The look's budgets: units of 220 to 280 triangles, about 1.8 tall; heroes of 600 to about 900, about 3.4.
        const AssetEntry& entry = content.Get("models/" + name);
        // Mesh vertices are stored in their joints' frames, so a height read from them directly
        // would be wrong. The rest bounds have the pose applied.
        const float height = model.RestBounds().max.y;
        if (entry.HasLabel("units")) {
            EXPECT_THAT(model.mesh.TriangleCount(), testing::AllOf(testing::Ge(220u), testing::Le(280u))) << name;
            EXPECT_THAT(height, testing::AllOf(testing::Ge(1.5f), testing::Le(2.5f))) << name;
        }
        if (entry.HasLabel("heroes")) {
            EXPECT_THAT(model.mesh.TriangleCount(), testing::AllOf(testing::Ge(600u), testing::Le(900u))) << name;
            EXPECT_THAT(height, testing::AllOf(testing::Ge(3.f), testing::Le(4.f))) << name;
        }
        Object& placed = scene.CreateObject(name);
        placed.transform().SetPosition({x, 0, 0});
        auto& renderer = placed.Add<MeshRenderer>();
        renderer.SetModel(name);
        // These two are drawn with blending materials in place of the one SetModel gives them.
        if (name == "glow" || name == "blob_shadow") {
            renderer.SetSharedMaterial(graphics.SharedMaterial(name == "glow" ? "glow" : "transparent"));
        }
        x += 2.f;
    }
    SavePng(graphics.Capture(), std::filesystem::current_path() / "models.png");  // the line-up, to look at
}

TEST_F(SceneDrawing, ModelsAreCulledWhereTheyStandNotWhereTheirJointFramesAre) {
    ModelLibrary library(kContent);
    const auto mesh = library.GetMesh("tall");
    EXPECT_NEAR(mesh->LocalBounds().Centre().y, 10, 1e-4f);
    CameraView camera;
    camera.position = {0, 10, -5};
    DrawList list;
    // The draw passes the root's matrix and the joint's, ten units up. Culling by the raw vertices
    // would look for the box near y = 0, far below the view of a camera at height 10, and drop it.
    list.Add(*mesh, *graphics.SharedMaterial("lit"), Mat4(1),
             std::array{Mat4(1), ComposeTransform({0, 10, 0}, {}, Vec3(1))});
    graphics.renderer().BeginFrame();
    graphics.renderer().Render(list, camera);
    EXPECT_EQ(graphics.renderer().Stats().culled, 0);
    EXPECT_EQ(graphics.renderer().Stats().drawCalls, 1);
}

TEST_F(SceneDrawing, CamerasDrawIntoTheirTargetsInDepthOrder) {
    Object& unit = scene.CreateObject("Unit");
    unit.Add<MeshRenderer>().SetModel("units/HedgeWarden");
    Camera& main = *scene.Find("Camera")->Get<Camera>();
    // 64 by 72 has the same proportions as the 480 by 540 window, so the figure is framed alike
    // and (32, 40) falls on it.
    main.target = std::make_shared<RenderTarget>(glm::ivec2(64, 72));
    // This capture also fills the camera's texture, so it has to come before the texture is read.
    const Image window = graphics.Capture();
    EXPECT_EQ(window.At(240, 300), Color::FromRgb(0x1E1633)) << "nothing drew to the window, so it is cleared";
    const Image portrait = main.target->Capture();
    EXPECT_NE(portrait.At(32, 40), Color::FromRgb(0xB9A6E0)) << "the figure in the texture";
    EXPECT_EQ(main.ScreenSize(), Vec2(64, 72));

    // A second camera of higher depth clears over the first one's picture.
    main.target.reset();
    // The first camera draws to the window again. The second draws no objects, as its mask is
    // empty, so its clear colour at a pixel on the figure shows that it came last.
    Object& later = scene.CreateObject("Later");
    auto& cover = later.Add<Camera>();
    cover.depth = 1;
    cover.cullingMask = 0;
    cover.clearColor = Color::FromRgb(0x332A5C);
    EXPECT_EQ(graphics.Capture().At(240, 300), Color::FromRgb(0x332A5C));
    EXPECT_EQ(Camera::Main(runtime), &main) << "by its tag";
}

TEST_F(SceneDrawing, UnitsOnTheFieldAreOneCallATeamAndTheirShadowsOneCall) {
    Object& cameraObject = *scene.Find("Camera");
    const Quat pitch = FromEuler({48, 0, 0});
    cameraObject.transform().SetRotation(pitch);
    // The camera looks at the origin from 58 units away, about 43 up and 39 back.
    cameraObject.transform().SetPosition(-(pitch * kForward) * 58.f);
    cameraObject.Get<Camera>()->fieldOfView = 18;
    cameraObject.Get<Camera>()->clearColor = Color::FromRgb(0xAED45C);
    for (int i = 0; i < 6; ++i) {
        Object& unit = scene.CreateObject(fmt::format("Unit{}", i));
        // Three columns at x = -2.5, 0 and 2.5. The integer division makes two rows, at z = -1 and
        // 1.5.
        unit.transform().SetPosition({(i % 3 - 1) * 2.5f, 0, (i / 3) * 2.5f - 1});
        unit.transform().SetEuler({16, 40.f * (i % 2 ? 1 : -1), 0});  // leant back, turned towards the camera
        // The first row gets one team colour and the second the other. A team colour is painted
        // into the vertices, so each team has a mesh of its own, and units of one team share a
        // call in spite of their different turns.
        unit.Add<MeshRenderer>().SetModel("units/HedgeWarden", Color::FromRgb(i < 3 ? 0x04B5FE : 0xD04213));
        Object& shadow = scene.CreateObject(fmt::format("Shadow{}", i));
        shadow.transform().SetPosition(unit.transform().position());
        auto& blob = shadow.Add<MeshRenderer>();
        blob.SetModel("blob_shadow");
        blob.SetSharedMaterial(graphics.SharedMaterial("transparent"));
    }
    const Image field = graphics.Capture();
    SavePng(field, std::filesystem::current_path() / "field.png");
    EXPECT_EQ(graphics.renderer().Stats().drawCalls, 2 + 1) << "a mesh for each team colour";
    // Six units and six shadows are still counted one by one, although they took three calls.
    EXPECT_EQ(graphics.renderer().Stats().items, 12);
}

}  // namespace
}  // namespace Tarvex::Engine
