#include "client/ui/window_manager.h"
#include "client/ui/system_windows.h"
#include "client/ui/tarvex_button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/plaque.h"
#include "tests/client/support/test_doubles.h"
#include "tests/client/ui/client_ui_fixture.h"

namespace Tarvex::Client {
namespace {

using namespace Engine;

/// A window that waits for one loot result.
class LootTestWindow : public Testing::CountingWindow, public LootWindow {
public:
    bool TakeLoot(const Database::PlayerUpdateLootEvent&) override { return waiting && !(waiting = false); }
    bool waiting = true;
};

class MainTestWindow : public Testing::CountingWindow {
public:
    bool IsMainWindow() const override { return true; }
};

/// The top panel's configuration as the manager sets it.
class FakePanel : public TopPanel {
public:
    void Init() override {}
    int32_t currentConfig() const override { return config; }
    void ApplyConfig(int32_t value) override { config = value; }
    void ShowBack(bool) override {}
    CanvasScaler* canvasScaler() override { return nullptr; }
    void SetBlocksRaycasts(bool) override {}
    int32_t config = -1;
};

class Windows : public Testing::ClientUiTest {
protected:
    Windows() {
        manager = &canvasObject.Add<WindowManager>();
        manager->SetTopPanel(&panel);
        main = &Make<MainTestWindow>("Main");
        manager->MainWindow = Ref<WindowBehaviour>(main);
    }
    template <class T = Testing::CountingWindow>
    T& Make(std::string name, WindowType type = WindowType::FullScreen) {
        T& window = canvasObject.CreateChild(std::move(name)).Add<T>();
        window.type = type;
        return window;
    }
    /// Past the open debounce.
    void Settle() { Run(0.6f); }

