/*
 * Builds the real interface templates and draws the shared widgets, the loading cover with its
 * version window, and the system windows. Building and a few values are asserted; the pictures are
 * not compared with anything, but Draw keeps them for viewing when its folder variable is set. The
 * fixture fills a small English text table before each test and clears it afterwards.
 */
#include "client/ui/loading_cover.h"
#include "client/ui/popups.h"
#include "client/ui/system_windows.h"
#include "client/ui/tarvex_button.h"
#include "client/ui/ui_timer.h"
#include "data/database/locales.h"
#include "tests/client/ui/client_ui_fixture.h"

namespace Tarvex::Client {
namespace {

using namespace Engine;
using Testing::ClientUiTest;

class Templates : public ClientUiTest {
protected:
    Templates() {
        // Each line is a key, a comma and the text. The "Update" expected on the version window's
        // button is the last entry here, so the two must change together.
        Database::Locales::Fill(Database::Language::en,
                                "locale:769,d\nlocale:772,h\nlocale:1471,m\nlocale:820,s\nlocale:8200,New version\n"
                                "locale:8203,A new version of the game is out.\nlocale:8206,Update\n");
    }
    // The text table is static and outlives the fixture, so without this the texts would leak into
    // later tests in the same process.
    ~Templates() override { Database::Locales::Clear(); }
};

/// Whether a template lays out on a canvas: it, or a template it is made from, has a rectangle. The others are
/// world objects, whose models and effects need the game's graphics; their areas test them.
bool IsInterfaceTemplate(const Catalogue& catalogue, std::string address) {
    // Follows the chain of `use` from a template to its base. The limit of 16 reads ends a chain
    // that loops back on itself, which then counts as no interface template.
    for (int depth = 0; depth < 16; ++depth) {
        const ContentNode node = catalogue.Read(address);
        if (node.Find("rect")) return true;
        const ContentNode* base = node.Find("use");
        if (!base) return false;
        address = base->AsString();
    }
    return false;
}

TEST_F(Templates, EveryInterfaceTemplateBuildsStrictlyAndWakes) {
    for (const AssetEntry* entry : catalogue.OfKind(AssetKind::Template)) {
        if (!IsInterfaceTemplate(catalogue, entry->address)) continue;
        // A throw fails only this template and the loop goes on; the trace names the address in
        // the failure.
        SCOPED_TRACE(entry->address);
        EXPECT_NO_THROW(Place(entry->address));
    }
    Run(0.1f);
}

/// The shared widgets on one sheet, drawn as the kit draws them.
TEST_F(Templates, TheSharedWidgetsDraw) {
    // Places are in canvas units from the top left corner, with y negative downwards. The buttons
    // are 300 wide and start at 60, 400 and 740, which leaves gaps of 40; a new widget has to fit
    // the 1920 x 1080 sheet without covering another.
    PlaceYaml(R"(
name: Sheet
rect: {anchor: stretch}
children:
  - {use: ui/game_button, name: Fight, rect: {anchor: top-left, pivot: top-left, at: [60, -60], size: [300, 110]}, with: {Text: {text: Fight}}}
  - {use: ui/game_button, name: Equip, rect: {anchor: top-left, pivot: top-left, at: [400, -60], size: [300, 110]}, with: {Text: {text: Equip}, Plaque: {faceTop: "#45DCC6", faceBottom: "#17A39F", lipColor: "#106673"}}}
  - {use: ui/game_button, name: Leave, rect: {anchor: top-left, pivot: top-left, at: [740, -60], size: [300, 110]}, with: {Text: {text: Leave}, Plaque: {faceTop: "#FF7F94", faceBottom: "#DE3A60", lipColor: "#8F2049"}}}
  - {use: ui/timer, name: Timer, rect: {anchor: top-left, pivot: top-left, at: [60, -230]}}
  - {use: ui/alert_badge, name: Red, rect: {anchor: top-left, pivot: top-left, at: [420, -240]}}
  - {use: ui/alert_badge, name: Green, rect: {anchor: top-left, pivot: top-left, at: [510, -240]}}
  - {use: ui/alert_badge, name: Yellow, rect: {anchor: top-left, pivot: top-left, at: [600, -240]}}
  - {use: ui/alert_badge, name: Arrow, rect: {anchor: top-left, pivot: top-left, at: [690, -240]}}
  - {use: ui/alert_badge, name: Free, rect: {anchor: top-left, pivot: top-left, at: [800, -240]}}
  - {use: ui/hint_bubble, name: Bubble, rect: {anchor: top-left, pivot: top-left, at: [60, -420]}}
  - {use: ui/popup_alert, name: Alert, rect: {anchor: top-left, pivot: top-left, at: [700, -420]}}
)");
    Object& sheet = *canvasObject.Find("Sheet");
    // 3725 s is 1 h 2 min 5 s. With false the time is not narrowed to a single unit, so there is
    // an hours cell for the check at the end.
    sheet.Find("Timer")->Get<UITimerBehaviour>()->SetStaticTime(3725, false);
    // All the badges come from one template, so each is cleared before its own kind is shown;
    // otherwise parts left on by the template could appear in the picture too.
    sheet.Find("Red")->Get<AlertBoxBehaviour>()->HideAll();
    sheet.Find("Red")->Get<AlertBoxBehaviour>()->ShowRedAlert("3");
    auto green = sheet.Find("Green")->Get<AlertBoxBehaviour>();
    green->HideAll();
    green->ShowGreenAlert("12", false);
    auto yellow = sheet.Find("Yellow")->Get<AlertBoxBehaviour>();
    yellow->HideAll();
    yellow->ShowYellowAlert("!");
    auto arrow = sheet.Find("Arrow")->Get<AlertBoxBehaviour>();
    arrow->HideAll();
    arrow->ShowArrowAlert("", false);
    auto free = sheet.Find("Free")->Get<AlertBoxBehaviour>();
    free->HideAll();
    free->ShowFreeAlert();
    auto bubble = sheet.Find("Bubble")->Get<PopupMessageBehaviour>();
    bubble->ShowTextAtBottomFrom("Tap Fight to find an opponent", *sheet.Find("Leave"), 0);
    sheet.Find("Alert")->Get<PopupAlertBehaviour>()->message->SetText("Reach arena 2 to unlock");
    Run(2);  // the cells glide to their numbers

    Draw("client_widgets");
    // This reads the text on show, not the number the cell is heading for, so it holds only once
    // the glide above has ended.
    EXPECT_EQ(sheet.Find("Timer")->Get<UITimerBehaviour>()->Cell(TimerValueType::h)->ValueText->text, "1");
}

TEST_F(Templates, TheCoverAndTheVersionWindowDraw) {
    Object& root = Place("ui/cross_scene");
    Ref<LoadingGroup> cover = root.Find("Cover")->Get<LoadingGroup>();
    ASSERT_TRUE(cover);
    // The percentage is cut, not rounded, so 42.9 shows as 42. The space before the number stays
    // even when the label is empty.
    cover->UpdateLoadingView(42.9f, "");
    EXPECT_EQ(cover->Loading_text->text, " 42 %");
    cover->CreateVersionWindow(false);
    // Drawn in the frame it is made, it already speaks the player's language.
    EXPECT_EQ(root.Find("Cover/VersionWindow/Panel/Update")->Get<Text>()->text, "Update");
    cover->CreateVersionWindow(false);  // never a second one
    Run(0.1f);
    EXPECT_EQ(root.Find("Cover")->GetAllInChildren<VersionWindowBehawior>().size(), 1u);
    Draw("client_cover_version");
}

TEST_F(Templates, TheSystemWindowsDraw) {
    for (std::string_view window : {"error_window", "exit_window", "need_download_window"}) {
        Ref<Object> made = runtime.templates().Instantiate(fmt::format("ui/{}", window), &canvasObject);
        if (auto error = made->Get<ErrorWindowBehaviour>()) {
            // The settings go in before Open so that the window opens with them. A window without
            // this behaviour is drawn just as it was instantiated.
            error->settings = {{"index", "2"}};
            error->Open();
        }
        Run(0.3f);
        Draw(fmt::format("client_{}", window));
        // Removed at once, not left for a later step, so that the next window is drawn without
        // this one on the canvas.
        DestroyNow(*made);
    }
}

}  // namespace
}  // namespace Tarvex::Client
