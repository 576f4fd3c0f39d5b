/*
 * Runs the arena change show against real menu arenas: the fixture builds both from YAML, and the
 * tests step time to see what is visible at each stage. TryStartShow acts on shared state, namely
 * the player's rating, the tutorial stage and the mark on the battle result, so Promoted has to
 * run before it. The show first prepares the islands, then waits while its flag is set, and only
 * afterwards plays and uses up the mark.
 */
#include "menu/main/arena_change_show.h"

#include "client/battle_result/battle_data_container.h"
#include "data/database/locales.h"
#include "data/database/tutorial_tables.h"
#include "menu/main/menu_arenas.h"
#include "tests/menu/menu_fixture.h"

namespace Tarvex::Client {
namespace {

/// The menu's arena models and the change show with the real timeline, curtains and island models.
class ArenaChangeShow : public Testing::MenuFixture {
protected:
    ArenaChangeShow() {
        // A stage equal to the table's total count means the tutorial is finished. With stage 1
        // the last test sees no show start at all.
        player->tutorial.hard_tutorial_state(static_cast<uint16_t>(Database::Tutorial::Instance().TotalCount()));
        arenas = PlaceYaml(R"(
name: Arenas
with: {MenuArenasBehaviour: {ArenaContainer: Container}}
children: [{name: Container}])")
                     .Get<MenuArenasBehaviour>()
                     .Get();
        show = PlaceYaml(R"(
name: Show
with:
  MainMenuArenaChangeBehaviour: {ArenaChangeEffect: Effect, director: Director, ArenaContainer: Kept, ArenaNameText: Effect/Name, WaitForTutorMenu: true}
children:
  - {name: Kept}
  - {name: Director, with: {TimelinePlayer: {timeline: menu/arena/change_show, playOnAwake: false}}}
  - name: Effect
    active: false
    rect: {anchor: stretch}
    children:
      - {use: menu/arena/curtains, name: From}
      - {use: menu/arena/curtains, name: To}
      - {name: Name, active: false, rect: {size: [300, 60]}, with: {Image: {}}, children: [{name: Label, rect: {anchor: stretch}, with: {Text: {text: ""}}}]})")
                   .Get<MainMenuArenaChangeBehaviour>()
                   .Get();
        result = &scene.CreateObject("BattleData").Add<BattleDataContainer>();
    }
    // Current and max rating move together, and the arenas are enabled last, once the new rating
    // is in place, because the test reads their active arena straight afterwards.
    void Promoted(uint32_t rating) {
        player->rating.current(rating);
        player->rating.max(rating);
        Rebuild();
        result->isNewArenaForChanged = true;
        arenas->Enable();
    }
    Engine::Object& Kept() { return *show->object().Find("Kept"); }

    MenuArenasBehaviour* arenas = nullptr;
    MainMenuArenaChangeBehaviour* show = nullptr;
    BattleDataContainer* result = nullptr;
};

TEST_F(ArenaChangeShow, ItCarriesThePlayerFromTheArenaBeforeAndWaitsForTheMenuTutorial) {
    // A rating of 320 lands in the third arena, which is why the title expected below is
    // battlefields:3:title.
    Promoted(320);
    MenuArenaBehaviour* reached = arenas->GetActiveArena();
    ASSERT_NE(reached, nullptr);
    show->TryStartShow();
    // Prepared: the second arena's island in front, the third's hidden, but nothing plays yet.
    ASSERT_EQ(Kept().childCount(), 1u);
    EXPECT_EQ(Kept().child(0).name(), "BrookIsland");
    EXPECT_FALSE(reached->object().activeSelf());
    Run(1);
    EXPECT_FALSE(show->ArenaChangeEffect->activeSelf());
    EXPECT_TRUE(result->CheckForNewArenaForChanged()) << "the mark stays while the show waits";

    int done = 0;
    Engine::Event<>& finished = MainMenuArenaChangeBehaviour::ChangeArenaDone();
    // The event is reached through a static accessor and the handler holds a reference to a local,
    // so it has to be removed before the test returns.
    finished.Add(*show, [&done] { ++done; });
    show->WaitForTutorMenu = false;
    Run(0.2f);
    EXPECT_TRUE(show->ArenaChangeEffect->activeSelf());
    EXPECT_FALSE(result->CheckForNewArenaForChanged());
    // The label sits below an object that the YAML creates inactive, so the search has to include
    // inactive children.
    EXPECT_EQ(show->ArenaNameText->GetInChildren<Engine::Text>(Engine::Inactive::Include)->text,
              Database::Locales::Get("battlefields:3:title"));
    Run(4);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Kept().childCount(), 0u) << "the island left behind is gone";
    EXPECT_TRUE(reached->object().activeSelf());
    EXPECT_FALSE(show->ArenaChangeEffect->activeSelf());
    finished.Remove(*show);
}

TEST_F(ArenaChangeShow, NothingPlaysInTheBattleTutorialOrWithoutANewArena) {
    Promoted(320);
    player->tutorial.hard_tutorial_state(1);
    Rebuild();
    show->TryStartShow();
    EXPECT_EQ(Kept().childCount(), 0u);
    // With the tutorial finished again, the missing mark is the one thing left that can stop the
    // show.
    player->tutorial.hard_tutorial_state(static_cast<uint16_t>(Database::Tutorial::Instance().TotalCount()));
    Rebuild();
    result->isNewArenaForChanged = false;
    show->TryStartShow();
    EXPECT_EQ(Kept().childCount(), 0u);
}

}  // namespace
}  // namespace Tarvex::Client
