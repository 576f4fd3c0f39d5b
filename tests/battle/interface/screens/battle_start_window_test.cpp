/*
 * Checks the window shown while an opponent is searched for, from its opening through the arrival
 * of the opponent to the callback that carries the battle on. The window's clips drive it: one
 * opens it, the search clip reveals the cancel button, and the found clip makes the callback.
 * Tests therefore hand over opponents with SetEnemies and then run time until the found clip is
 * over. The last test adds a window manager and both back keys to see which window gets the key.
 */
#include <gmock/gmock.h>

#include "battle/interface/screens/battle_start_window_behaviour.h"
#include "battle/presentation/field/mobile_input_manager.h"
#include "client/ui/tarvex_button.h"
#include "client/ui/window_manager.h"
#include "engine/scene/object.h"
#include "menu/main/menu_back_key.h"
#include "tests/battle/interface/screens/screens_fixture.h"

namespace Tarvex::Testing {
namespace {

using Client::BattleStartWindowBehaviour;

// Fills in what the tests need of an opponent, a name, a rating and a hero, and leaves the other
// fields at their defaults.
Database::ObserverBattlePlayer Opponent(std::string_view name, uint32_t rating) {
    Database::ObserverBattlePlayer player;
    player.profile.name.Assign(std::string(name));
    player.profile.rating.current = rating;
    player.profile.hero.index = 1;
    return player;
}

/// The shipped search window, opened as the window manager opens it.
class BattleStartWindowTest : public ScreensFixture {
protected:
    void Open(bool resultCopy = false) {
        Engine::Object& built = Build("battle/screens/search_window");
        window = built.Get<BattleStartWindowBehaviour>().Get();
        // Set before the window is initialised and opened, so that the whole search already runs
        // as the result window's copy.
        window->resultCopy = resultCopy;
        window->Init([] {});
        window->OpenBattleStartWindow();
        Run(0.7f);  // the opening clip, then the search
    }
    std::string Shown(const char* path) const { return window->object().Find(path)->Get<Engine::Text>()->text; }
    bool CancelShown() const { return window->cancelButton->object().activeInHierarchy(); }

