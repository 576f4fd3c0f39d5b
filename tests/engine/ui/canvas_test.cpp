/*
 * Builds small interfaces, lays them out and checks their rectangles, the meshes collected for
 * drawing, and which object a tap or drag reaches. Positions are mostly worked out in canvas
 * units, 1920 by 1080, and turned into pixels with Screen. A change is followed by LayoutNow where
 * its new geometry is to be measured or collected, while scrolling and gliding also need steps of
 * the runtime. Hit tests follow the drawing order, so what is in front takes the pointer. Faults
 * are counted and taken with TakeFaultCount, which shows that a mistake is reported once and not
 * on each use.
 */
#include <gmock/gmock.h>

#include <utility>

#include "engine/core/fault.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/scene/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_behaviours.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace Tarvex::Engine {
namespace {

using testing::ElementsAre;
using Testing::UiTest;

// Corners 0 and 2 are the lower left and the upper right, enough for a rectangle that is not
// rotated. On a screen canvas they come out in pixels, so expected values go through Screen first.
Rect Corners(const Object& object) {
    const auto corners = object.transform().WorldCorners();
    return {Vec2(corners[0]), Vec2(corners[2])};
}

// Compares with a tolerance, since scaling units to pixels leaves rounding errors.
void ExpectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f);
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f);
}

using Canvas_ = UiTest;

TEST_F(Canvas_, ScalesToTheScreenAndPlacesRectanglesByTheirAnchors) {
    Object& corner = Rectangle(canvasObject, "Corner", {1, 0}, {-40, 40}, {320, 110});
    Object& inner = Rectangle(corner, "Inner", {0, 1}, {10, -10}, {100, 50});
    ui.LayoutNow();
    // The anchor serves as the pivot too: the right edge is 1920 - 40 = 1880 and the left one 1880
    // - 320 = 1560.
    ExpectNear(Corners(corner), {Screen({1560, 40}), Screen({1880, 150})});
    // Hangs from the parent's upper left corner at (1560, 150), 10 in and 10 down, which puts its
    // top left at (1570, 140).
    ExpectNear(Corners(inner), {Screen({1570, 90}), Screen({1670, 140})});

    // A 4:3 window matched by height keeps the height and shows less width.
    ui.SetScreenSize({1024, 768});
    ui.LayoutNow();
    EXPECT_NEAR(canvasObject.transform().rect()->rect.Size().y, 1080, 1e-3f);
    // One unit is now 768 / 1080 of a pixel, about 0.711, so the margin of 40 units shrinks to
    // about 28.4 pixels.
    EXPECT_NEAR(Corners(corner).max.x, 1024 - 40 * 768 / 1080.f, 1e-3f);
}

TEST_F(Canvas_, RowsFitTheirContentAndExpandTheirChildren) {
    Object& row = Rectangle(canvasObject, "Row", {0, 1}, {0, 0}, {0, 0});
    auto& group = row.Add<HorizontalLayoutGroup>();
    group.spacing = 10;
    group.padding = {5, 5, 5, 5};
    auto& fitter = row.Add<ContentSizeFitter>();
    fitter.horizontalFit = fitter.verticalFit = FitMode::PreferredSize;
    Rectangle(row, "A", {0.5f, 0.5f}, {0, 0}, {100, 40});
    Object& b = Rectangle(row, "B", {0.5f, 0.5f}, {0, 0}, {60, 80});
    Object& hidden = Rectangle(row, "Hidden", {0.5f, 0.5f}, {0, 0}, {500, 500});
    // An inactive child must add neither its 500 units nor one more gap to the row.
    hidden.SetActive(false);
    ui.LayoutNow();
    // The width is the sum of the children, one gap and the padding, 180; the height is the
    // tallest child with the padding, 90.
    EXPECT_EQ(row.transform().rect()->rect.Size(), Vec2(5 + 100 + 10 + 60 + 5, 5 + 80 + 5));
    // B begins after the left padding, A and the gap: 5 + 100 + 10 = 115. Its top lies 5 below the
    // row's top, which is the top of the canvas.
    ExpectNear(Corners(b), {Screen({115, 1080 - 85}), Screen({175, 1080 - 5})});
}

