/*
 * Runs the menu's window navigation. OpenWindow is the gate that Back, Home and the indexed
 * openings pass through: it drops requests that come too soon, links the new window to the current
 * one, closes that one unless a pop-up is opening, and adapts the top panel, canvas match and hero
 * render. WindowBehaviour::Open then makes the window current. InitWindows has to run before
 * StartMenu, because it closes every listed window and forgets the current one. The loading
 * cover's events switch menu input, and the codecs at the end read window settings from content.
 */
#include "client/ui/window_manager.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>

#include "client/ui/loading_cover.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Client {

using namespace Engine;

// The first limit reached from above wins: 2400×1080 (2.22) takes aspect24_11, 16:9 (1.78)
// aspect16_9, 3:2 (exactly 1.5) aspect3_2, and 4:3 (1.33) the last. A single-precision 1.9 lies
// just under the double 1.9 and so takes aspect16_9.
float MatchForAspect(const ScaleByAspect& scaler, float aspect) {
    // The two upper limits compare in double precision, the lowest in single, as the screens were tuned.
    if (static_cast<double>(aspect) >= 1.9) return scaler.aspect24_11;
    if (static_cast<double>(aspect) >= 1.7) return scaler.aspect16_9;
    if (aspect >= 1.5f) return scaler.aspect3_2;
    return scaler.aspect4_3;
}

// ---- WindowBehaviour ----

void WindowBehaviour::Open() {
    isOpen_ = true;
    // Set before SelfOpen, so the subclass already finds itself current. A direct call skips what
    // OpenWindow does: the wait, the parent link and the closing of the window before.
    if (Ref<WindowManager> manager = WindowManager::Instance()) manager->currentWindow = Ref<WindowBehaviour>(this);
    SelfOpen();
}

// Leaves the manager's currentWindow and openedWindows as they are; whoever closes a window
// updates those.
void WindowBehaviour::Close() {
    isOpen_ = false;
    SelfClose();
}

void WindowBehaviour::ClosedAnimationFinish() { object().SetActive(false); }

void WindowBehaviour::SetParent(WindowBehaviour* p) {
    // When A opened B, going back opens A with B current. Taking B as parent would make each the
    // other's parent, and Back would swing between them for good; so A keeps the parent it had.
    if (!p || p->parent.Get() == this) return;
    parent = Ref<WindowBehaviour>(p);
}

int32_t WindowBehaviour::GetUpPanelConfig() const {
    int32_t config = 0;
    if (HasParent()) config |= static_cast<int32_t>(UpPanelItem::BackButton);
    if (NeedHome()) config |= static_cast<int32_t>(UpPanelItem::HomeButton);
    // Sums can stand for sets only while each item goes in once. With a parent and a grandparent,
    // a window listing Soft and Hard gets 32 + 64 + 4 + 8 = 108.
    for (UpPanelItem item : upPanelElements) config += static_cast<int32_t>(item);
    return config;
}

float WindowBehaviour::ScaleMatch() const {
    const UiSystem* ui = UiSystem::Of(runtime());
    const Vec2 screen = ui ? ui->screenSize() : Vec2(16, 9);
    // Without a UI system the screen counts as 16:9; a height of 0 gives the ratio 1, which avoids
    // the division and selects aspect4_3.
    return MatchForAspect(AspectScaler, screen.y > 0 ? screen.x / screen.y : 1.f);
}

// ---- Render3DBehaviour ----

void Render3DBehaviour::Update() {
    // Above 1 a step would overshoot the target, below 0 it would move away. At 0.2 an offset of
    // 100 becomes 80, then 64, per frame and not per second.
    const float t = std::clamp(lerpSpeed, 0.f, 1.f);
    Transform& own = transform();
    own.SetLocalPosition(own.localPosition() + (Vec3(0) - own.localPosition()) * t);
    own.SetLocalScale(own.localScale() + (currentScale - own.localScale()) * t);
}

// ---- WindowManager ----

void WindowManager::Describe(Schema<WindowManager>& s) {
    s.Field("CrossSceneCanvasTemplate", &WindowManager::CrossSceneCanvasTemplate);
    s.Field("MainCanvas", &WindowManager::MainCanvas);
    s.Field("CanvasScaler", &WindowManager::CanvasScaler);
    s.Field("MainWindow", &WindowManager::MainWindow);
    s.Field("FirstWindow", &WindowManager::FirstWindow);
    s.Field("Render3D", &WindowManager::Render3D);
    s.Field("render3DRelay", &WindowManager::render3DRelay);
    s.Field("graphicRaycasterArr", &WindowManager::graphicRaycasterArr);
    s.Field("eventTrigger", &WindowManager::eventTrigger);
    s.Field("Windows", &WindowManager::Windows);
    s.Operation("Back", &WindowManager::Back);
    s.Operation("Home", &WindowManager::Home);
    s.Operation("ClosePopUp", &WindowManager::ClosePopUp);
}

