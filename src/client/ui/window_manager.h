#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/lifetimes.h"
#include "data/wire/observer_records.h"
#include "engine/core/event.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/schema.h"
#include "engine/ui/canvas.h"
#include "engine/ui/inherited_field.h"

namespace Tarvex::Client {

class WindowManager;

/// How a window sits in the menu.
enum class WindowType : uint8_t { FullScreen, PopUp, CrossScene };

/// The canvas scaler's width-or-height match (0 width, 1 height) for each class of screen aspect.
struct ScaleByAspect {
    float aspect24_11 = 1;
    float aspect16_9 = 1;
    float aspect3_2 = 1;
    float aspect4_3 = 1;
};

/// Items of the top panel, summed into a configuration.
enum class UpPanelItem : int32_t {
    Account = 1,
    Rating = 2,
    Soft = 4,
    Hard = 8,
    Settings = 16,
    BackButton = 32,
    HomeButton = 64,
    PlusButtons = 128,
    ManaBar = 256,
};

/// The match value for a screen of `width` / `height`, single precision as the camera reports it.
float MatchForAspect(const ScaleByAspect& scaler, float aspect);

/// The base of every menu window. A subclass shows and hides itself; the window manager decides when.
class WindowBehaviour : public Engine::Behaviour {
public:
    template <class T>
    static void DescribeWindow(Engine::Schema<T>& s) {
        s.Field("childs_windows", Engine::Inherited<T>(&WindowBehaviour::childs_windows));
        s.Field("AspectScaler", Engine::Inherited<T>(&WindowBehaviour::AspectScaler));
        s.Field("Need3DHero", Engine::Inherited<T>(&WindowBehaviour::Need3DHero));
        s.Field("ParentFor3D", Engine::Inherited<T>(&WindowBehaviour::ParentFor3D));
        s.Field("Scale3DRender", Engine::Inherited<T>(&WindowBehaviour::Scale3DRender));
        s.Field("CanRotateHero", Engine::Inherited<T>(&WindowBehaviour::CanRotateHero));
        s.Field("HideUpPanel", Engine::Inherited<T>(&WindowBehaviour::HideUpPanel));
        s.Field("upPanelElements", Engine::Inherited<T>(&WindowBehaviour::upPanelElements));
        s.Field("type", Engine::Inherited<T>(&WindowBehaviour::type));
        s.Operation("ClosedAnimationFinish", static_cast<void (T::*)()>(&WindowBehaviour::ClosedAnimationFinish));
    }

    /// IsOpen, becomes the manager's current window, SelfOpen.
    void Open();
    /// Not IsOpen, SelfClose.
    void Close();
    /// Deactivates the window's object (the end of its closing animation calls it).
    void ClosedAnimationFinish();
    /// Never makes this window the parent of its own parent; null keeps the old parent.
    void SetParent(WindowBehaviour* p);
    bool HasParent() const { return static_cast<bool>(parent); }
    bool NeedHome() const { return parent && parent->parent; }
    void OnSettings(const std::map<std::string, std::string>* d) {
        if (d) settings = *d;
    }
    /// Back (32) with a parent, Home (64) too when the parent has one, plus the listed items.
    int32_t GetUpPanelConfig() const;
    /// For the main camera's aspect.
    float ScaleMatch() const;
    bool IsOpen() const { return isOpen_; }
    /// The main menu window answers true: it never gets a parent.
    virtual bool IsMainWindow() const { return false; }
    /// The quit confirmation answers true: the level-up window closes it first.
    virtual bool IsAppExitWindow() const { return false; }
    /// One-time set-up when the menu starts; `callback` runs when it is done.
    virtual void Init(std::function<void()> callback) = 0;

    std::vector<Engine::Ref<WindowBehaviour>> childs_windows;
    ScaleByAspect AspectScaler;
    bool Need3DHero = false;
    Engine::Ref<Engine::Object> ParentFor3D;
    float Scale3DRender = 1;
    bool CanRotateHero = false;
    bool HideUpPanel = false;
    std::vector<UpPanelItem> upPanelElements;
    Engine::Ref<WindowBehaviour> parent;
    std::map<std::string, std::string> settings;
    WindowType type = WindowType::FullScreen;

protected:
    virtual void SelfOpen() = 0;
    virtual void SelfClose() = 0;

private:
    bool isOpen_ = false;
};

/// Eases the 3D hero render to its parent's origin and to its target scale, a fraction of the way each frame.
class Render3DBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<Render3DBehaviour>& s) { s.Field("lerpSpeed", &Render3DBehaviour::lerpSpeed); }
    void SetScale(float s) {
        currentScale.x = s;
        currentScale.y = s;
    }
    float lerpSpeed = 0.2f;
    Vec3 currentScale{1, 1, 1};

