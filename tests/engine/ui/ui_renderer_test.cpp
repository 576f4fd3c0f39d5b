/*
 * Builds small canvases, renders them off screen and judges the result by pixels read back and by
 * the renderer's draw call and triangle counts. Overlay tests go through the fixture's Draw, which
 * fixes the screen size, lays the canvas out, draws it and then copies the counts. World canvas
 * tests do those steps by hand, because they need a camera and a second draw list. The display and
 * renderer are shared by the whole suite, while a test that cares about state kept between frames
 * makes its own UiRenderer and passes it to successive draws.
 */
#include <gmock/gmock.h>

#include "engine/render/display.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/plaque.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/overlay_drawing.h"

namespace Tarvex::Engine {
namespace {

/// Draws the fixture's canvas into a 640 x 360 target.
class UiDrawing : public Testing::UiTest {
protected:
    static void SetUpTestSuite() {
        // The renderer is built on the display, so the display comes first here and goes last in
        // TearDownTestSuite.
        display_ = std::make_unique<Display>(DisplaySettings{.size = {640, 360}, .vsync = false});
        renderer_ = std::make_unique<Renderer>(*display_);
    }
    static void TearDownTestSuite() {
        renderer_.reset();
        display_.reset();
    }

    // Layout has to follow the screen size and precede drawing, since the rectangles are derived
    // from that size. The counts are copied after drawing and overwritten by the next Draw, so a
    // test that compares two draws must save the first count itself. Passing the same drawer again
    // carries its state into the next picture.
    Engine::Image Draw(UiRenderer* drawer = nullptr) {
        ui.SetScreenSize({640, 360});
        ui.LayoutNow();
        Engine::Image picture = Tarvex::Testing::DrawOverlay(*renderer_, ui, {640, 360}, drawer);
        drawCalls = renderer_->Stats().drawCalls;
        triangles = renderer_->Stats().triangles;
        return picture;
    }