void WindowManager::Awake() {
    // These report changes from now on; a cover that already shows is handled by the check below.
    LoadingGroup::LoadingEnabled.Add(*this, [this] { DisableEventSystem(); });
    LoadingGroup::LoadingDisabled.Add(*this, [this] { EnableEventSystem(); });
    // The menu scene loads under the cover: its input starts off.
    if (Ref<LoadingGroup> cover = LoadingGroup::Instance(); cover && cover->object().activeInHierarchy()) {
        DisableEventSystem();
    }
}

void WindowManager::OpenWindow(WindowBehaviour& window, const std::map<std::string, std::string>* settings) {
    // A refused request is dropped silently, settings included, and not queued. Callers that must
    // get through call NotWait first.
    if (!waitOpen_ || currentWindow.Get() == &window) return;
    waitOpen_ = false;
    debounce_.Stop();
    debounce_ = Invoke(kOpenDebounce, [this] { waitOpen_ = true; });

    const Ref<WindowBehaviour> opened(&window);
    if (std::ranges::find(openedWindows, opened) == openedWindows.end()) openedWindows.push_back(opened);
    // This and the parent link read currentWindow, so they must come before window.Open(), which
    // overwrites it.
    previousWindow = currentWindow;
    if (!window.IsMainWindow()) window.SetParent(currentWindow.Get());

    // A pop-up lies over the current window, so that window stays open and the panel, background
    // and match stay as they are.
    if (window.type != WindowType::PopUp) {
        if (stage_) {
            stage_->EnableHeroRender(window.Need3DHero);
            stage_->ResetBackground();
        }
        // The copy keeps hold of the same window while Close runs the subclass's code, so the
        // right entry is erased afterwards.
        if (Ref<WindowBehaviour> current = currentWindow) {
            current->Close();
            std::erase(openedWindows, current);
        }
        if (window.HideUpPanel) {
            SetUpPanelConfigExactly(0);
        } else {
            SetUpPanelConfig(window.GetUpPanelConfig());
        }
        ApplyMatch(window.ScaleMatch());
    }
    if (window.Need3DHero && window.ParentFor3D && Render3D) {
        // Keeping the world place leaves the render with a local offset, which Render3DBehaviour
        // then eases to zero; the hero glides to the new window and does not jump.
        Render3D->SetParent(window.ParentFor3D.Get(), Keep::World);
        if (Ref<Render3DBehaviour> render = Render3D->Get<Render3DBehaviour>()) render->SetScale(window.Scale3DRender);
        if (render3DRelay) render3DRelay->SetEnabled(!window.CanRotateHero);
    }
    // Comes before Open so that SelfOpen can read the settings. Null leaves those of an earlier
    // opening in place.
    window.OnSettings(settings);
    window.Open();
    TutorialCheckRequested.Invoke();
}

// A pop-up is only closed, since its parent is still open beneath. Any other window's parent was
// closed and goes through OpenWindow again, which starts a new wait.
void WindowManager::Back() {
    if (!IsCliCkBack || !waitOpen_ || !currentWindow) return;
    if (currentWindow->type == WindowType::PopUp) {
        ClosePopUp();
    } else if (Ref<WindowBehaviour> parent = currentWindow->parent) {
        OpenWindow(*parent);
    }
}

void WindowManager::ClosePopUp() {
    Ref<WindowBehaviour> popup = currentWindow;
    if (!popup || popup->type != WindowType::PopUp) return;
    previousWindow = popup;
    popup->Close();
    std::erase(openedWindows, popup);
    // The parent becomes current without Open, because opening the pop-up never closed it.
    currentWindow = popup->parent;
    TutorialCheckRequested.Invoke();
}

void WindowManager::Home() {
    if (!waitOpen_) return;
    // Walks a copy, as Close runs window code that could change openedWindows during the loop.
    for (const Ref<WindowBehaviour>& window : std::vector(openedWindows)) {
        if (window) window->Close();
    }
    // Cleared before the opening below: OpenWindow refuses the current window, so Home from the
    // main window would close it and show nothing.
    currentWindow = {};
    openedWindows.clear();
    if (MainWindow) OpenWindow(*MainWindow);
}

void WindowManager::NotWait() {
    debounce_.Stop();
    waitOpen_ = true;
}

