/*
 * Lets the player type a name, filters it as it changes and sends it on confirm. Opening attaches
 * the change listener and may start two timed routines, one that unlocks dismissal and one that
 * makes the confirm button shine; closing detaches the listener and stops a pending shine. Every
 * frame the update trims the text, passes the field's focus to the connection watchdog and eases
 * the pop-up towards its raised or resting place. Confirming and dismissing both finish the
 * tutorial's name step.
 */
#include "economy/windows/name_window.h"

#include "client/app/client_world.h"
#include "client/net/observer_systems.h"
#include "client/profile/profile_instance.h"
#include "client/ui/menu_tutorial_link.h"
#include "client/ui/popups.h"
#include "data/database/locales.h"
#include "economy/windows/settings_window.h"
#include "engine/core/utf8.h"
#include "engine/platform/input.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_system.h"
#include "services/analytics/analytics_manager.h"
#include "widgets/profile_access.h"

namespace Tarvex::Client {

using namespace Engine;

namespace {

constexpr char32_t kSpace = U' ', kHyphen = U'-', kAt = U'@', kLowLine = U'_';
/// Closer than this (squared) the pop-up stands where it should.
constexpr float kArrived = 1e-10f;

}  // namespace

// Anything outside this set is dropped by FilterName, so widening the set also widens which names
// can be sent from here.
bool IsNameCharacter(char32_t code) {
    return code == kSpace || code == kHyphen || code == kAt || code == kLowLine || IsLetterOrDigit(code);
}

// Works on decoded code points, so the limit counts characters and not bytes: 16 Cyrillic letters
// fit although they take 32 bytes. Typing 18 letters and an exclamation mark returns the first 16
// letters with refused at 2, since the mark is skipped before the length is looked at.
FilteredName FilterName(std::string_view typed) {
    FilteredName filtered;
    size_t kept = 0;
    for (const char32_t code : DecodeUtf8(typed)) {
        if (!IsNameCharacter(code)) continue;
        if (kept < NameWindowBehaviour::kMaxLength) {
            AppendUtf8(filtered.text, code);
            ++kept;
        } else {
            ++filtered.refused;
        }
    }
    return filtered;
}

void NameWindowBehaviour::Describe(Schema<NameWindowBehaviour>& s) {
    DescribeWindow(s);
    s.Field("WindowAnimator", &NameWindowBehaviour::WindowAnimator);
    s.Field("NameInput", &NameWindowBehaviour::NameInput);
    s.Field("EnterButton", &NameWindowBehaviour::EnterButton);
    s.Field("PopUpRect", &NameWindowBehaviour::PopUpRect);
    s.Operation("ClickContinue", &NameWindowBehaviour::ClickContinue);
    s.Operation("MissClick", &NameWindowBehaviour::MissClick);
}

// The flag lives in the watchdog system and not in the window, so it can be asked without one.
// With no client world or no such system the answer is false.
bool NameWindowBehaviour::IsInputFocused() {
    ClientWorld* world = ClientWorld::Instance();
    const auto* watchdog = world ? world->GetExistingSystem<ObserverReachableSystem>() : nullptr;
    return watchdog && watchdog->nameInputFocused;
}

void NameWindowBehaviour::SetInputFocused(bool focused) {
    ClientWorld* world = ClientWorld::Instance();
    if (auto* watchdog = world ? world->GetExistingSystem<ObserverReachableSystem>() : nullptr)
        watchdog->nameInputFocused = focused;
}

// The rise is a quarter of the window's height: 800 units give 200. Without a rectangle the
// earlier value stays, and Update tries again while it is not positive.
void NameWindowBehaviour::MeasureRise() {
    if (const RectTransform* rect = transform().rect()) yDelta = kRiseShare * rect->rect.Size().y;
}

void NameWindowBehaviour::Init(std::function<void()> callback) {
    MeasureRise();
    profile_ = ProfileOrNull();
    // The current name is put in without raising the change event, as this is not something the
    // player typed.
    if (NameInput && profile_) NameInput->SetTextWithoutNotify(profile_->name());
    if (callback) callback();
}

// The cast also yields null for an empty parent, so a window opened without one counts as not
// opened from the settings.
bool NameWindowBehaviour::OpenedFromSettings() const {
    return dynamic_cast<const SettingsWindowBehaviour*>(parent.Get()) != nullptr;
}

void NameWindowBehaviour::SelfOpen() {
    // Paired with the removal in SelfClose; without that, each reopening would add another
    // listener.
    if (NameInput) Listen(NameInput->ValueChanged, [this](const std::string& name) { OnChanged(name); });
    if (EnterButton) EnterButton->DisableBlick();
    raised_ = false;
    if (RectTransform* popUp = PopUpRect ? PopUpRect->transform().rect() : nullptr) popUp->anchoredPosition = Vec2(0);
    object().SetActive(true);
    if (!profile_) profile_ = ProfileOrNull();
    // A lock left from an opening closed within its first seconds ended with the window's routines.
    unlock_.Stop();
    MissClickEnable = true;
    // Only a player known to be past the battle tutorial and without the name step recorded gets
    // the lock. With no profile the window can be dismissed at once.
    if (profile_ && !profile_->IsBattleTutorial() &&
        !profile_->HasSoftTutorialState(Database::SoftTutorialState::EnterName)) {
        MissClickEnable = false;
        unlock_ = Invoke(kMissClickLock, [this] { MissClickEnable = true; });
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->SendOnBoardingStep(Database::AnalyticOnBoardingStep::ShowEnterName);
    }
    // From the settings there is no shine, so isFinishTime is left alone. Below, false means that
    // the shine is still pending, which SelfClose relies on.
    if (OpenedFromSettings()) return;
    isFinishTime = false;
    shine_ = Invoke(kShineDelay, [this] {
        if (EnterButton) EnterButton->EnableBlick();
        isFinishTime = true;
    });
}

void NameWindowBehaviour::SelfClose() {
    if (NameInput) NameInput->ValueChanged.Remove(*this);
    // The closing animation is played only on an object active in the hierarchy; otherwise the
    // finishing step is called directly so that the close still completes.
    if (WindowAnimator && object().activeInHierarchy()) {
        WindowAnimator->Play("Close");
    } else {
        ClosedAnimationFinish();
    }
    // A close within the first three seconds cancels the shine, which would otherwise fire on a
    // closed window.
    if (!isFinishTime) {
        shine_.Stop();
        isFinishTime = true;
    }
}

// Shows one alert for each character over the limit, so pasting 20 letters into an empty field
// shows four. The filtered text is written back even when nothing was refused, which is how
// unsupported characters vanish from the field.
void NameWindowBehaviour::OnChanged(const std::string& newName) {
    const FilteredName filtered = FilterName(newName);
    for (size_t i = 0; i < filtered.refused; ++i) ShowTooLong(FieldScreenCentre());
    if (NameInput) NameInput->SetText(filtered.text);
}

void NameWindowBehaviour::Update() {
    if (!NameInput) return;
    // A second guard for text that did not come through the change event, such as the profile's
    // name set in Init. It cuts to 16 code points without an alert and does not filter characters;
    // cutting the decoded form cannot split a UTF-8 sequence.
    const std::u32string chars = DecodeUtf8(NameInput->text());
    if (chars.size() > kMaxLength) NameInput->SetText(EncodeUtf8(std::u32string_view(chars).substr(0, kMaxLength)));
    // A window set up before the menu's first layout has no height yet.
    if (yDelta <= 0) MeasureRise();
    const bool focused = NameInput->IsFocused();
    SetInputFocused(focused);
    // A press takes the focus away at once; the pop-up comes down only once the finger is lifted, so that a tap on
    // its confirm button is released where it was pressed.
    if (focused) {
        raised_ = true;
    } else if (!PointerHeld()) {
        raised_ = false;
    }
    CurrentPosition = raised_ ? Vec2(0, yDelta) : Vec2(0, 0);
    RectTransform* popUp = PopUpRect ? PopUpRect->transform().rect() : nullptr;
    if (!popUp) return;
    // Each frame covers 40 percent of what is left, so a rise from 0 to 200 passes 80, 128 and
    // 156.8. The steps shrink without end, hence the cut-off; it is compared with a squared
    // length, so 1e-10 stands for a distance of 1e-5.
    const Vec2 left = CurrentPosition - popUp->anchoredPosition;
    if (glm::dot(left, left) < kArrived) return;
    popUp->anchoredPosition += left * kFollow;
}

void NameWindowBehaviour::OnDisable() {
    WindowBehaviour::OnDisable();
    // A window closed while its field held the keyboard must not keep the watchdog from reloading.
    SetInputFocused(false);
}

// Clears the flag here as well, since it outlives the window and no later Update would correct it.
void NameWindowBehaviour::OnDestroy() {
    SetInputFocused(false);
    WindowBehaviour::OnDestroy();
}

// An empty name sends nothing and leaves the window open; the alert appears at the first touch, or
// at the field's centre when there is none.
void NameWindowBehaviour::ClickContinue() {
    const std::string name = NameInput ? NameInput->text() : std::string();
    if (name.empty()) {
        const UiSystem* ui = UiSystem::Of(runtime());
        const Input* input = ui ? ui->input() : nullptr;
        Vec2 at = FieldScreenCentre();
        if (input && !input->touches().empty()) at = input->touches().front().position;
        ShowTooLong(at);
        return;
    }
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->NameChosen(name);
    // The profile kept from Init or SelfOpen is preferred, with a fresh lookup when neither found
    // one.
    if (ProfileInstance* profile = profile_ ? profile_ : ProfileOrNull()) profile->UpdateName(name);
    if (const Ref<WindowManager> manager = WindowManager::Instance()) manager->ClosePopUp();
    FinishNameStep();
}

void NameWindowBehaviour::MissClick() {
    if (!MissClickEnable) return;
    // Opened from the settings, the window ignores an outside tap while the player is typing.
    // Opened any other way, the same tap closes it once the lock has ended.
    if (OpenedFromSettings() && NameInput && NameInput->IsFocused()) return;
    FinishNameStep();
    if (const Ref<WindowManager> manager = WindowManager::Instance()) manager->ClosePopUp();
}

// Shared by confirm and dismiss, so leaving without a new name also completes the step. The
// tutorial link and the analytics are independent, and either may be absent.
void NameWindowBehaviour::FinishNameStep() {
    if (const Ref<SoftTutorialLink> tutorial = SoftTutorialLink::Instance()) {
        tutorial->CompliteTutorial(Database::SoftTutorialState::EnterName);
    }
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->SendOnBoardingStep(Database::AnalyticOnBoardingStep::EnterName);
}

void NameWindowBehaviour::ShowTooLong(Vec2 at) {
    PopupAlertBehaviour::ShowHomePopupAlert(runtime(), at.x, at.y, Database::Locales::Get(kTooLong));
}

// A touch can still be listed in the frame in which it ends or is cancelled, so the phase is
// checked and not just whether the list is empty. Without a UI system or input nothing counts as
// held, and an unfocused pop-up comes down.
bool NameWindowBehaviour::PointerHeld() const {
    const UiSystem* ui = UiSystem::Of(runtime());
    const Input* input = ui ? ui->input() : nullptr;
    return input && std::ranges::any_of(input->touches(), [](const Touch& touch) {
               return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Cancelled;
           });
}

// Falls back to the screen origin when the UI system, the field or its screen rectangle is
// unavailable, so the alerts always have a position.
Vec2 NameWindowBehaviour::FieldScreenCentre() const {
    const UiSystem* ui = UiSystem::Of(runtime());
    const std::optional<Rect> rect = ui && NameInput ? ui->ScreenRect(NameInput->object()) : std::nullopt;
    return rect ? rect->Centre() : Vec2(0);
}

}  // namespace Tarvex::Client
