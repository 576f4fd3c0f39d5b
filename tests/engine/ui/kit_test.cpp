/*
 * Loads the interface templates from the project's content, lays them out under the test canvas
 * and checks them by drawing, by reading vertices and by tapping. The display and renderer are
 * shared by the whole suite, while each test has its own catalogue and canvas. Content goes from
 * YAML through Place into objects, then through layout and a runtime step into a picture and a
 * draw call count. The sprite test uses a small catalogue of its own, written to a temporary
 * folder, in place of the project's sprites.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "engine/core/build_info.h"
#include "engine/core/fault.h"
#include "engine/render/display.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/catalogue.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite_sheet.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/overlay_drawing.h"

namespace Tarvex::Engine {
namespace {

/// The interface kit's templates from the real content, on a 1280 x 720 screen.
class Kit : public Testing::UiTest {
protected:
    // Runs once for the suite, so the window and the renderer are not created anew for each test.
    // The renderer is built on the display and needs it to exist first.
    static void SetUpTestSuite() {
        display_ = std::make_unique<Display>(DisplaySettings{.size = {1280, 720}, .vsync = false});
        renderer_ = std::make_unique<Renderer>(*display_);
    }
    static void TearDownTestSuite() {
        // The reverse of the order of creation: the renderer refers to the display and has to go
        // while that still exists.
        renderer_.reset();
        display_.reset();
    }

    // The runtime is given the address of the member, so templates named by "use" are looked up in
    // this catalogue for as long as the fixture lives.
    Kit() : catalogue(Catalogue::Load(ProjectFolder() / "content")) { runtime.templates().SetSource(&catalogue); }

    // The YAML becomes a child of the canvas, and the returned reference is to the root of what
    // was loaded.
    Object& Place(std::string_view yaml) { return *Load(yaml, &canvasObject); }

    Engine::Image Draw() {
        // Layout and one step come first so that the picture shows final rectangles and whatever
        // components do in a step. The call count is read straight after the drawing, before
        // another drawing could replace it.
        ui.LayoutNow();
        runtime.RunSteps(1);
        Engine::Image picture = Tarvex::Testing::DrawOverlay(*renderer_, ui, {1280, 720});
        drawCalls = renderer_->Stats().drawCalls;
        return picture;
    }

    // Zero until Draw has run, then the count for the latest picture.
    int drawCalls = 0;

    Catalogue catalogue;
    // Static because SetUpTestSuite and TearDownTestSuite run without a fixture object.
    static inline std::unique_ptr<Display> display_;
    static inline std::unique_ptr<Renderer> renderer_;
};

TEST_F(Kit, AScreenOfKitWidgetsIsAShortFile) {
    Place(R"(
name: Sheet
rect: {anchor: stretch}
children:
  - {use: ui/text/display, name: Heading, rect: {anchor: top-left, pivot: top-left, at: [40, -30], size: [900, 110]}, with: {Text: {text: "Display 72", alignment: middle-left}}}
  - use: ui/panel
    name: Buttons
    rect: {anchor: top-left, pivot: top-left, at: [40, -170], size: [900, 200]}
    with:
      HorizontalLayoutGroup: {padding: [24, 24, 40, 40], spacing: 14, childAlignment: middle-left}
    children:
      - {use: ui/button_primary, name: Fight, rect: {size: [160, 78]}, with: {Text: {text: Fight}}}
      - {use: ui/button_secondary, name: Equip, rect: {size: [160, 78]}, with: {Text: {text: Equip}}}
      - {use: ui/button_danger, name: Leave, rect: {size: [160, 78]}, with: {Text: {text: Leave}}}
      - {use: ui/button_disabled, name: Locked, rect: {size: [160, 78]}, with: {Text: {text: Equip}}}
      - {use: ui/button_primary, name: Pressed, rect: {size: [160, 78]}, with: {Text: {text: Fight}, Plaque: {pressed: true}}}
  - use: ui/popup
    name: LevelUp
    rect: {anchor: top-right, pivot: top-right, at: [-60, -170], size: [560, 400]}
  - use: ui/tabs
    name: Tabs
    rect: {anchor: top-left, pivot: top-left, at: [40, -385], size: [640, 92]}
    children:
      - {use: ui/tab, name: Units, with: {Toggle: {group: .., isOn: true}}}
      - {use: ui/tab, name: Heroes, with: {Toggle: {group: ..}}}
      - {use: ui/tab, name: Boxes, with: {Toggle: {group: ..}}}
  - {use: ui/progress_bar, name: Account, rect: {anchor: top-left, pivot: top-left, at: [40, -552], size: [460, 50]}, with: {Slider: {value: 0.72}}}
  - {use: ui/progress_bar_gold, name: Pass, rect: {anchor: top-left, pivot: top-left, at: [40, -492], size: [460, 50]}, with: {Slider: {value: 0.7}}}
  - {use: ui/health_bar, name: Health, rect: {anchor: top-left, pivot: top-left, at: [560, -505]}}
  - {use: ui/badge, name: Count, rect: {anchor: top-left, pivot: center, at: [580, -577]}}
  - {use: ui/level_badge, name: Level, rect: {anchor: top-left, pivot: center, at: [680, -577]}}
  - {use: ui/tag, name: New, rect: {anchor: top-left, pivot: center, at: [800, -577]}, with: {Text: {text: New}}}
  - {use: ui/coin, name: Coin, rect: {anchor: top-left, pivot: center, at: [900, -577]}}
  - {use: ui/gem, name: Gem, rect: {anchor: top-left, pivot: center, at: [970, -577]}}
  - {use: ui/mana, name: Mana, rect: {anchor: top-left, pivot: center, at: [1040, -577]}}
  - {use: ui/star, name: Star, rect: {anchor: top-left, pivot: center, at: [1110, -577]}}
  - {use: ui/card_frame, name: Card, rect: {anchor: top-left, pivot: top-left, at: [40, -640]}}
  - {use: ui/card_rare, name: RareCard, rect: {anchor: top-left, pivot: top-left, at: [256, -640]}}
  - {use: ui/card_epic, name: EpicCard, rect: {anchor: top-left, pivot: top-left, at: [472, -640]}}
  - {use: ui/card_legendary, name: LegendaryCard, rect: {anchor: top-left, pivot: top-left, at: [688, -640]}}
  - {use: ui/text/body, name: Languages, rect: {anchor: top-left, pivot: top-left, at: [940, -640], size: [900, 200]}, with: {Text: {text: "Fight · Бой · Lucha · Luta — ¿Listo? Готов!", alignment: upper-left}}}
)");
    canvasObject.FindDescendant("Title")->Get<Text>()->SetText("Level up!");
    for (const char* tab : {"Units", "Heroes", "Boxes"}) {
        // The search starts at the tab, not at the canvas, because each tab has a descendant named
        // "Label" and the name alone would not tell them apart. The same goes for the chained
        // searches below.
        canvasObject.FindDescendant(tab)->FindDescendant("Label")->Get<Text>()->SetText(tab);
    }
    canvasObject.FindDescendant("Account")->FindDescendant("Label")->Get<Text>()->SetText("720 / 1,000");
    canvasObject.FindDescendant("Pass")->FindDescendant("Label")->Get<Text>()->SetText("14 / 20");
    // Only the fill of one segment is changed, so the bar is drawn with a partly filled segment.
    canvasObject.FindDescendant("Health")
        ->FindDescendant("Segment3")
        ->FindDescendant("Fill")
        ->Get<UiImage>()
        ->fillAmount = 0.45f;
    canvasObject.FindDescendant("Count")->FindDescendant("Label")->Get<Text>()->SetText("3");
    canvasObject.FindDescendant("Level")->FindDescendant("Label")->Get<Text>()->SetText("12");
    canvasObject.FindDescendant("Card")->FindDescendant("Value")->Get<Text>()->SetText("2");
    canvasObject.FindDescendant("Card")->FindDescendant("Level")->Get<Text>()->SetText("Level 9");

    const Engine::Image picture = Draw();
    // With the variable set, the picture is also saved to the path it holds, to be looked at by
    // eye; the checks do not depend on it.
    if (const char* keep = std::getenv("TARVEX_UI_SHOT")) SavePng(picture, keep);
    // Problems met while loading, laying out or drawing may be reported as faults without stopping
    // the test, so the count has to be checked explicitly.
    EXPECT_EQ(TakeFaultCount(), 0);
    EXPECT_EQ(drawCalls, 1);  // plaques and texts of one font: the whole sheet in one call

    // The primary button's face is marigold, its lip darker, and a tap on it clicks.
    int clicks = 0;
    Tracked listener;
    canvasObject.FindDescendant("Fight")->Get<Button>()->Clicked.Add(listener, [&] { ++clicks; });
    const auto corners = canvasObject.FindDescendant("Fight")->transform().WorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the middle of the button.
    const Vec2 centre = (Vec2(corners[0]) + Vec2(corners[2])) / 2.f;
    Tap(centre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Kit, APressedButtonSinksIntoItsLipAndRebounds) {
    Object& button = Place("{use: ui/button_primary, name: Fight, with: {Text: {text: Fight}}}");
    // The label rides on the face: where its glyphs are tells where the face is.
    const auto faceTop = [&] {
        // Lays out again on each call, so that the vertices reflect the button's present state.
        // The last batch of the first draw is read, and the highest y among its vertices is taken
        // as the position; the start value lies below any real vertex.
        ui.LayoutNow();
        const auto draws = ui.Collect();
        float top = -1e9f;
        for (const UiVertex& v : draws[0].batches.back().mesh.vertices) top = std::max(top, v.position.y);
        return top;
    };
    // Measured before the first touch; the later measurements are compared with this one.
    const float resting = faceTop();
    // Taken while the button is at rest and used for both touches, so the release falls on the
    // same point as the press.
    const Vec2 centre = ui.ScreenRect(button).value().Centre();
    Touch(centre, PointerPhase::Began);
    runtime.RunSteps(4);  // 60 ms and more
    // The face must have dropped by 9 units after four steps, so the way down is complete by then.
    EXPECT_NEAR(resting - faceTop(), 12 - 3, 0.01f);
    Touch(centre, PointerPhase::Ended);
    runtime.RunSteps(4);
    // The way back is slower than the way down: four steps are not enough for it, but ten in all
    // are.
    EXPECT_GT(resting - faceTop(), 0.1f);  // still rising after 60 ms
    runtime.RunSteps(6);
    // An exact comparison: the movement has to end on the resting position itself, not merely come
    // near it.
    EXPECT_EQ(faceTop(), resting);
}

TEST_F(Kit, SpriteSheetsGiveImagesTheirPictures) {
    const auto folder = std::filesystem::temp_directory_path() / "tarvex-sprites";
    // A folder left by an earlier run is no obstacle: it is reused, and opening the files for
    // writing empties them.
    std::filesystem::create_directories(folder);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before the catalogue reads it.
    std::ofstream(folder / "red.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="8">)"
                                         R"(<rect width="16" height="8" fill="#FF0000"/></svg>)";
    // The size given here overrides the picture's own 16 x 8: the sprite must report 64 x 32.
    std::ofstream(folder / "sprites.yaml") << "sprites:\n"
                                              "  red: {file: art/red, size: [64, 32], border: [8, 8, 8, 8]}\n";
    // Two steps of naming: the sheet names the picture "art/red", and the catalogue maps that name
    // to red.svg in the folder.
    const Catalogue sprites = Catalogue::Read(
        ContentNode::Parse("files: {art/red: red.svg}\ndata: {ui/sprites: sprites.yaml}\n", "catalogue.yaml"), folder);
    LoadSpriteSheet(ui, sprites, "ui/sprites");
    const UiSprite* red = ui.FindSprite("red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->frame.size, Vec2(64, 32));
    EXPECT_EQ(red->frame.border, Vec4(8));

    Object& box = Rectangle(canvasObject, "Box", {0.5f, 0.5f}, {0, 0}, {300, 300});
    auto& image = box.Add<UiImage>();
    // The image holds the sprite's name, so the sheet has to be loaded into the same ui that draws
    // it.
    image.sprite = "red";
    image.type = ImageType::Sliced;
    const Engine::Image picture = Draw();
    // Uses the same variable as the widget sheet, so when both tests run with it set, the later
    // picture replaces the earlier one.
    if (const char* keep = std::getenv("TARVEX_UI_SHOT")) SavePng(picture, keep);
    // The middle of the 1280 x 720 picture, well inside the 300 x 300 box and away from its sliced
    // borders. The limits leave a little room for rounding in colour conversion.
    const Color middle = picture.At(640, 360);
    EXPECT_GT(middle.r, 0.95f);
    EXPECT_LT(middle.g, 0.05f);

    // The same sheet without a size. The entry stands on the second line of the file, and the
    // error must name that place, so moving it means changing the expected "sprites.yaml:2".
    std::ofstream(folder / "sprites.yaml") << "sprites:\n  red: {file: art/red}\n";
    const Catalogue broken = Catalogue::Read(
        ContentNode::Parse("files: {art/red: red.svg}\ndata: {ui/sprites: sprites.yaml}\n", "catalogue.yaml"), folder);
    EXPECT_THAT([&] { LoadSpriteSheet(ui, broken, "ui/sprites"); },
                testing::ThrowsMessage<ContentError>(testing::HasSubstr("sprites.yaml:2")));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Tarvex::Engine