protected:
    void Update() override;
};

/// What the window manager asks of the menu's other parts, each implemented above this layer and set by the menu
/// scene as it starts. A part that is not set is skipped.
class TopPanel {
public:
    virtual ~TopPanel() = default;
    /// Subscribes its currency refresh.
    virtual void Init() = 0;
    virtual int32_t currentConfig() const = 0;
    /// Sets the configuration and shows its items.
    virtual void ApplyConfig(int32_t config) = 0;
    virtual void ShowBack(bool shown) = 0;
    virtual Engine::CanvasScaler* canvasScaler() = 0;
    /// Blocks pointers, with the canvas group it carries.
    virtual void SetBlocksRaycasts(bool blocks) = 0;
};

class MenuStage {
public:
    virtual ~MenuStage() = default;
    /// Shows or hides the menu hero (its render).
    virtual void EnableHeroRender(bool on) = 0;
    /// The menu background's default look.
    virtual void ResetBackground() = 0;
};

/// The remote content check's sources: the player's rating and the download size of a label.
class RemoteContentSource {
public:
    virtual ~RemoteContentSource() = default;
    virtual int32_t CurrentRating() const = 0;
    /// Calls `answer` on a later frame, while `owner` lives, with the bytes to download.
    virtual void AskDownloadSize(const Engine::Tracked& owner, std::string label,
                                 std::function<void(int64_t)> answer) = 0;
};

/// A window that can take a loot result the menu's flow hands on (the loot-box window, the arena path's reward).
class LootWindow {
public:
    virtual ~LootWindow() = default;
    /// False when it does not wait for one.
    virtual bool TakeLoot(const Database::PlayerUpdateLootEvent& loot) = 0;
};

/// The menu's navigation: opens and closes windows, keeps each window's parent, configures the top panel and the
/// canvas match, moves the 3D hero render, and switches menu input off while the loading cover shows.
class WindowManager : public Engine::SceneSingleton<WindowManager> {
public:
    static constexpr float kOpenDebounce = 0.5f;
    static constexpr int32_t kDefaultUpPanel = 31;
    static constexpr int32_t kRemoteContentRating = 350;
    /// The canvas of cross-scene windows draws over the menu's.
    static constexpr int kCrossSceneOrder = 100;

    /// Fixed entries of `Windows`.
    static constexpr size_t kHeroWindow = 4, kLootBoxWindow = 8, kLevelUpWindow = 15, kNeedDownloadWindow = 17,
                            kNotEnoughCoinsWindow = 19, kCardParameterWindow = 20, kErrorWindow = 21;

    static void Describe(Engine::Schema<WindowManager>& s);

    void OpenWindow(WindowBehaviour& window, const std::map<std::string, std::string>* settings = nullptr);
    void OpenWindow(WindowBehaviour& window, const std::map<std::string, std::string>& settings) {
        OpenWindow(window, &settings);
    }
    void Back();
    void ClosePopUp();
    void Home();
    /// The next open is accepted at once.
    void NotWait();
    void ShowErrorWindow(uint8_t index);
    void LevelUpPlayerWindow();
    void OpenNotEnoughCoinsWindow(uint32_t countNeed, std::function<void()> callback);
    void SubscribePriceButtonForProfileUpdate();
    void OpenHeroWindow() { OpenIndex(kHeroWindow); }
    /// A rejected payment: nothing shows.
    void OpenFailPurchasePopup(int result);
    void StartMenu();
    void CheckNeedDownloadContent();
    void InitWindows(std::function<void()> callback);
    /// To the current window when it takes loot results (the loot-box window, the arena window with a clicked
    /// reward); false when it is neither or does not wait for one.
    bool DeliverLoot(const Database::PlayerUpdateLootEvent& loot);
    void EnableEventSystem();
    void DisableEventSystem();
    void SetUiInteractable(bool interactable);
    void ShakeCamera();
    void Set3DRenderParent(Engine::Object& rectangle);
    TopPanel* GetUpPanel() const { return topPanel_; }
    void SetUpPanelConfig(int32_t config);
    void ShowBack(bool shown);

