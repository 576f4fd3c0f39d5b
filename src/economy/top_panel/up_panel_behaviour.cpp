/*
 * Turns one integer of flags into the visible state of the top panel. Awake registers the panel
 * with the window manager and OnDestroy takes it back; in between, Setup stores a configuration
 * and UpdateItems applies it to each element. Profile updates refresh the currency counters on a
 * separate path. Button clicks are passed on to the window manager or the main menu. The two
 * player views at the end work on their own.
 */
#include "economy/top_panel/up_panel_behaviour.h"

#include "client/app/client_world.h"
#include "client/profile/profile_instance.h"
#include "engine/scene/object.h"
#include "widgets/menu_windows.h"

namespace Tarvex::Client {

using namespace Engine;

namespace {

constexpr int32_t Flag(UpPanelItem item) { return static_cast<int32_t>(item); }

}  // namespace

void UpPanelBehaviour::Describe(Schema<UpPanelBehaviour>& s) {
    s.Field("Account", &UpPanelBehaviour::Account);
    s.Field("Currencies", &UpPanelBehaviour::Currencies);
    s.Field("SettingsButton", &UpPanelBehaviour::SettingsButton);
    s.Field("RightButtonsContainer", &UpPanelBehaviour::RightButtonsContainer);
    s.Field("BackButton", &UpPanelBehaviour::BackButton);
    s.Field("HomeButton", &UpPanelBehaviour::HomeButton);
    s.Field("scaler", &UpPanelBehaviour::scaler);
    s.Operation("Back", &UpPanelBehaviour::Back);
    s.Operation("Home", &UpPanelBehaviour::Home);
    s.Operation("OpenSettings", &UpPanelBehaviour::OpenSettings);
    s.Operation("Show", &UpPanelBehaviour::Show);
    s.Operation("Hide", &UpPanelBehaviour::Hide);
}

void UpPanelBehaviour::Awake() {
    if (Ref<WindowManager> manager = WindowManager::Instance()) manager->SetTopPanel(this);
}

void UpPanelBehaviour::OnDestroy() {
    Ref<WindowManager> manager = WindowManager::Instance();
    // Cleared only while this panel is still the registered one; otherwise destroying an old panel
    // would unhook a newer one that has taken its place.
    if (manager && manager->GetUpPanel() == this) manager->SetTopPanel(nullptr);
}

void UpPanelBehaviour::Init() {
    // The subscription ends with the panel.
    if (ClientWorld* world = ClientWorld::Instance()) {
        Listen(world->Profile().PlayerProfileUpdated, [this] { UpdateCurrencies(); });
    }
}

void UpPanelBehaviour::UpdateCurrencies() {
    if (Currencies) Currencies->UpdateValue();
}

void UpPanelBehaviour::Setup(int32_t config) {
    // Stored before the update, because UpdateItems and IsItemEnabled both read the member and not
    // an argument.
    currentConfig_ = config;
    UpdateItems();
}

void UpPanelBehaviour::Switch(TarvexButton* button, bool on) {
    if (button) button->object().SetActive(on);
}

// Each flag is tested on its own, so items combine freely and a configuration of 0 turns them all
// off. The account and the counters fade, while the buttons have their objects switched.
void UpPanelBehaviour::UpdateItems() {
    const int32_t config = currentConfig_;
    if (Account) {
        // Repeated on every update to refresh name, level text and bar; the account guards its own
        // subscriptions, so no handler is added twice.
        Account->Init();
        Account->Enable((config & Flag(UpPanelItem::Account)) != 0);
    }
    if (Currencies) {
        Currencies->EnableSoft((config & Flag(UpPanelItem::Soft)) != 0);
        Currencies->EnableHard((config & Flag(UpPanelItem::Hard)) != 0);
    }
    Switch(SettingsButton.Get(), (config & Flag(UpPanelItem::Settings)) != 0);
    Switch(HomeButton.Get(), (config & Flag(UpPanelItem::HomeButton)) != 0);
    if (RightButtonsContainer) {
        // The container stays active while either of its two flags is set: Settings alone keeps it
        // on, and it goes off only when both are clear.
        RightButtonsContainer->SetActive((config & (Flag(UpPanelItem::Settings) | Flag(UpPanelItem::HomeButton))) != 0);
    }
    if (Currencies) Currencies->EnablePlusButtons((config & Flag(UpPanelItem::PlusButtons)) != 0);
    Switch(BackButton.Get(), (config & Flag(UpPanelItem::BackButton)) != 0);
}

// Changes only what is displayed. currentConfig_ keeps its flags, so IsItemEnabled still answers
// from the configuration and the next UpdateItems overrides this; ShowBack works the same way.
void UpPanelBehaviour::ShowArena(bool shown) {
    if (Account) Account->Enable(shown);
}

void UpPanelBehaviour::ShowBack(bool shown) { Switch(BackButton.Get(), shown); }

void UpPanelBehaviour::SetBlocksRaycasts(bool blocks) {
    if (Ref<CanvasGroup> group = object().Get<CanvasGroup>()) group->blocksRaycasts = blocks;
}

void UpPanelBehaviour::Back() {
    if (Ref<WindowManager> manager = WindowManager::Instance()) manager->Back();
    // Also when the window manager ignored the back: the shine has been answered.
    if (BackButton) BackButton->DisableBlick();
}

void UpPanelBehaviour::Home() {
    if (Ref<WindowManager> manager = WindowManager::Instance()) manager->Home();
}

void UpPanelBehaviour::OpenSettings() {
    if (MainMenuNavigation* menu = MainMenu()) menu->Settings();
}

UpPanelBehaviour* UpPanelBehaviour::OfWindowManager() {
    const Ref<WindowManager> manager = WindowManager::Instance();
    // The manager hands out the TopPanel interface, so the cast yields null for another kind of
    // panel as well as for no panel.
    return manager ? dynamic_cast<UpPanelBehaviour*>(manager->GetUpPanel()) : nullptr;
}

void UpPanelBehaviour::BackButtonBlick() {
    if (BackButton) BackButton->EnableBlick();
}

void UpPanelBehaviour::HomeButtonBlick() {
    if (HomeButton) HomeButton->EnableBlick();
}

// ---- PlayerProfileInfoView ----

void PlayerProfileInfoView::Describe(Schema<PlayerProfileInfoView>& s) {
    s.Field("playerName", &PlayerProfileInfoView::playerName);
    s.Field("playerAvatar", &PlayerProfileInfoView::playerAvatar);
    s.Field("playerLevel", &PlayerProfileInfoView::playerLevel);
    s.Field("playerClanName", &PlayerProfileInfoView::playerClanName);
    s.Field("playerClanAvatar", &PlayerProfileInfoView::playerClanAvatar);
}

void PlayerProfileInfoView::SetDataToProfile(const std::string& name) {
    if (playerName) playerName->SetText(name);
}

// ---- ProfileUpdatedValueDelayBehavior ----

void ProfileUpdatedValueDelayBehavior::Describe(Schema<ProfileUpdatedValueDelayBehavior>& s) {
    s.Field("valueText", &ProfileUpdatedValueDelayBehavior::valueText);
    s.Operation("SetValue", &ProfileUpdatedValueDelayBehavior::SetValue);
    s.Operation("GetPreviousValue", &ProfileUpdatedValueDelayBehavior::GetPreviousValue);
}

void ProfileUpdatedValueDelayBehavior::OnEnable() {
    // Read before Show writes `value` over the text; in the other order previousValue would hold
    // the new text.
    previousValue = CurrentText();
    canUpdate = true;
    Show();
}

void ProfileUpdatedValueDelayBehavior::SetCanUpdate(bool flag) {
    canUpdate = flag;
    Show();
}

void ProfileUpdatedValueDelayBehavior::SetValue() { Show(); }

// Takes the text on display, not the string last given to SendValue, so it has to run before
// SetValue to catch the old one.
void ProfileUpdatedValueDelayBehavior::GetPreviousValue() { previousValue = CurrentText(); }

void ProfileUpdatedValueDelayBehavior::Show() {
    if (valueText) valueText->SetText(value);
}

}  // namespace Tarvex::Client