void WindowManager::OpenIndex(size_t index, const std::map<std::string, std::string>* settings) {
    // A window that is not built yet keeps its place in the list; opening it does nothing.
    if (index >= Windows.size() || !Windows[index]) {
        Log::Warning("the menu has no window at {} yet", index);
        return;
    }
    OpenWindow(*Windows[index], settings);
}

void WindowManager::ShowErrorWindow(uint8_t index) {
    // An error has to show even right after another opening. The map may be local, because
    // OnSettings copies it.
    NotWait();
    const std::map<std::string, std::string> settings{{"index", std::to_string(index)}};
    OpenIndex(kErrorWindow, &settings);
}

void WindowManager::LevelUpPlayerWindow() {
    // Closing the quit confirmation first makes its parent current, so the level-up window is
    // linked to that one and closing it does not lead back to the confirmation.
    if (currentWindow && currentWindow->IsAppExitWindow()) ClosePopUp();
    NotWait();
    OpenIndex(kLevelUpWindow);
}

void WindowManager::OpenNotEnoughCoinsWindow(uint32_t countNeed, std::function<void()> callback) {
    const std::map<std::string, std::string> settings{{"count", std::to_string(countNeed)}};
    OpenIndex(kNotEnoughCoinsWindow, &settings);
    onBuyNotEnoughCoinsWindow_ = std::move(callback);
}

void WindowManager::SubscribePriceButtonForProfileUpdate() {
    // Emptied before the call, so a stored callback runs at most once, and one that opens the
    // coins window again can store its successor.
    auto callback = std::exchange(onBuyNotEnoughCoinsWindow_, nullptr);
    if (callback) callback();
}

void WindowManager::OpenFailPurchasePopup(int result) { Log::Info("a payment was rejected: {}", result); }

bool WindowManager::DeliverLoot(const Database::PlayerUpdateLootEvent& loot) {
    // LootWindow is no base of WindowBehaviour, so the cast looks at the window's actual class. No
    // current window gives null and the answer false.
    auto* taker = dynamic_cast<LootWindow*>(currentWindow.Get());
    return taker && taker->TakeLoot(loot);
}

void WindowManager::StartMenu() {
    if (FirstWindow) {
        OpenWindow(*FirstWindow);
    } else if (MainWindow) {
        OpenWindow(*MainWindow);
    }
    CheckNeedDownloadContent();
}

void WindowManager::CheckNeedDownloadContent() {
    // A rating of exactly 350 does not ask yet; 351 does.
    if (!RemoteContent() || RemoteContent()->CurrentRating() <= kRemoteContentRating) return;
    RemoteContent()->AskDownloadSize(*this, "server", [this](int64_t bytes) {
        // Raised for a size of 0 too, so listeners learn the result even when no window follows.
        RemoteContentMeasured.Invoke(bytes);
        if (bytes < 1) return;
        needDownloadPending_ = true;
        OpenNeedDownloadWhenShown();
    });
}

// Tries again each frame until the cover is gone.
void WindowManager::LateUpdate() { OpenNeedDownloadWhenShown(); }

void WindowManager::OpenNeedDownloadWhenShown() {
    if (!needDownloadPending_ || ScreenCovered()) return;
    // Cleared first, so one answer opens the window once. NotWait is needed because the wait of
    // the menu's first opening may still run.
    needDownloadPending_ = false;
    NotWait();
    OpenIndex(kNeedDownloadWindow);
    IsCliCkBack = false;  // until the reload that the window starts
}

// Each listed window is set up and then closed, so the menu starts from one known state. The
// callback runs after the reset at the end and can open a window at once.
void WindowManager::InitWindows(std::function<void()> callback) {
    if (topPanel_) topPanel_->Init();
    for (const Ref<WindowBehaviour>& window : Windows) {
        if (!window) continue;
        window->Init([] {});
        window->Close();
        if (window->type == WindowType::CrossScene) {
            // The first cross-scene window creates the canvas, and later ones share it. Without a
            // template these windows stay where they are.
            if (!CrossSceneCanvasObject && !CrossSceneCanvasTemplate.empty()) {
                CrossSceneCanvasObject = runtime().templates().Instantiate(CrossSceneCanvasTemplate, nullptr);
                if (Ref<Canvas> canvas = CrossSceneCanvasObject->Get<Canvas>()) canvas->sortingOrder = kCrossSceneOrder;
            }
            if (CrossSceneCanvasObject) window->object().SetParent(CrossSceneCanvasObject.Get(), Keep::Local);
        }
    }
    // Every window is closed now. When the flow comes back to a menu scene that is still loaded (a battle that
    // ended before its field loaded), this manager still remembers a current window and may be inside an
    // opening's wait: both would drop the first window's opening and leave the menu empty.
    currentWindow = {};
    openedWindows.clear();
    NotWait();
    if (callback) callback();
    // The menu fades in.
    if (Ref<CanvasGroup> group = object().Get<CanvasGroup>()) Tween::Fade(*group, 1, 0.3f);
}

