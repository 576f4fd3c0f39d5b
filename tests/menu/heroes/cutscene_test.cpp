/*
 * Tests the cutscene player, which has nothing to play here, and the text pop-up, from its text
 * and colour to its removal. Both are placed from YAML and advanced with Run.
 */
#include <gtest/gtest.h>

#include "data/database/unit_tables.h"
#include "engine/ui/text.h"
#include "menu/heroes/cutscene_window.h"
#include "tests/menu/menu_fixture.h"

namespace Tarvex::Client {
namespace {

using CutsceneTest = Testing::MenuFixture;

TEST_F(CutsceneTest, ACutsceneWithoutATemplateLastsNothingAndAHeroWithoutAPlaySetPlaysNothing) {
    auto& holder =
        PlaceYaml("name: Holder\nwith: {CutsceneWindowBehaviour: {cutsceneConfig: settings/cutscene_config}}");
    Run(0.1f);
    CutsceneWindowBehaviour& player = *holder.Get<CutsceneWindowBehaviour>();
    EXPECT_EQ(player.PlayCutscene(0), 0);
    // Half a second passes afterwards, so a cutscene started with a delay within it would show up
    // in the pool.
    player.PlayCutsceneSetManager(1);
    Run(0.5f);
    EXPECT_EQ(player.PooledCount(), 0u);
    // Stopping has to work with nothing running.
    player.StopCutSceneRoutines();
}

TEST_F(CutsceneTest, ThePopUpTakesTheHerosColourShowsItsTextAsGivenAndGoesWhenClosed) {
    auto& made = PlaceYaml(R"(
name: Cutscene
rect: {anchor: stretch}
with: {CutsceneWindow: {textHeader: Header, showUpLasting: 0.25}}
children: [{name: Header, rect: {anchor: stretch}, with: {Text: {text: ""}}}]
)");
    Run(0.5f);
    CutsceneWindow& window = *made.Get<CutsceneWindow>();
    window.SetTextParams("locale:1291", 1);
    EXPECT_EQ(window.textHeader->text, "locale:1291") << "the text is not looked up";
    EXPECT_EQ(window.textHeader->color, *Engine::Color::Parse(Database::Heroes::Instance().Find(1)->color));
    int closed = 0;
    window.windowClosedEvent.Add(window, [&closed] { ++closed; });
    // This reference turns false when the object is destroyed, whereas `window` must not be used
    // after that.
    const Engine::Ref<Engine::Object> object(&made);
    window.CloseWindow();
    // The event comes within the call to CloseWindow, while the object lasts until its 0.25 s
    // animation is over.
    EXPECT_EQ(closed, 1);
    Run(0.5f);
    EXPECT_FALSE(object) << "destroyed once it has shrunk away";
}

}  // namespace
}  // namespace Tarvex::Client
