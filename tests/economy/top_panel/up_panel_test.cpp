/*
 * Checks the top panel's visible items, its account level and its counters as the profile changes.
 * The account starts with 650 of the 700 experience that level 6 asks for. A level gained in the
 * profile is not shown at once: the account keeps the old level with a full bar until
 * ParticlesCame is called, and then moves on and opens the level-up window.
 */
#include "economy/top_panel/up_panel_behaviour.h"

#include "engine/ui/canvas.h"
#include "tests/menu/menu_fixture.h"

namespace Tarvex::Client {
namespace {

/// The Home scene's top panel on a window manager whose level-up window is a counting window.
class TopPanel : public Testing::MenuFixture {
protected:
    TopPanel() {
        player->level.level(6);
        player->level.exp(650);
        Rebuild();
        panel = PlaceYaml("{use: menu/top_panel, name: UpPanel}").Get<UpPanelBehaviour>().Get();
        manager->Windows.resize(WindowManager::kLevelUpWindow + 1);
        // The level-up window is opened through this slot, so the list has to reach it.
        manager->Windows[WindowManager::kLevelUpWindow] = Engine::Ref<WindowBehaviour>(&levelUp);
        manager->InitWindows([] {});
        manager->OpenWindow(main);
        Run(0.6f);
    }
    // An item may stay active while faded out, so its own CanvasGroup counts too: at half opacity
    // or less it is not shown. Null is not shown, and an object without a group goes by activity
    // alone.
    bool Shown(const Engine::Object* object) const {
        if (!object || !object->activeInHierarchy()) return false;
        const Engine::Ref<Engine::CanvasGroup> group = object->Get<Engine::CanvasGroup>();
        return !group || group->alpha > 0.5f;
    }
    AccountBehaviour& account() { return *panel->Account; }

    UpPanelBehaviour* panel = nullptr;
    Testing::CountingWindow& main = Window("Main");
    Testing::CountingWindow& levelUp = Window("LevelUp", WindowType::PopUp);
};

TEST_F(TopPanel, EachConfigurationShowsItsItemsAndNoOthers) {
    struct Case {
        int32_t config;
        bool account, soft, hard, back, home;
    };
    // The cases run on one panel in turn, so the last also proves that items shown before are
    // hidden again. 32 + 64 + 4 shares only the 4 with 31, and Soft is the one currency both show.
    for (const Case& c : {Case{0, false, false, false, false, false}, Case{31, true, true, true, false, false},
                          Case{32 + 64 + 4, false, true, false, true, true}}) {
        SCOPED_TRACE(c.config);
        panel->Setup(c.config);
        Run(0.5f);
        EXPECT_EQ(Shown(&panel->Account->object()), c.account);
        EXPECT_EQ(Shown(&panel->Currencies->Soft->object()), c.soft);
        EXPECT_EQ(Shown(&panel->Currencies->Hard->object()), c.hard);
        EXPECT_EQ(panel->BackButton->object().activeSelf(), c.back);
        EXPECT_EQ(panel->HomeButton->object().activeSelf(), c.home);
        EXPECT_EQ(panel->RightButtonsContainer->activeSelf(), (c.config & (16 + 64)) != 0);
        EXPECT_EQ(panel->IsItemEnabled(UpPanelItem::Rating), (c.config & 2) != 0);
    }
}

TEST_F(TopPanel, ANewLevelWaitsForTheParticlesWithAFullBarThenOpensTheLevelUpWindow) {
    panel->Show();
    EXPECT_EQ(account().previousLevel(), 6);
    // With nothing new a landed swarm changes nothing.
    account().ParticlesCame();
    EXPECT_EQ(levelUp.opened, 0);
    player->level.level(7);
    player->level.exp(10);
    Rebuild();
    Run(1);
    EXPECT_EQ(account().levelText->text, "6");
    EXPECT_EQ(account().progressBarBeh->ValueText->text, "700 / 700");
    account().ParticlesCame();
    EXPECT_EQ(levelUp.opened, 1);
    EXPECT_EQ(account().levelText->text, "7");
    EXPECT_FALSE(manager->IsCliCkBack);
}

TEST_F(TopPanel, AHeldGainIsAtMostTheExperienceStillMissing) {
    panel->Show();
    account().SetHoldValueForParticlesCame(1000);
    // The hold is the smaller of the gain and what the level lacks: 700 - 650 leaves 50, so 1000
    // is cut to 50 while 20 passes whole.
    EXPECT_EQ(account().progressBarBeh->AfterBattleTarget->holdValue, 700 - 650);
    account().SetHoldValueForParticlesCame(20);
    EXPECT_EQ(account().progressBarBeh->AfterBattleTarget->holdValue, 20);
}

TEST_F(TopPanel, TheCountersFollowTheProfileDigitGrouped) {
    player->currency.soft(1234567);
    Rebuild();
    Run(3);
    EXPECT_EQ(panel->Currencies->Soft->ValueText->text, "1 234 567");
}

}  // namespace
}  // namespace Tarvex::Client