TEST_F(Canvas_, LaysOutOnlyBelowWhatChangedAndSeesEveryKindOfChange) {
    // A fitted row of a text, a sized element and a plain box, beside a branch that nothing touches.
    Object& row = Rectangle(canvasObject, "Row", {0, 1}, {0, 0}, {0, 0});
    auto& group = row.Add<HorizontalLayoutGroup>();
    auto& fitter = row.Add<ContentSizeFitter>();
    fitter.horizontalFit = fitter.verticalFit = FitMode::PreferredSize;
    Object& label = Rectangle(row, "Label", {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& text = label.Add<Text>();
    text.text = "Go";
    Object& sized = Rectangle(row, "Sized", {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto& element = sized.Add<LayoutElement>();
    element.preferredSize = {50, 40};
    Object& box = Rectangle(row, "Box", {0.5f, 0.5f}, {0, 0}, {30, 20});
    Object& aside = Rectangle(canvasObject, "Aside", {1, 1}, {-10, -10}, {100, 100});
    Object& deep =
        Rectangle(Rectangle(aside, "Middle", {0.5f, 0.5f}, {0, 0}, {50, 50}), "Deep", {0, 0}, {0, 0}, {5, 5});
    ui.LayoutNow();
    // Measures through a const transform, apart from the access that the test uses for writing.
    const auto width = [&] { return std::as_const(row.transform()).rect()->rect.Size().x; };
    const float first = width();

    ui.LayoutNow();
    // The count belongs to the latest LayoutNow alone and is no running total: further down it is
    // 4 and then 1.
    EXPECT_EQ(ui.laidOut(), 0u) << "nothing changed";

    // Here and below the fields are simply assigned, with no call to announce it, so LayoutNow has
    // to find out by itself what changed.
    text.text = "Go on, and further";
    ui.LayoutNow();
    const float longer = width();
    EXPECT_GT(longer, first) << "a text's new size reaches the row";

    element.preferredSize.x = 90;
    ui.LayoutNow();
    // From 50 to 90. The row grows by exactly the difference.
    EXPECT_EQ(width(), longer + 40) << "an element's field";

    group.spacing = 5;
    ui.LayoutNow();
    // Three children have two gaps, and each grows by 5.
    EXPECT_EQ(width(), longer + 40 + 10) << "a group's field";

    box.SetActive(false);
    ui.LayoutNow();
    // The box takes its own 30 units and one gap of 5 with it, so of the 10 units of spacing 5
    // remain.
    EXPECT_EQ(width(), longer + 40 + 5 - 30) << "a child that leaves";

    // Moves the innermost rectangle, which changes no size above it, so the work is limited to the
    // way down to it.
    deep.transform().rect()->anchoredPosition = {7, 0};
    ui.LayoutNow();
    EXPECT_EQ(ui.laidOut(), 4u) << "the canvas, the branch, its middle and the moved one; the row is left alone";
    // Local positions count from the parent's centre, and the middle is 50 wide: its left edge is
    // at -25, and 7 further is -18.
    EXPECT_EQ(deep.transform().localPosition().x, -25 + 7) << "from the middle's lower left corner";

    // A new size of the screen moves the canvas's children; their own rectangles, and so all below, stay.
    ui.SetScreenSize({1024, 768});
    ui.LayoutNow();
    EXPECT_EQ(ui.laidOut(), 1u);
    EXPECT_NEAR(Corners(aside).max.x, 1024 - 10 * 768 / 1080.f, 1e-3f);
}

/// Counts what a button gets: every click, and the clicks it acts on.
class CountingButton : public Button {
public:
    int clicks = 0;
    // Counts before handing on to the base class, which raises Clicked only while the button is
    // interactable. So the counter also shows the taps that the button hears but does not act on.
    void OnClick() override {
        ++clicks;
        Button::OnClick();
    }
};

TEST_F(Canvas_, TapsReachTheFrontButtonAndNonInteractableButtonsStillHearThem) {
    Object& back = Rectangle(canvasObject, "Back", {0.5f, 0.5f}, {0, 0}, {400, 200});
    back.Add<UiImage>();
    auto& button = back.Add<CountingButton>();
    int acted = 0;
    Tracked listener;
    button.Clicked.Add(listener, [&] { ++acted; });

    Tap(Screen({960, 540}));
    EXPECT_EQ(button.clicks, 1);
    EXPECT_EQ(acted, 1);

    button.interactable = false;
    // A button that is not interactable still takes the tap; only the listener hears nothing.
    Tap(Screen({960, 540}));
    EXPECT_EQ(button.clicks, 2);
    EXPECT_EQ(acted, 1);

    // A group that does not block lets the pointer through; an image in front takes it.
    auto& group = back.Add<CanvasGroup>();
    group.blocksRaycasts = false;
    // The group sits on the button's own object and takes it out of hit testing with its image, so
    // not even the counter moves.
    Tap(Screen({960, 540}));
    EXPECT_EQ(button.clicks, 2);
    group.blocksRaycasts = true;
    Object& cover = Rectangle(canvasObject, "Cover", {0.5f, 0.5f}, {0, 0}, {100, 100});
    // The cover has no handler of its own. An image alone is enough to keep the tap from what lies
    // behind it.
    cover.Add<UiImage>();
    Tap(Screen({960, 540}));
    EXPECT_EQ(button.clicks, 2);
    // The cover ends at 1010 and the back reaches to 1160, so 1110 hits the back beside the cover.
    Tap(Screen({960 + 150, 540}));
    EXPECT_EQ(button.clicks, 3);

    // A nested canvas with its own sorting draws and hits in front, whatever its place among siblings.
    Object& popup = Rectangle(canvasObject, "Popup", {0.5f, 0.5f}, {150, 0}, {100, 100});
    // As first sibling the popup would be drawn and hit behind the back; only its own sorting can
    // bring it forward.
    popup.SetAsFirstSibling();
    popup.Add<Canvas>().overrideSorting = true;
    popup.Get<Canvas>()->sortingOrder = 5;
    auto& popupButton = popup.Add<CountingButton>();
    popup.Add<UiImage>();
    Tap(Screen({960 + 150, 540}));
    EXPECT_EQ(popupButton.clicks, 1);
    EXPECT_EQ(button.clicks, 3);
    // The popup is a separate draw, because its place in the order no longer follows from the
    // tree.
    EXPECT_EQ(ui.Collect().size(), 2u);

    // Layers come first: a canvas on a later layer is in front whatever its order.
    ui.SetSortingLayers({"Default", "CrossScene"});
    canvas->sortingLayer = "CrossScene";
    Tap(Screen({960 + 150, 540}));
    // The popup's order of 5 does not help against a later layer, so the button behind it gets the
    // tap again.
    EXPECT_EQ(button.clicks, 4);
    canvas->sortingLayer = "Nowhere";
    // An unknown layer falls back to the first layer, and the key is still usable for sorting.
    EXPECT_EQ(canvas->SortKey(), std::make_pair(0, 0));
    // Asked a second time so that the count below shows one fault for the name and not one for
    // each call.
    EXPECT_EQ(canvas->SortKey(), std::make_pair(0, 0));
    EXPECT_EQ(TakeFaultCount(), 1);
}

/// Counts the presses and clicks that reach a world object.
class PressCounter : public Behaviour, public PointerDownHandler, public PointerClickHandler {
public:
    int downs = 0, clicks = 0;
    void OnPointerDown(const PointerEventData&) override { ++downs; }
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

TEST_F(Canvas_, CollidersTakeThePointerWhereNoCanvasDoes) {
    // The taps below are raw pixels of this display, so {640, 360} is its centre, where the camera
    // looks.
    const Display display({.size = {1280, 720}, .vsync = false});
    Object& eye = scene.CreateObject("Camera");
    // Looks along positive z at the origin, where the unit stands with its box of 2 units.
    eye.transform().SetPosition({0, 0, -10});
    eye.Add<Camera>();
    Object& unit = scene.CreateObject("Unit");
    auto& counter = unit.Add<PressCounter>();
    unit.CreateChild("Body").Add<BoxCollider>().size = Vec3(2);  // the parent's handlers hear it too

    Tap({640, 360});
    // One tap makes both a press and a click, and each handler hears it once.
    EXPECT_EQ(counter.downs, 1);
    EXPECT_EQ(counter.clicks, 1);
    Tap({40, 40});
    EXPECT_EQ(counter.downs, 1) << "beside the collider";

    Object& cover = Rectangle(canvasObject, "Cover", {0.5f, 0.5f}, {0, 0}, {100, 100});
    cover.Add<UiImage>();
    // The same pixels that hit the collider before. A canvas is asked first, and the world gets
    // just what no canvas takes.
    Tap({640, 360});
    EXPECT_EQ(counter.downs, 1) << "an image in front takes the pointer";
}

TEST_F(Canvas_, AScrollingDragMovesTheListAndCancelsTheTap) {
    Object& view = Rectangle(canvasObject, "View", {0.5f, 0.5f}, {0, 0}, {400, 300});
    view.Add<UiImage>();
    view.Add<RectMask>();
    Object& content = Rectangle(view, "Content", {0.5f, 1}, {0, 0}, {400, 0});
    auto& column = content.Add<VerticalLayoutGroup>();
    // The rows are made without a width. Unless the column gives them its 400 units, there would
    // be nothing to tap.
    column.controlWidth = column.expandWidth = true;
    content.Add<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    std::vector<CountingButton*> rows;
    for (int i = 0; i < 10; ++i) {
        Object& row = Rectangle(content, "Row" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {0, 100});
        row.Add<UiImage>();
        rows.push_back(&row.Add<CountingButton>());
    }
    auto& scroll = view.Add<ScrollRect>();
    scroll.content = Ref<Transform>(content.transform());
    scroll.horizontal = false;
    ui.LayoutNow();
    // The content starts with no height; the fitter gives it that of its ten rows of 100.
    EXPECT_EQ(content.transform().rect()->rect.Size().y, 1000);

    // Lets the scroll rect take up its content before its position is read.
    runtime.RunSteps(1);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-4f);  // the top shows
    // The press starts on the second row: the view reaches from 390 to 690, and that row covers
    // 490 to 590.
    const Vec2 start = Screen({960, 540});
    Touch(start, PointerPhase::Began);
    for (int step = 1; step <= 10; ++step) {
        Touch(start + Vec2(0, step * 20.f), PointerPhase::Moved);
        // A step after each move spreads the drag over time, as real input would.
        runtime.RunSteps(1);
    }
    Touch(start + Vec2(0, 200), PointerPhase::Ended);
    // The drag has taken over the press, so none of the rows near the finger may see a click at
    // the release.
    EXPECT_THAT(rows[1]->clicks + rows[2]->clicks + rows[3]->clicks, 0);
    // The drag begins past the threshold: 180 pixels moved the list 270 of its 700 units.
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1 - 270 / 700.f, 0.02f);
    // Two seconds are enough for the glide after the release to die down, and the speed has to end
    // at exactly zero.
    runtime.RunSteps(120);
    EXPECT_EQ(scroll.velocity(), Vec2(0));
    EXPECT_GE(scroll.verticalNormalizedPosition(), 0);

    scroll.SetVerticalNormalizedPosition(1);
    // Puts the rows where the new scroll position wants them before the next tap is tested against
    // them.
    ui.LayoutNow();
    Tap(Screen({960, 540 + 150 - 50}));  // the first row, at the top of the view
    EXPECT_EQ(rows[0]->clicks, 1);
    // Rows scrolled out of the mask are not hit through it.
    Tap(Screen({960, 540 - 150 - 50}));
    // The tap at 340 lies in the middle of the fourth row, which covers 290 to 390, but below the
    // view's lower edge at 390. Only the mask keeps it off.
    EXPECT_EQ(rows[3]->clicks, 0);
}

TEST_F(Canvas_, AListAcrossAListHandsTheOtherDirectionOn) {
    Object& outer = Rectangle(canvasObject, "Page", {0.5f, 0.5f}, {0, 0}, {600, 400});
    outer.Add<UiImage>();
    Object& column = Rectangle(outer, "Column", {0.5f, 1}, {0, 0}, {600, 1200});
    auto& page = outer.Add<ScrollRect>();
    page.content = Ref<Transform>(column.transform());
    // Each list scrolls in one direction only: the page up and down with 800 units to spare, the
    // row sideways with 1200.
    page.horizontal = false;
    Object& row = Rectangle(column, "Row", {0.5f, 1}, {0, -100}, {600, 200});
    row.Add<UiImage>();
    Object& strip = Rectangle(row, "Strip", {0, 0.5f}, {0, 0}, {1800, 200});
    auto& cards = row.Add<ScrollRect>();
    cards.content = Ref<Transform>(strip.transform());
    cards.vertical = false;
    ui.LayoutNow();
    runtime.RunSteps(1);
    const float pageBefore = page.verticalNormalizedPosition();
    const float cardsBefore = cards.horizontalNormalizedPosition();

    // Mostly upwards over the row: the page scrolls, the row stays.
    const Vec2 start = Screen({960, 540 + 100});
    Touch(start, PointerPhase::Began);
    // Drifts 2 pixels sideways for every 20 upwards, so the direction has to be judged by the
    // larger part.
    for (int step = 1; step <= 5; ++step) Touch(start + Vec2(step * 2.f, step * 20.f), PointerPhase::Moved);
    Touch(start + Vec2(10, 100), PointerPhase::Ended);
    // The position is 1 at the top of the content, and dragging upwards takes it towards 0.
    EXPECT_LT(page.verticalNormalizedPosition(), pageBefore);
    // Compared exactly: the sideways drift of 10 pixels must not leak into the inner list.
    EXPECT_EQ(cards.horizontalNormalizedPosition(), cardsBefore);

    // Sideways: the row scrolls.
    page.StopMovement();
    Touch(start, PointerPhase::Began);
    for (int step = 1; step <= 5; ++step) Touch(start - Vec2(step * 20.f, 0), PointerPhase::Moved);
    Touch(start - Vec2(100, 0), PointerPhase::Ended);
    // The strip starts at its left end, so dragging to the left raises the position.
    EXPECT_GT(cards.horizontalNormalizedPosition(), cardsBefore);
}

TEST_F(Canvas_, BatchesNeighboursThatShareTheirPaintAndClipsToMasks) {
    Object& panel = Rectangle(canvasObject, "Panel", {0.5f, 0.5f}, {0, 0}, {400, 200});
    panel.Add<UiImage>().color = Color::FromRgb(0x332A5C);
    panel.Add<RectMask>();
    // Twice as wide as the panel, so it sticks out by 200 on either side and has to be cut.
    Object& wide = Rectangle(panel, "Wide", {0.5f, 0.5f}, {0, 0}, {800, 100});
    wide.Add<UiImage>();
    Object& label = Rectangle(panel, "Label", {0.5f, 0.5f}, {0, 0}, {400, 100});
    auto& text = label.Add<Text>();
    text.text = "Fight";
    text.fontSize = 48;
    text.outlineWidth = 0.1f;
    text.outlineColor = Color::FromRgb(0x1E1633);
    text.shadowOffset = {0, -0.07f};
    ui.LayoutNow();

    // Plain images and a text draw together.
    const auto draws = ui.Collect();
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].batches.size(), 1u);
    const UiBatch& batch = draws[0].batches[0];
    // The images carry no glyphs but join the batch of the text, which decides the font.
    EXPECT_EQ(batch.font, &ui.FindFont());
    size_t plain = 0, glyphs = 0;
    // Goes through the indices and not the vertices, so only what is really drawn counts, six for
    // each quad.
    for (const uint32_t index : batch.mesh.indices) {
        const UiVertex& vertex = batch.mesh.vertices[index];
        // Mesh positions are canvas units from the canvas's centre, so the panel of 400 ends at
        // 200 on both sides.
        EXPECT_LE(std::abs(vertex.position.x), 200 + 1e-3f);  // clipped to the panel
        (vertex.fill == UiFill::Text ? glyphs : plain)++;
        // The outline travels with each vertex, so texts with different outlines need not break a
        // batch for it.
        if (vertex.fill == UiFill::Text) EXPECT_EQ(vertex.outline, Color::FromRgb(0x1E1633));
    }
    // Two images of one quad each need 12 indices. It is a lower bound, as clipping may add
    // triangles.
    EXPECT_GE(plain, 12u);
    EXPECT_EQ(glyphs, 5u * 2 * 6);  // five glyphs and their shadows

    // A face that does not exist is reported once and drawn in the default face.
    text.font = "Nonexistent";
    // Compares addresses: the fallback is the default font itself and not a copy of it.
    EXPECT_EQ(&ui.FindFont("Nonexistent"), &ui.FindFont());
    EXPECT_EQ(TakeFaultCount(), 1);
    // Looks the missing face up again while building the text, and this time without a new fault.
    ui.Collect();
    EXPECT_EQ(TakeFaultCount(), 0);
    text.font = "";

    // Auto size shrinks a long text into its box.
    text.autoSize = true;
    text.maxSize = 200;
    // Without wrapping the text stays on one line, so only a smaller size can make it fit the box
    // of 400 by 100.
    text.wrap = false;
    EXPECT_LT(text.Layout().fontSize, 200);
    // Above 60 and so above the fontSize of 48 set earlier: the box decides the size, and the text
    // may also grow.
    EXPECT_GT(text.Layout().fontSize, 60);
}

/// Leans an image's top edge to the right, as a modifier of its mesh.
class Lean : public Behaviour, public MeshModifier {
public:
    void ModifyMesh(UiMesh& mesh, const Rect& rect) override {
        for (UiVertex& v : mesh.vertices) {
            // An exact comparison works because the vertices of the top edge carry the rectangle's
            // own upper bound. Vertices between the edges stay where they are.
            if (v.position.y == rect.max.y) v.position.x += 10;
        }
    }
};

TEST_F(Canvas_, MeshModifiersChangeWhatTheirGraphicBuilt) {
    Object& plain = Rectangle(canvasObject, "Plain", {0.5f, 0.5f}, {-300, 0}, {100, 50});
    plain.Add<UiImage>();
    Object& leaning = Rectangle(canvasObject, "Leaning", {0.5f, 0.5f}, {300, 0}, {100, 50});
    leaning.Add<UiImage>();
    leaning.Add<Lean>();
    ui.LayoutNow();
    // Kept in a local, since the mesh below is a reference into it.
    const auto draws = ui.Collect();
    const UiMesh& mesh = draws[0].batches[0].mesh;
    // Four vertices for each image, the plain one first. It stops the test if the count differs,
    // as the lines below use fixed indices.
    ASSERT_EQ(mesh.vertices.size(), 8u);
    EXPECT_EQ(mesh.vertices[2].position, Vec2(-250, 25));  // the plain one's upper right
    // The centre at 300 plus half the width is 350, and the modifier adds 10. Both images still
    // share one batch.
    EXPECT_EQ(mesh.vertices[6].position, Vec2(360, 25));   // leaning by 10
    // A lower corner, which the modifier leaves alone.
    EXPECT_EQ(mesh.vertices[4].position, Vec2(250, -25));
}

TEST_F(Canvas_, WorldCanvasesAreHitThroughTheWorldCamera) {
    Object& board = scene.CreateObject("Board");
    // These are world units: no scaler turns them into pixels, and the size on screen follows from
    // the camera.
    board.transform().MakeRect().sizeDelta = {4, 2};
    board.Add<Canvas>().mode = CanvasMode::World;
    board.transform().SetPosition({0, 1, 0});
    Object& sign = Rectangle(board, "Sign", {0.5f, 0.5f}, {0, 0}, {2, 1});
    sign.Add<UiImage>();
    auto& button = sign.Add<CountingButton>();
    CameraView camera;
    // At the height of the board and straight in front of it, so the middle of the screen falls on
    // the middle of the sign.
    camera.position = {0, 1, -10};
    ui.LayoutNow();
    Tap({640, 360});
    EXPECT_EQ(button.clicks, 0);  // no world camera: world canvases are not hit
    ui.SetWorldCamera(&camera);
    // The same tap as before; the camera is all that has changed.
    Tap({640, 360});
    EXPECT_EQ(button.clicks, 1);
    EXPECT_TRUE(ui.IsReachable(sign));
    const Rect onScreen = *ui.ScreenRect(sign);
    EXPECT_NEAR(onScreen.Centre().x, 640, 0.5f);
    EXPECT_NEAR(onScreen.Centre().y, 360, 0.5f);
}

TEST_F(Canvas_, CameraCanvasesFillTheirCamerasViewAtTheirDistance) {
    Object& eye = scene.CreateObject("Eye");
    auto& camera = eye.Add<Camera>();
    camera.fieldOfView = 18;
    eye.transform().SetPosition({2, 30, -40});
    // Away from the origin and tilted, so a canvas that followed only the position or only the
    // rotation would miss the screen's corner.
    eye.transform().SetEuler({48, 0, 0});
    Object& board = scene.CreateObject("Board");
    board.Add<CanvasScaler>();
    auto& hud = board.Add<Canvas>();
    hud.mode = CanvasMode::Camera;
    hud.camera = camera;
    hud.planeDistance = 20;
    Object& corner = Rectangle(board, "Corner", {0, 0}, {0, 0}, {192, 108});
    corner.transform().rect()->pivot = {0, 0};
    corner.Add<UiImage>();
    auto& button = corner.Add<CountingButton>();
    ui.LayoutNow();
    // Taken after the layout and kept in a local, because the interface is given its address and
    // uses it in the checks below.
    const CameraView view = camera.View();
    ui.SetWorldCamera(&view);
    // 1920 x 1080 units on a 1280 x 720 screen: the corner's tenth of each side is the screen's lower left tenth.
    const Rect onScreen = *ui.ScreenRect(corner);
    EXPECT_NEAR(onScreen.min.x, 0, 0.5f);
    EXPECT_NEAR(onScreen.min.y, 0, 0.5f);
    EXPECT_NEAR(onScreen.max.x, 128, 0.5f);
    EXPECT_NEAR(onScreen.max.y, 72, 0.5f);
    // The canvas is centred on the line of sight, so its distance from the eye is the plane
    // distance itself.
    EXPECT_NEAR(glm::length(board.transform().position() - eye.transform().position()), 20, 1e-3f);
    // Raw pixels, well inside the corner's 128 by 72.
    Tap({60, 30});
    EXPECT_EQ(button.clicks, 1);
}

TEST_F(Canvas_, KnowsWhetherATapWouldReachAControl) {
    Object& button = Rectangle(canvasObject, "Fight", {0.5f, 0.5f}, {0, 0}, {200, 100});
    button.Add<UiImage>();
    button.Add<Button>();
    Object& label = Rectangle(button, "Label", {0.5f, 0.5f}, {0, 0}, {200, 100});
    // Lets the pointer through to the button beneath.
    label.Add<Text>().raycastTarget = false;
    // Centred at 960 + 2000 = 2960, far to the right of a canvas of 1920 units.
    Object& offscreen = Rectangle(canvasObject, "Away", {0.5f, 0.5f}, {2000, 0}, {200, 100});
    offscreen.Add<UiImage>();
    ui.LayoutNow();
    EXPECT_TRUE(ui.IsReachable(button));
    // The label takes no pointer itself, yet it counts as reachable, because a tap on it arrives
    // at the button it belongs to.
    EXPECT_TRUE(ui.IsReachable(label));
    EXPECT_FALSE(ui.IsReachable(offscreen));
    Object& cover = Rectangle(canvasObject, "Cover", {0.5f, 0.5f}, {0, 0}, {300, 300});
    cover.Add<UiImage>();
    ui.LayoutNow();
    // The cover of 300 by 300 hides all of the button's 200 by 100, so no point of it is left to
    // tap.
    EXPECT_FALSE(ui.IsReachable(button));
    // With the cover out of the way, only the button's own inactive state can make the answer
    // false.
    cover.SetActive(false);
    button.SetActive(false);
    EXPECT_FALSE(ui.IsReachable(button));
}

TEST_F(Canvas_, BuildsFromContentStrictly) {
    const auto built = Load(R"(
name: Window
rect: {anchor: center, size: [600, 400]}
with:
  Image: {color: "#463B7C", type: sliced}
  CanvasGroup: {alpha: 0.5}
children:
  - name: Title
    rect: {anchor: stretch-top, pivot: top, at: [0, -20], size: [0, 60]}
    with: {Text: {text: "<color=#FFB327>Level</color> up!", fontSize: 42, alignment: middle-center, outlineWidth: 0.1}}
  - name: Ok
    rect: {anchor: bottom, pivot: bottom, at: [0, 30], size: [240, 90]}
    with: {Image: {}, Button: {}}
)",
                            &canvasObject);
    // The result is dereferenced below, so a failed load has to stop the test here.
    ASSERT_TRUE(built);
    // The colour tags are read as markup and do not belong to the visible text.
    EXPECT_EQ(built->Find("Title")->Get<Text>()->VisibleText(), "Level up!");
    ui.LayoutNow();
    // The window covers 340 to 740 in height. The button stands 30 above its lower edge, from 370
    // to 460, and reaches 120 to either side of 960.
    ExpectNear(Corners(*built->Find("Ok")), {Screen({840, 370}), Screen({1080, 460})});
    // The first vertex belongs to the window's own image. Its colour is opaque, so the alpha of
    // 0.5 comes from the group alone.
    EXPECT_FLOAT_EQ(ui.Collect()[0].batches[0].mesh.vertices[0].color.a, 0.5f);

    // A misspelt field must fail the load and not be passed over, even when the fields beside it
    // are valid.
    EXPECT_THROW(Load("name: X\nwith: {Text: {fontSize: 10, nonsense: 1}}\n", &canvasObject), ContentError);
    // The same goes for a known field with a value that is not one of its choices.
    EXPECT_THROW(Load("name: X\nwith: {Text: {alignment: sideways}}\n", &canvasObject), ContentError);
}

}  // namespace
}  // namespace Tarvex::Engine