    WindowManager* manager = nullptr;
    FakePanel panel;
    Testing::CountingWindow* main = nullptr;
};

TEST_F(Windows, OpensAreDebouncedUnlessNotWaitComesFirst) {
    Testing::CountingWindow& a = Make("A");
    Testing::CountingWindow& b = Make("B");
    manager->OpenWindow(a);
    manager->OpenWindow(b);  // within 0.5 s: dropped
    EXPECT_EQ(manager->CurrentWindow(), &a);
    manager->OpenWindow(a);  // the current window: nothing, and no new debounce
    Run(0.3f);
    manager->NotWait();
    manager->OpenWindow(b);
    EXPECT_EQ(manager->CurrentWindow(), &b);
    // The timer from before NotWait does not end the new debounce early.
    Run(0.3f);
    EXPECT_FALSE(manager->waitOpen());
    Run(0.3f);
    EXPECT_TRUE(manager->waitOpen());
}

TEST_F(Windows, ParentsFollowNavigationAndBackRetracesThem) {
    manager->OpenWindow(*main);
    Settle();
    Testing::CountingWindow& a = Make("A");
    Testing::CountingWindow& b = Make("B");
    b.upPanelElements = {UpPanelItem::Soft, UpPanelItem::Hard};
    manager->OpenWindow(a);
    Settle();
    EXPECT_EQ(panel.config, 32);
    manager->OpenWindow(b);
    Settle();
    EXPECT_EQ(b.parent.Get(), &a);
    EXPECT_EQ(a.parent.Get(), main);
    EXPECT_EQ(panel.config, 32 + 64 + 4 + 8);
    EXPECT_EQ(a.closed, 1);
    manager->Back();
    EXPECT_EQ(manager->CurrentWindow(), &a);
    EXPECT_EQ(a.parent.Get(), main);  // B never becomes A's parent
    EXPECT_FALSE(main->HasParent());

    // A popup leaves the window below it open and the top panel as it was.
    Settle();
    Testing::CountingWindow& popup = Make("Popup", WindowType::PopUp);
    manager->OpenWindow(popup);
    EXPECT_EQ(panel.config, 32);
    EXPECT_TRUE(a.IsOpen());
    manager->ClosePopUp();
    EXPECT_EQ(manager->CurrentWindow(), &a);
    EXPECT_EQ(manager->PreviousWindow(), &popup);
}

TEST_F(Windows, HomeClosesEverythingAndOpensTheMain) {
    manager->OpenWindow(*main);
    Settle();
    Testing::CountingWindow& a = Make("A");
    Testing::CountingWindow& popup = Make("Popup", WindowType::PopUp);
    manager->OpenWindow(a);
    Settle();
    manager->OpenWindow(popup);
    Settle();
    manager->Home();
    EXPECT_EQ(manager->CurrentWindow(), main);
    EXPECT_FALSE(a.IsOpen());
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(manager->openedWindows.size(), 1u);
}

// The flow starts the menu again on the scene that is still loaded when a battle ends before its field loads: right
// after Fight opened the search (within the opening's wait), or with the main window current.
TEST_F(Windows, StartingTheMenuAgainOnTheSameSceneOpensTheMainWindow) {
    Testing::CountingWindow& search = Make("Search", WindowType::PopUp);
    manager->Windows = {Ref<WindowBehaviour>(main), Ref<WindowBehaviour>(&search)};
    const auto start = [&] { manager->InitWindows([&] { manager->StartMenu(); }); };
    start();
    Settle();
    manager->OpenWindow(search);
    start();
    EXPECT_EQ(manager->CurrentWindow(), main);
    EXPECT_TRUE(main->IsOpen());
    EXPECT_FALSE(search.IsOpen());
    Settle();
    start();
    EXPECT_EQ(manager->CurrentWindow(), main);
    EXPECT_TRUE(main->IsOpen());
}

TEST_F(Windows, FixedEntriesOpenWithTheirSettings) {
    manager->Windows.resize(22);
    auto& error = Make<ErrorWindowBehaviour>("Error", WindowType::PopUp);
    error.ErrorTxt = Ref<Text>(&error.object().Add<Text>());
    manager->Windows[WindowManager::kErrorWindow] = Ref<WindowBehaviour>(&error);
    manager->OpenWindow(*main);
    manager->ShowErrorWindow(7);  // NotWait: not dropped by the debounce
    EXPECT_EQ(manager->CurrentWindow(), &error);
    EXPECT_EQ(error.ErrorTxt->text, "Error: 7");
    manager->Back();  // the error window's button is the only way out
    EXPECT_EQ(manager->CurrentWindow(), &error);

    manager->NotWait();
    manager->OpenHeroWindow();  // entry 4 is not built: nothing opens
    EXPECT_EQ(manager->CurrentWindow(), &error);
}

TEST_F(Windows, ALootResultGoesToTheCurrentWindowOnlyWhileItWaitsForOne) {
    LootTestWindow& loot = Make<LootTestWindow>("Loot");
    const Database::PlayerUpdateLootEvent result;
    manager->OpenWindow(*main);
    Settle();
    EXPECT_FALSE(manager->DeliverLoot(result)) << "the loot window waits, but it is not current";
    manager->OpenWindow(loot);
    EXPECT_TRUE(manager->DeliverLoot(result));
    EXPECT_FALSE(manager->DeliverLoot(result)) << "it took one";
}

TEST(WindowAspect, EachScreenTakesItsClassMatch) {
    const ScaleByAspect scaler{0.1f, 0.2f, 0.3f, 0.4f};
    const std::pair<std::pair<float, float>, float> cases[] = {
        {{2280, 1080}, 0.1f}, {{1920, 1080}, 0.2f}, {{19, 10}, 0.2f},  // 19:10 in single precision is below 1.9
        {{17, 10}, 0.2f},     {{1440, 960}, 0.3f},  {{1024, 768}, 0.4f},
    };
    for (const auto& [screen, match] : cases) {
        EXPECT_EQ(MatchForAspect(scaler, screen.first / screen.second), match) << screen.first << "x" << screen.second;
    }
}

/// The game button on the canvas, tapped at chosen game times.
class GameButton : public Testing::ClientUiTest {
protected:
    GameButton() {
        button = PlaceYaml("{use: ui/game_button, name: B}").Get<TarvexButton>().Get();
        button->AnyClickEvent.Add(*button, [this] { ++any; });
        button->SuccessClickEvent.Add(*button, [this] { ++success; });
    }
    /// Runs until the game time is `seconds`, then taps.
    void TapAt(double seconds) {
        while (runtime.time().time + 1e-6 < seconds) Run(GameTime::kStep);
        button->Click({10, 10});
    }
    TarvexButton* button = nullptr;
    int any = 0;
    int success = 0;
};

TEST_F(GameButton, ASecondTapWithinHalfASecondIsIgnored) {
    for (double at : {1.0, 1.3, 1.6, 2.2}) TapAt(at);
    EXPECT_EQ(any, 3);
    EXPECT_THAT(button->previousClick(), testing::DoubleNear(2.2, 0.02));
    TapAt(2.7);  // 0.5 s after an accepted one: still ignored
    EXPECT_EQ(any, 3);
    TapAt(2.75);
    EXPECT_EQ(any, 4);
}

TEST_F(GameButton, ALockedOrDisabledButtonStillCountsItsTap) {
    button->interactable = false;
    TapAt(1);
    EXPECT_EQ(any, 1);
    EXPECT_EQ(success, 0);
    // Locked and muted: no alert, no callback, but the press still shows.
    button->interactable = true;
    button->isLocked = true;
    button->muteSound = true;
    bool lockedCalled = false;
    button->LoockedOnClick = [&] { lockedCalled = true; };
    TapAt(2);
    EXPECT_FALSE(lockedCalled);
    EXPECT_TRUE(button->object().Get<Plaque>()->pressed);
    Run(0.3f);
    EXPECT_FALSE(button->object().Get<Plaque>()->pressed);
}

TEST_F(GameButton, OnlyTheLatestPositionPunchCompletes) {
    button->punchType = PunchType::Position;
    int completed = 0;
    button->OnComplete.Add(*button, [&] { ++completed; });
    // Clicks raised faster than a punch lasts (by code: taps are half a second apart).
    for (int i = 0; i < 3; ++i) {
        button->AnyClickEvent.Invoke();
        Run(0.05f);
    }
    Run(1);
    EXPECT_EQ(completed, 1);
}

TEST_F(GameButton, ACompanionPunchReportsOnlyItsLatestRunAndTogglesPunchWhenTurnedOn) {
    ButtonPunch& punch = button->object().Add<ButtonPunch>();
    int completed = 0;
    punch.OnComplete.Add(punch, [&] { ++completed; });
    for (int i = 0; i < 3; ++i) {
        button->AnyClickEvent.Invoke();
        Run(0.05f);
    }
    EXPECT_TRUE(punch.IsPlayed());
    Run(0.5f);
    EXPECT_FALSE(punch.IsPlayed());
    EXPECT_EQ(completed, 1);

    Object& toggleObject = PlaceYaml("{name: T, rect: {size: [80, 80]}, with: {Image: {}, Toggle: {}}}");
    ButtonPunch& togglePunch = toggleObject.Add<ButtonPunch>();
    Toggle& toggle = *toggleObject.Get<Toggle>();
    toggle.SetIsOn(true);
    EXPECT_TRUE(togglePunch.IsPlayed());
    Run(0.5f);
    toggle.SetIsOn(false);  // turning off does not punch
    EXPECT_FALSE(togglePunch.IsPlayed());
}

}  // namespace
}  // namespace Tarvex::Client