    int drawCalls = 0;
    int64_t triangles = 0;
    static inline std::unique_ptr<Display> display_;
    static inline std::unique_ptr<Renderer> renderer_;
};

// Compares colours with a tolerance of 0.03 per channel, about 7 steps of 255, which absorbs
// rounding in blending and readback. Alpha is ignored, so a match says nothing about coverage.
bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
}

TEST_F(UiDrawing, DrawsImagesAndOutlinedTextInOrder) {
    const Color panel = Color::FromRgb(0x463B7C), ink = Color::FromRgb(0x1E1633), marigold = Color::FromRgb(0xFFB327);
    // Canvas units shrink by three on this target: 1200 x 600 becomes 400 x 200 pixels around
    // (320, 180), so the panel spans x 120 to 520 and y 80 to 280. The probe at (130, 90) is thus
    // ten pixels inside its corner, and (5, 5) is well outside.
    Object& box = Rectangle(canvasObject, "Panel", {0.5f, 0.5f}, {0, 0}, {1200, 600});
    box.Add<UiImage>().color = panel;
    Object& label = Rectangle(box, "Label", {0.5f, 0.5f}, {0, 0}, {1200, 600});
    auto& text = label.Add<Text>();
    text.text = "Fight";
    text.fontSize = 300;
    text.color = marigold;
    text.outlineWidth = 0.1f;
    text.outlineColor = ink;
    text.shadowOffset = {0, -0.07f};
    text.shadowColor = ink;

    const Engine::Image picture = Draw();
    // Setting TARVEX_UI_SHOT to a path keeps the picture for viewing. Several tests save to that
    // same path, so run a single one to be sure whose picture it holds.
    if (const char* keep = std::getenv("TARVEX_UI_SHOT")) SavePng(picture, keep);
    EXPECT_EQ(drawCalls, 1);                                        // the panel and the text together
    EXPECT_TRUE(Near(picture.At(5, 5), Color::FromRgb(0x271F49)));  // outside the panel
    EXPECT_TRUE(Near(picture.At(130, 90), panel));                  // the panel's corner, no text there
    // Across the middle of the text: face, outline and panel all show.
    bool face = false, outline = false;
    // Scans one row instead of probing fixed points, so the check does not depend on where exactly
    // the font places its strokes.
    for (int x = 150; x < 490; ++x) {
        face = face || Near(picture.At(x, 180), marigold);
        outline = outline || Near(picture.At(x, 180), ink);
    }
    EXPECT_TRUE(face);
    EXPECT_TRUE(outline);
}

/// Glyphs that a later frame adds reach the texture in their own rows, the right way up, while those drawn before
/// stay: text drawn after a change shows its new letters.
TEST_F(UiDrawing, LettersAddedLaterDrawFromTheRowsUploadedForThem) {
    const Color marigold = Color::FromRgb(0xFFB327);
    Object& label = Rectangle(canvasObject, "Label", {0.5f, 0.5f}, {0, 0}, {1200, 600});
    auto& text = label.Add<Text>();
    text.fontSize = 200;
    text.color = marigold;
    // Measures how much of the width the letters cover: a column counts once if any pixel in rows
    // 120 to 239 has the face colour. The order of the letters hardly matters to this number,
    // which the last expectation relies on.
    const auto faceColumns = [&](const Engine::Image& picture) {
        int columns = 0;
        for (int x = 0; x < 640; ++x) {
            bool face = false;
            for (int y = 120; y < 240 && !face; ++y) face = Near(picture.At(x, y), marigold);
            columns += face ? 1 : 0;
        }
        return columns;
    };
    // One drawer serves all three draws, so the second adds glyphs to what the first left behind.
    // A new drawer for each draw would begin afresh and not exercise the later upload.
    UiRenderer drawer(renderer_->Shaders());
    text.text = "oo";
    const int before = faceColumns(Draw(&drawer));
    // Stops here if the first text barely shows, as the comparisons below would then mean little.
    ASSERT_GT(before, 20);
    text.text = "oo ЖЩ";  // two glyphs the atlas has not seen
    const Engine::Image second = Draw(&drawer);
    if (const char* keep = std::getenv("TARVEX_UI_SHOT")) SavePng(second, keep);
    const int after = faceColumns(second);
    // The new letters must add visible columns of their own. If "oo" covered 60 columns, the
    // longer text would need at least 81.
    EXPECT_GT(after, before + 20);
    text.text = "ЖЩ oo";
    // The same letters in another order should cover nearly the same number of columns; the margin
    // of 4 allows for edges falling differently on the pixel grid. Glyphs damaged or lost between
    // frames would shift the count further.
    EXPECT_NEAR(faceColumns(Draw(&drawer)), after, 4);
}

TEST_F(UiDrawing, WhollyClearImagesAreLeftOutAndTheFaintestStillDraws) {
    Object& box = Rectangle(canvasObject, "Panel", {0.5f, 0.5f}, {0, 0}, {1200, 600});
    box.Add<UiImage>().color = Color::FromRgb(0x463B7C);
    const Engine::Image alone = Draw();
    // Saved now because the next Draw overwrites the member.
    const int64_t panelTriangles = triangles;

    Object& cover = Rectangle(canvasObject, "Cover", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    auto& clear = cover.Add<UiImage>();
    // The cover spans the whole canvas, so if it were drawn at all the triangle count would rise,
    // even though zero alpha leaves the pixels alone. That is why both count and pixels are
    // compared.
    clear.color = Color::FromRgb(0xFFFFFF).WithAlpha(0);
    const Engine::Image covered = Draw();
    EXPECT_EQ(triangles, panelTriangles);
    EXPECT_EQ(covered.pixels, alone.pixels);

    clear.color = Color::FromRgb(0xFFFFFF).WithAlpha(0.2f);
    const Engine::Image tinted = Draw();
    EXPECT_GT(triangles, panelTriangles);
    // This point lies outside the panel, so the change comes from the faint cover blending over
    // the background.
    EXPECT_NE(tinted.At(5, 5), alone.At(5, 5));
}

TEST_F(UiDrawing, ASilhouetteImageIsItsColourWhereTheSpriteIsOpaque) {
    // Left half an opaque red, right half clear.
    Engine::Image sprite(8, 8, Color::Clear());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) sprite.Set(x, y, Color::FromRgb(0xE8476B));
    const auto texture = std::make_shared<Texture>(sprite);
    const Color grey = Color::FromRgb(0x8A8499), back = Color::FromRgb(0x271F49);
    // The centre lands at 320 - 133 = 187, so this image covers x 87 to 287. The sprite's opaque
    // half ends near 187, which puts the probe at 140 in it and the one at 240 in the clear half.
    // The second image mirrors this around 453.
    Object& shadow = Rectangle(canvasObject, "Shadow", {0.5f, 0.5f}, {-400, 0}, {600, 600});
    auto& flat = shadow.Add<UiImage>();
    flat.SetTexture(texture);
    flat.silhouette = true;
    flat.color = grey;
    Object& plain = Rectangle(canvasObject, "Plain", {0.5f, 0.5f}, {400, 0}, {600, 600});
    auto& coloured = plain.Add<UiImage>();
    coloured.SetTexture(texture);
    coloured.color = grey;

    const Engine::Image picture = Draw();
    // The canvas is 1920 x 1080 on 640 x 360: each image is 200 pixels wide, 133 from the centre.
    EXPECT_TRUE(Near(picture.At(140, 180), grey)) << "the opaque half, flat";
    EXPECT_TRUE(Near(picture.At(240, 180), back)) << "the clear half lets the back through";
    EXPECT_FALSE(Near(picture.At(407, 180), grey)) << "without the flag the sprite's red tints the grey";
    EXPECT_TRUE(Near(picture.At(507, 180), back));
    EXPECT_EQ(drawCalls, 1) << "a silhouette batches with its texture";
}

/// Asks for its graphic's picture in grey, as the menu's grey material does.
class Greying : public Behaviour, public MeshModifier {
public:
    // Marks all vertices without asking what kind of graphic they belong to. Text therefore is not
    // spared here, and the last expectation of the test below checks that it still ends up with
    // its own fill.
    void ModifyMesh(UiMesh& mesh, const Rect&) override {
        for (UiVertex& v : mesh.vertices) v.fill = UiFill::Greyscale;
    }
};

TEST_F(UiDrawing, AGreyedPictureShowsItsTexturesLuminanceAndTextStaysText) {
    const Color red = Color::FromRgb(0xE8476B);
    const auto texture = std::make_shared<Texture>(Engine::Image(8, 8, red));
    Object& greyed = Rectangle(canvasObject, "Greyed", {0.5f, 0.5f}, {-400, 0}, {600, 600});
    greyed.Add<UiImage>().SetTexture(texture);
    greyed.Add<Greying>();
    Object& plain = Rectangle(canvasObject, "Plain", {0.5f, 0.5f}, {400, 0}, {600, 600});
    plain.Add<UiImage>().SetTexture(texture);
    Object& label = Rectangle(canvasObject, "Label", {0.5f, 0.5f}, {0, 400}, {600, 200});
    label.Add<Text>().SetText("Grey");
    label.Add<Greying>();

    const Engine::Image picture = Draw();
    const Color grey = picture.At(190, 180);
    // Equal channels are what makes a colour grey, so red and blue are compared with green. Black
    // would pass this too, hence the lower bound that follows.
    EXPECT_TRUE(Near(grey, Color{grey.g, grey.g, grey.g, 1}) && !Near(grey, red)) << "the texel's luminance";
    EXPECT_GT(grey.g, 0.2f) << "grey, not black";
    EXPECT_TRUE(Near(picture.At(450, 180), red)) << "without it the picture keeps its colours";
    // The label was added to the canvas last, so the last vertex of the last batch is one of its
    // own.
    EXPECT_EQ(ui.Collect()[0].batches.back().mesh.vertices.back().fill, UiFill::Text) << "a text stays a text";
}

/// Opaque panels over and under texts, translucent pictures, plaques, a gradient that is opaque at its top only, and
/// a second canvas in front: drawn in depth order (the opaque triangles first), every pixel is what drawing each
/// triangle in turn gives.
TEST_F(UiDrawing, DrawingInDepthOrderChangesNoPixel) {
    // Returns the image by reference so that the caller can add a texture or gradient, or hide its
    // object later.
    const auto image = [&](Object& parent, const char* name, Vec2 at, Vec2 size, Color color) -> UiImage& {
        auto& made = Rectangle(parent, name, {0.5f, 0.5f}, at, size).Add<UiImage>();
        made.color = color;
        return made;
    };
    image(canvasObject, "Veil", {0, 0}, {1920, 1080}, Color::FromRgb(0x3A2E70).WithAlpha(0.4f));
    UiImage& under = image(canvasObject, "Under", {-300, 0}, {900, 700}, Color::FromRgb(0x463B7C));
    Object& label = Rectangle(canvasObject, "Label", {0.5f, 0.5f}, {-300, 0}, {900, 300});
    auto& text = label.Add<Text>();
    text.text = "Fight";
    text.fontSize = 200;
    text.color = Color::FromRgb(0xFFB327);
    text.outlineWidth = 0.1f;
    Object& plate = Rectangle(canvasObject, "Plate", {0.5f, 0.5f}, {300, -100}, {800, 500});
    auto& plaque = plate.Add<Plaque>();
    plaque.lip = 10;
    plaque.facet = 0.3f;
    plaque.rim = 3;
    image(canvasObject, "Over", {-500, 100}, {500, 300}, Color::FromRgb(0xFFFFFF)).SetTexture(Texture::White());
    UiImage& cover = image(canvasObject, "Cover", {-200, -150}, {300, 300}, Color::FromRgb(0x1FB5A8));
    UiImage& fade = image(canvasObject, "Fade", {500, 300}, {600, 300}, Color::White());
    // Opaque along the top edge and half clear at the bottom: treating the whole image as opaque
    // would hide what shows through its lower part.
    fade.gradient = true;
    fade.gradientUpperLeft = fade.gradientUpperRight = Color::FromRgb(0xE8476B);
    fade.gradientLowerLeft = fade.gradientLowerRight = Color::FromRgb(0xE8476B).WithAlpha(0.5f);
    Object& front = scene.CreateObject("Front");
    front.Add<CanvasScaler>();
    front.Add<Canvas>().sortingOrder = 1;
    // Covers x 287 to 420 in pixels at full height. The probe at (300, 180) falls on it but left
    // of the glass, which starts at 353, and the first canvas's "Under" panel lies behind it
    // there.
    UiImage& wall = image(front, "Wall", {100, 0}, {400, 1080}, Color::FromRgb(0x1E1633));
    image(front, "Glass", {300, 0}, {400, 600}, Color::White().WithAlpha(0.25f));

    UiRenderer inOrder(renderer_->Shaders());
    const Engine::Image expected = Draw(&inOrder);
    // Confirms that the reference picture came from plain ordered drawing; otherwise the
    // comparison could set the depth path against itself.
    ASSERT_FALSE(inOrder.OverlayTestsDepth());
    UiRenderer inDepth(renderer_->Shaders());
    inDepth.depthOrdered = true;
    const Engine::Image picture = Draw(&inDepth);
    if (const char* keep = std::getenv("TARVEX_UI_SHOT")) SavePng(picture, keep);
    EXPECT_TRUE(inDepth.OverlayTestsDepth());
    // Exact equality, not Near: depth ordering is meant to save work without changing even a
    // rounding step.
    EXPECT_EQ(picture.pixels, expected.pixels);
    EXPECT_TRUE(Near(picture.At(300, 180), Color::FromRgb(0x1E1633))) << "the front canvas covers the rest";

    // With too little opaque to pay for the depth buffer, the overlay draws in its order.
    for (Object* hidden : {&under.object(), &plate, &cover.object(), &wall.object()}) hidden->SetActive(false);
    // The plain opaque image left is "Over", 500 x 300 units or about 7% of the canvas. Reusing
    // the drawer also shows that the choice is made anew for a draw and does not stick from the
    // previous one.
    Draw(&inDepth);
    EXPECT_FALSE(inDepth.OverlayTestsDepth());
}

TEST_F(UiDrawing, DrawsWorldCanvasesThroughTheWorldCamera) {
    Object& board = scene.CreateObject("Board");
    // The canvas has no scaling here, so its size is in world units: a 4 x 2 board with a 2 x 1
    // sign at its centre, level with the camera.
    board.transform().MakeRect().sizeDelta = {4, 2};
    board.Add<Canvas>().mode = CanvasMode::World;
    board.transform().SetPosition({0, 1, 0});
    Object& sign = Rectangle(board, "Sign", {0.5f, 0.5f}, {0, 0}, {2, 1});
    sign.Add<UiImage>().color = Color::FromRgb(0x1FB5A8);
    ui.SetScreenSize({640, 360});
    ui.LayoutNow();

    CameraView camera;
    camera.position = {0, 1, -10};
    camera.clearColor = Color::Black();
    RenderTarget target({640, 360});
    UiRenderer drawer(renderer_->Shaders());
    DrawList overlay, world;
    // Given a second list, Build puts world canvases there. The overlay list must stay empty, or
    // the board would also be drawn flat on the screen.
    drawer.Build(ui, overlay, &world);
    EXPECT_TRUE(overlay.IsEmpty());
    renderer_->BeginFrame();
    renderer_->Render(world, camera, &target);
    const Engine::Image picture = target.Capture();
    EXPECT_TRUE(Near(picture.At(320, 180), Color::FromRgb(0x1FB5A8)));
    EXPECT_TRUE(Near(picture.At(20, 20), Color::Black()));
}

TEST_F(UiDrawing, DrawsTextOnWorldCanvases) {
    // A board of 400 x 200 canvas units scaled down to 4 x 2 metres, seen from above, with a picture and a
    // label low on it: the label is farther from the camera than the picture's centre, yet drawn after it.
    const Color plate = Color::FromRgb(0x1FB5A8), marigold = Color::FromRgb(0xFFB327);
    Object& board = scene.CreateObject("Board");
    board.transform().MakeRect().sizeDelta = {400, 200};
    board.Add<Canvas>().mode = CanvasMode::World;
    board.transform().SetPosition({0, 1, 0});
    board.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    Object& sign = Rectangle(board, "Sign", {0.5f, 0.5f}, {0, 0}, {400, 200});
    auto& image = sign.Add<UiImage>();
    image.color = plate;
    image.SetTexture(Texture::White());  // a picture: the plate and the label draw apart
    // At 40 units below the centre, scaled by 0.01, the label sits 0.4 lower in the world. The
    // camera is about 10.20 from the picture's centre and 10.28 from the label's, so sorting by
    // distance alone would draw the label first and the picture over it.
    Object& label = Rectangle(sign, "Label", {0.5f, 0.5f}, {0, -40}, {400, 100});
    auto& text = label.Add<Text>();
    text.text = "Fight";
    text.fontSize = 90;
    text.color = marigold;
    ui.SetScreenSize({640, 360});
    ui.LayoutNow();

    CameraView camera;
    camera.position = {0, 3, -10};
    // Tilts the view down towards the board: it is 2 lower and 10 away, an angle of about 11.3
    // degrees.
    camera.rotation = glm::angleAxis(glm::radians(11.f), Vec3(1, 0, 0));
    camera.clearColor = Color::Black();
    RenderTarget target({640, 360});
    UiRenderer drawer(renderer_->Shaders());
    DrawList overlay, world;
    drawer.Build(ui, overlay, &world);
    renderer_->BeginFrame();
    renderer_->Render(world, camera, &target);
    const Engine::Image picture = target.Capture();
    if (const char* keep = std::getenv("TARVEX_UI_SHOT")) SavePng(picture, keep);
    // Pixels are counted over the whole picture because perspective makes exact positions awkward
    // to predict. The two colours differ widely in red, so a pixel cannot count for both.
    int platePixels = 0, textPixels = 0;
    for (int y = 0; y < 360; ++y) {
        for (int x = 0; x < 640; ++x) {
            platePixels += Near(picture.At(x, y), plate) ? 1 : 0;
            textPixels += Near(picture.At(x, y), marigold) ? 1 : 0;
        }
    }
    EXPECT_GT(platePixels, 1000);
    EXPECT_GT(textPixels, 200);
}

}  // namespace
}  // namespace Tarvex::Engine