    /// Parts above this layer (see TopPanel, MenuStage, RemoteContentSource).
    void SetTopPanel(TopPanel* panel) { topPanel_ = panel; }
    void SetStage(MenuStage* stage) { stage_ = stage; }
    static void SetRemoteContentSource(RemoteContentSource* source) { RemoteContent() = source; }
    static RemoteContentSource* remoteContentSource() { return RemoteContent(); }

    WindowBehaviour* CurrentWindow() const { return currentWindow.Get(); }
    WindowBehaviour* PreviousWindow() const { return previousWindow.Get(); }
    bool waitOpen() const { return waitOpen_; }

    std::string CrossSceneCanvasTemplate;
    Engine::Ref<Engine::Object> CrossSceneCanvasObject;
    Engine::Ref<Engine::Canvas> MainCanvas;
    Engine::Ref<Engine::CanvasScaler> CanvasScaler;
    Engine::Ref<WindowBehaviour> MainWindow;
    Engine::Ref<WindowBehaviour> FirstWindow;
    Engine::Ref<Engine::Object> Render3D;
    /// The render's pointer relay: on exactly while the current window does not let the hero rotate.
    Engine::Ref<Engine::Behaviour> render3DRelay;
    std::vector<Engine::Ref<WindowBehaviour>> openedWindows;
    std::vector<Engine::Ref<Engine::Canvas>> graphicRaycasterArr;
    Engine::Ref<Engine::Object> eventTrigger;
    Engine::Ref<WindowBehaviour> currentWindow;
    Engine::Ref<WindowBehaviour> previousWindow;
    std::vector<Engine::Ref<WindowBehaviour>> Windows;
    bool IsCliCkBack = true;

    /// The menu tutorial checks the steps of the current window (raised after each open and popup close).
    static inline Engine::Event<> TutorialCheckRequested;
    /// Menu input came on (local notifications are scheduled again).
    static inline Engine::Event<> EventSystemEnabled;
    /// The remote content's size was measured, in bytes.
    static inline Engine::Event<int64_t> RemoteContentMeasured;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    /// The need-download window, once the screen is no longer covered: a pop-up opened under the loading cover
    /// would show dimmed while the cover fades.
    void OpenNeedDownloadWhenShown();
    void OpenIndex(size_t index, const std::map<std::string, std::string>* settings = nullptr);
    void SetInput(bool enabled);
    void ApplyMatch(float match);
    void SetUpPanelConfigExactly(int32_t config);

    std::function<void()> onBuyNotEnoughCoinsWindow_;
    bool waitOpen_ = true;
    bool inputEnabled_ = true;
    bool needDownloadPending_ = false;
    Engine::RoutineHandle debounce_;
    TopPanel* topPanel_ = nullptr;
    MenuStage* stage_ = nullptr;
    /// The flow's remote content, for as long as the flow lives.
    static RemoteContentSource*& RemoteContent() {
        return Database::ClientLifetime().Of<Database::Held<RemoteContentSource, RemoteContentSource*>>().value;
    }
};

}  // namespace Tarvex::Client

template <>
struct Tarvex::Engine::FieldCodec<Tarvex::Client::ScaleByAspect> : PlainFieldCodec<Tarvex::Client::ScaleByAspect> {
    /// {aspect24_11: 1, aspect16_9: 1, aspect3_2: 0.5, aspect4_3: 0}; a missing one stays 1.
    static void Read(Tarvex::Client::ScaleByAspect& value, const ContentNode& node, LoadContext& context);
};

template <>
struct Tarvex::Engine::FieldCodec<Tarvex::Client::UpPanelItem> : PlainFieldCodec<Tarvex::Client::UpPanelItem> {
    /// By name: Account, Rating, Soft, Hard, Settings, BackButton, HomeButton, PlusButtons, ManaBar.
    static void Read(Tarvex::Client::UpPanelItem& value, const ContentNode& node, LoadContext& context);
};
