/*
 * Opens the real level-up window over a main window and checks its texts, the order of its
 * animators and the moment from which a tap closes it. A tap counts once the animator chain has
 * run or, without a chain, once a time guard has passed.
 */
#include "menu/main/level_up_window.h"

#include "data/database/locales.h"
#include "tests/menu/menu_fixture.h"

namespace Tarvex::Client {
namespace {

/// The level-up window of the Home scene, opened over a main window.
class LevelUpWindow : public Testing::MenuFixture {
protected:
    // Main is opened first so that a successful tap has a window to return to. Init followed by
    // Close leaves the level-up window ready but shut, and Open then starts each test from the
    // beginning.
    LevelUpWindow() {
        Database::Locales::Fill(Database::Language::en, "locale:1411,Level %s\n");
        manager->OpenWindow(main);
        Run(0.6f);
        window = PlaceYaml("{use: menu/level_up_window, name: LevelUp}").Get<LevelUpWindowBehaviour>().Get();
        window->Init([] {});
        window->Close();
    }
    // The locale table is shared, so the text filled in above must not stay behind for other
    // tests.
    ~LevelUpWindow() override { Database::Locales::Clear(); }
    void Open() {
        manager->NotWait();
        manager->OpenWindow(*window);
    }
    Engine::Object& Chained(size_t i) { return window->animationsController->chain[i]->object(); }

    Testing::CountingWindow& main = Window("Main");
    LevelUpWindowBehaviour* window = nullptr;
};

TEST_F(LevelUpWindow, ShowsTheLevelAndTheManaAndIgnoresTapsUntilItsAnimationsHaveRun) {
    player->level.level(7);
    Rebuild();
    Open();
    const LevelUpWindowContentBehaviour& content = *window->contentBehaviour;
    EXPECT_EQ(content.levelIndex->text, "7");
    EXPECT_EQ(content.heroLevelText->text, "Level <#E7CA00><size=140%>7</size></color>");
    EXPECT_EQ(content.manaUpText->text, std::to_string(world.Profile().MaxMana() - 1));
    EXPECT_FALSE(manager->IsCliCkBack);
    // The first tap at 2.7 seconds comes just before the animations end and is ignored; the second
    // at 2.9 closes the window.
    Run(2.7f);
    window->Click();
    EXPECT_EQ(manager->CurrentWindow(), window);
    Run(0.2f);
    window->Click();
    EXPECT_EQ(manager->CurrentWindow(), &main);
    EXPECT_TRUE(manager->IsCliCkBack);
}

TEST_F(LevelUpWindow, EnablesItsAnimatorsOneAfterAnotherAndReplaysThemFromTheFirst) {
    const size_t count = window->animationsController->chain.size();
    ASSERT_GE(count, 2u);
    Open();
    EXPECT_TRUE(window->animationsController->chain[0]->enabled());
    EXPECT_FALSE(window->animationsController->chain[1]->enabled());
    Run(0.4f);
    EXPECT_TRUE(window->animationsController->chain[1]->enabled());
    Run(3);
    window->Click();
    Run(1);
    EXPECT_FALSE(window->object().activeInHierarchy());
    // Closing rewinds the chain to 0; without that, the next opening would not begin with the
    // first animator alone.
    EXPECT_EQ(window->animationsController->position(), 0);
    Open();
    EXPECT_TRUE(Chained(0).Get<Engine::Animator>()->enabled());
    EXPECT_FALSE(window->animationsController->chain[1]->enabled());
}

TEST_F(LevelUpWindow, WithoutAChainOnlyTheFourSecondGuardAllowsTheTap) {
    // With an empty chain no animation can release the tap: 3.5 seconds is still too early, while
    // 3.5 + 0.6 = 4.1 is past the guard.
    window->animationsController->chain.clear();
    Open();
    Run(3.5f);
    window->Click();
    EXPECT_EQ(manager->CurrentWindow(), window);
    Run(0.6f);
    window->Click();
    EXPECT_EQ(manager->CurrentWindow(), &main);
}

}  // namespace
}  // namespace Tarvex::Client