    BattleStartWindowBehaviour* window = nullptr;
    int callbacks = 0;
};

TEST_F(BattleStartWindowTest, TheFirstOpponentShowsAtOnceDuringTheSearchAndTheFoundClipCallsBackOnce) {
    Open();
    ASSERT_TRUE(CancelShown()) << "the search clip reveals the cancel button";
    EXPECT_TRUE(window->cancelButton->interactable);
    // Two opponents are handed over, but the window has room for one and shows the first. The
    // rating is written in groups of three digits.
    window->SetEnemies({Opponent("<b>Corvin</b>", 1234567), Opponent("Other", 5)}, [this] { ++callbacks; });
    EXPECT_EQ(Shown("Content/Enemy/Name"), "<b>Corvin</b>");
    EXPECT_FALSE(window->EnemyName->richText) << "a peer's name draws as written";
    EXPECT_EQ(Shown("Content/Enemy/Rating/Value"), "1 234 567");
    EXPECT_FALSE(window->cancelButton->interactable) << "a found match can no longer be cancelled";
    EXPECT_EQ(callbacks, 0) << "the found clip calls back, not the opponent's arrival";
    Run(2.5f);
    EXPECT_EQ(callbacks, 1);
    // Asks for the callback a second time by hand. It was used up by the found clip, so the count
    // stays at 1.
    window->CallbackCall();
    EXPECT_EQ(callbacks, 1) << "the callback runs at most once";
    window->OpenBattleStartWindow();
    EXPECT_TRUE(window->cancelButton->interactable) << "a new search may be cancelled again";
}

TEST_F(BattleStartWindowTest, WithoutAnOpponentThePlaceholdersStayAndTheFoundClipStillCallsBack) {
    Open();
    // Read before SetEnemies, so the comparison holds whatever text the layout has for a missing
    // opponent.
    const std::string placeholder = Shown("Content/Enemy/Name");
    window->SetEnemies({}, [this] { ++callbacks; });
    Run(2.5f);
    EXPECT_EQ(Shown("Content/Enemy/Name"), placeholder);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(BattleStartWindowTest, ANameThatIsALocaleKeyShowsTranslated) {
    Open();
    // The callback may be empty here: no time runs afterwards, so the found clip never gets to
    // call it.
    window->SetEnemies({Opponent("locale:1174", 10)}, {});
    EXPECT_EQ(Shown("Content/Enemy/Name"), "Victory");
}

TEST_F(BattleStartWindowTest, TheResultWindowsCopyHidesItsCancelAndClosesItself) {
    int closed = 0;
    const Engine::Tracked listener;
    // The event belongs to the class and not to one window, so the handler can be added before
    // Open builds the window.
    BattleStartWindowBehaviour::OnBattleStartWindowClosed.Add(listener, [&closed] { ++closed; });
    Open(true);
    EXPECT_FALSE(CancelShown()) << "the battle's flow would not answer a cancel";
    window->SetEnemies({Opponent("Corvin", 1)}, [this] { ++callbacks; });
    Run(3);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(window->object().activeSelf());
}

/// Any other window of the menu.
class PlainWindow : public Client::WindowBehaviour {
public:
    // Reports that it is ready at once. `done` must hold a function, since calling an empty one
    // throws.
    void Init(std::function<void()> done) override { done(); }

protected:
    void SelfOpen() override {}
    void SelfClose() override {}
};

// Leaving the search by the back key would leave the search running with no way to cancel it: neither the
// battlefield's back key nor the menu's lets it through while the search window is current.
TEST_F(BattleStartWindowTest, TheBackKeyStaysWithTheSearchWindowWhileItIsCurrent) {
    auto& manager = scene.CreateObject("Windows").Add<Client::WindowManager>();
    auto& other = scene.CreateObject("Other").Add<PlainWindow>();
    auto& battlefield = scene.CreateObject("MobileInput").Add<Client::MobileInputManager>();
    scene.CreateObject("MenuBackKey").Add<Client::MenuBackKeyBehaviour>();
    int onField = 0;
    int inMenu = 0;
    // Declared after the counters, so it is destroyed before them; the handlers added under it
    // write to those counters by reference.
    const Engine::Tracked listener;
    battlefield.BackButtonDown.Add(listener, [&onField] { ++onField; });
    Client::MenuBackKeyBehaviour::BackButtonDown.Add(listener, [&inMenu] { ++inMenu; });
    Client::MobileInputManager::SetKeyboard(&keys);
    // One full press: the first NewFrame makes the pushed key part of the current frame, the step
    // lets both back key handlers read it, and the second NewFrame ends that frame so the key does
    // not count again.
    const auto pressBack = [&] {
        keys.Push({.kind = Engine::InputEvent::Kind::KeyDown, .key = Engine::Key::Back});
        keys.NewFrame();
        runtime.RunSteps(1);
        keys.NewFrame();
    };

    // The check with another window comes first. It shows that both handlers do hear the key, so
    // the unchanged counts later are the search window's doing.
    manager.OpenWindow(other);
    pressBack();
    EXPECT_EQ(onField, 1) << "another window lets the key through";
    EXPECT_EQ(inMenu, 1);

    Open();
    Run(0.6f);  // past the manager's guard against opening twice at once
    // Open shows the window without the manager, so the manager has to open it as well before it
    // becomes the current window.
    manager.OpenWindow(*window);
    ASSERT_EQ(manager.CurrentWindow(), window);
    pressBack();
    EXPECT_EQ(onField, 1) << "the search window keeps the key";
    EXPECT_EQ(inMenu, 1);
    // The keyboard is set for the class as a whole, while the key input belongs to the fixture and
    // goes away with it.
    Client::MobileInputManager::SetKeyboard(nullptr);
}

}  // namespace
}  // namespace Tarvex::Testing
