/*
 * Feeds single input frames to the hero message and checks what a touch does, depending on the
 * window that is current. Any touch raises Touched, and a current window with the tutorial base
 * also gets TutorialReady set.
 */
#include "menu/main/hero_message_click.h"

#include "tests/menu/menu_fixture.h"
#include "widgets/menu_windows.h"

namespace Tarvex::Client {
namespace {

// The counting window lets the manager open it, and the second base carries the TutorialReady
// flag.
class ArenaWindow : public Testing::CountingWindow, public ArenaWindowTutorial {};

/// The hero stage's tutorial message over a current window, and a touch or not.
class HeroMessageClick : public Testing::MenuFixture {
protected:
    HeroMessageClick() {
        OnHeroMessageClickBehaviour::Touched.Add(click, [this] { ++touched; });
    }
    // The touch is pushed before NewFrame so that Check sees it in this frame; nullopt gives a
    // frame without a touch.
    void Frame(std::optional<Engine::InputEvent::Kind> touch) {
        if (touch) input.PushTouch(*touch, 1, {10, 10});
        input.NewFrame();
        click.Check(input);
    }

    ArenaWindow& arena = Window<ArenaWindow>("Arena");
    Testing::CountingWindow& main = Window("Main");
    OnHeroMessageClickBehaviour& click = scene.CreateObject("Message").Add<OnHeroMessageClickBehaviour>();
    Engine::Input input;
    int touched = 0;
};

TEST_F(HeroMessageClick, AnyTouchOverTheArenaWindowMakesItReadyAndHidesTheMessage) {
    manager->OpenWindow(arena);
    Run(0.6f);
    Frame(std::nullopt);
    EXPECT_FALSE(arena.TutorialReady);
    EXPECT_EQ(touched, 0);
    Frame(Engine::InputEvent::Kind::TouchDown);
    EXPECT_TRUE(arena.TutorialReady);
    EXPECT_EQ(touched, 1);
}

TEST_F(HeroMessageClick, ATouchOverAnotherWindowOnlyHidesTheMessage) {
    manager->OpenWindow(main);
    Run(0.6f);
    Frame(Engine::InputEvent::Kind::TouchDown);
    EXPECT_FALSE(arena.TutorialReady);
    EXPECT_EQ(touched, 1);
}

}  // namespace
}  // namespace Tarvex::Client