// Acts on the canvases' own raycasts, while SetUiInteractable acts on canvas groups. The two
// switches are separate, and turning one on does not undo the other.
void WindowManager::SetInput(bool enabled) {
    inputEnabled_ = enabled;
    for (const Ref<Canvas>& canvas : graphicRaycasterArr) {
        if (canvas) canvas->raycasts = enabled;
    }
    if (MainCanvas) MainCanvas->raycasts = enabled;
    if (eventTrigger) eventTrigger->SetActive(enabled);
}

void WindowManager::EnableEventSystem() {
    // Input is on before listeners hear of it.
    SetInput(true);
    EventSystemEnabled.Invoke();
}

void WindowManager::DisableEventSystem() { SetInput(false); }

void WindowManager::SetUiInteractable(bool interactable) {
    auto block = [interactable](Object* object) {
        // An object that is missing or has no canvas group is passed over.
        if (!object) return;
        if (Ref<CanvasGroup> group = object->Get<CanvasGroup>()) group->blocksRaycasts = interactable;
    };
    if (MainCanvas) block(&MainCanvas->object());
    block(Render3D.Get());
    if (topPanel_) topPanel_->SetBlocksRaycasts(interactable);
}

void WindowManager::ShakeCamera() {
    if (MainCanvas) Tween::ShakePosition(MainCanvas->transform(), 0.35f, Vec3(14, 14, 0), 18);
}

void WindowManager::Set3DRenderParent(Object& rectangle) {
    if (Render3D) Render3D->SetParent(&rectangle, Keep::World);
}

// A negative value asks for the default 31 = 1 + 2 + 4 + 8 + 16, Account to Settings without Back
// and Home. 0 passes through and means an empty panel.
void WindowManager::SetUpPanelConfig(int32_t config) { SetUpPanelConfigExactly(config < 0 ? kDefaultUpPanel : config); }

void WindowManager::SetUpPanelConfigExactly(int32_t config) {
    if (topPanel_) topPanel_->ApplyConfig(config);
}

void WindowManager::ShowBack(bool shown) {
    if (topPanel_) topPanel_->ShowBack(shown);
}

// The top panel has a scaler of its own, which needs the same match to scale in step with the
// windows.
void WindowManager::ApplyMatch(float match) {
    if (CanvasScaler) CanvasScaler->match = match;
    if (topPanel_) {
        if (Engine::CanvasScaler* scaler = topPanel_->canvasScaler()) scaler->match = match;
    }
}

}  // namespace Tarvex::Client

namespace Tarvex::Engine {

void FieldCodec<Client::ScaleByAspect>::Read(Client::ScaleByAspect& value, const ContentNode& node, LoadContext&) {
    node.AllowKeys({"aspect24_11", "aspect16_9", "aspect3_2", "aspect4_3"});
    auto read = [&](std::string_view key, float& into) {
        // An absent key leaves its field at the value it had.
        if (const ContentNode* found = node.Find(key)) into = found->AsFloat();
    };
    read("aspect24_11", value.aspect24_11);
    read("aspect16_9", value.aspect16_9);
    read("aspect3_2", value.aspect3_2);
    read("aspect4_3", value.aspect4_3);
}

void FieldCodec<Client::UpPanelItem>::Read(Client::UpPanelItem& value, const ContentNode& node, LoadContext&) {
    using enum Client::UpPanelItem;
    // A new panel item needs a row here and a larger array size before content can name it. Names
    // must match exactly, capitals included; an unknown one fails the node.
    static constexpr std::array<std::pair<std::string_view, Client::UpPanelItem>, 9> kNames{{
        {"Account", Account},
        {"Rating", Rating},
        {"Soft", Soft},
        {"Hard", Hard},
        {"Settings", Settings},
        {"BackButton", BackButton},
        {"HomeButton", HomeButton},
        {"PlusButtons", PlusButtons},
        {"ManaBar", ManaBar},
    }};
    const std::string& name = node.AsString();
    for (const auto& [known, item] : kNames) {
        if (known == name) {
            value = item;
            return;
        }
    }
    node.Fail(fmt::format("'{}' is no top panel item", name));
}

}  // namespace Tarvex::Engine
