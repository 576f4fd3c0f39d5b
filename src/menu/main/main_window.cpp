/*
 * Runs the main menu window: it shows the profile, opens the child windows behind its buttons and
 * holds back pop-ups until they can be seen. SelfOpen loads the profile and may queue pop-ups
 * through MakeUnder; LateUpdate keeps trying to make them and opens a postponed arena after the
 * last one is gone. Profile changes come back through SetProfileData, which refreshes the views
 * and raises LoadedProfile. Child windows are opened through OpenChild, whose indexes have to
 * match the order of childs_windows.
 */
#include "menu/main/main_window.h"

#include <optional>
#include <utility>

#include "client/app/client_world.h"
#include "client/battle_result/battle_data_container.h"
#include "client/net/network_message_helper.h"
#include "client/profile/profile_instance.h"
#include "client/ui/loading_cover.h"
#include "client/ui/popups.h"
#include "data/database/locales.h"
#include "data/database/records.h"
#include "data/database/settings.h"
#include "data/database/shop_tables.h"
#include "data/database/tutorial_tables.h"
#include "data/game_debug.h"
#include "economy/loot/loot_window.h"
#include "economy/pass/battle_pass_window.h"
#include "economy/shop/shop_window.h"
#include "engine/core/build_info.h"
#include "engine/core/log.h"
#include "engine/platform/input.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/ui/ui_system.h"
#include "menu/cards/card_upgrade_window.h"
#include "menu/heroes/hero_window.h"
#include "menu/main/arena_change_show.h"
#include "menu/main/menu_arenas.h"
#include "menu/main/menu_back_key.h"
#include "services/analytics/analytics_manager.h"
#include "services/game_services/rate_us.h"
#include "services/services_system.h"

namespace Tarvex::Client {

using namespace Engine;

void MainWindowBehaviour::Describe(Schema<MainWindowBehaviour>& s) {
    DescribeWindow(s);
    s.Field("currencies", &MainWindowBehaviour::currencies);
    s.Field("ArenaButton", &MainWindowBehaviour::ArenaButton);
    s.Field("loots", &MainWindowBehaviour::loots);
    s.Field("BattlePassButton", &MainWindowBehaviour::BattlePassButton);
    s.Field("BattleButton", &MainWindowBehaviour::BattleButton);
    s.Field("LeftContainer", &MainWindowBehaviour::LeftContainer);
    s.Field("eventSystem", &MainWindowBehaviour::eventSystem);
    s.Field("menuTutorialPointer", &MainWindowBehaviour::menuTutorialPointer);
    s.Field("updateVersionRewardWindow", &MainWindowBehaviour::updateVersionRewardWindow);
    s.Field("rateUsWindow", &MainWindowBehaviour::rateUsWindow);
    s.Operation("Battle", &MainWindowBehaviour::Battle);
    s.Operation("OnEventButtonDown", &MainWindowBehaviour::OnEventButtonDown);
    s.Operation("Arena", &MainWindowBehaviour::Arena);
    s.Operation("Heroes", &MainWindowBehaviour::Heroes);
    s.Operation("Decks", &MainWindowBehaviour::Decks);
    s.Operation("Hero", &MainWindowBehaviour::Hero);
    s.Operation("Shop", &MainWindowBehaviour::Shop);
    s.Operation("ChangeName", &MainWindowBehaviour::ChangeName);
    s.Operation("Settings", &MainWindowBehaviour::Settings);
    s.Operation("BattlePass", &MainWindowBehaviour::BattlePass);
    s.Operation("EnableEventSystem", &MainWindowBehaviour::EnableEventSystem);
    s.Operation("DisableEventSystem", &MainWindowBehaviour::DisableEventSystem);
}

void MainWindowBehaviour::Init(std::function<void()> callback) {
    // LoadProfile raises this event during the first opening, so the listener has to be in place
    // before SelfOpen runs.
    Listen(LoadedProfile, [this] { AfterProfileLoaded(); });
    Listen(MenuBackKeyBehaviour::BackButtonDown, [this] { OnBackButtonDown(); });
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->MenuLoaded();
    if (childs_windows.size() < kChildCount) {
        Log::Error("the main window lists {} child windows of {}", childs_windows.size(), kChildCount);
    }
    ListenToPassWindow();
    if (callback) callback();
}

void MainWindowBehaviour::ListenToPassWindow() {
    if (kBattlePass >= childs_windows.size()) return;
    if (auto* pass = dynamic_cast<BattlePassWindowBehaviour*>(childs_windows[kBattlePass].Get())) {
        Listen(pass->RewardTimerUp, [this] {
            if (BattlePassButton) BattlePassButton->UpdateView();
        });
    }
}

// The event is static and can outlive this window, so its listener is removed by hand.
void MainWindowBehaviour::OnDestroy() { MenuBackKeyBehaviour::BackButtonDown.Remove(*this); }

// ---- Opening and closing ----

void MainWindowBehaviour::SelfOpen() {
    ClientWorld* world = ClientWorld::Instance();
    // Can run before the window is active: a pop-up that cannot be shown yet stays queued in
    // MakeUnder's list.
    if (world) CheckClientVersion(world->Profile());
    if (MenuTutorialHand* hand = TutorialHand()) hand->HideHeroMessage();
    LoadProfile();
    if (BattlePassButton) BattlePassButton->UpdateView();
    if (Ref<MenuArenasBehaviour> arenas = MenuArenasBehaviour::Instance()) arenas->Enable();
    object().SetActive(true);
    // The show lives under this window: it can run once the window is active.
    if (Ref<MainMenuArenaChangeBehaviour> show = MainMenuArenaChangeBehaviour::Instance()) show->TryStartShow();
    StartTutor();
    if (world) CheckRateUs(world->Profile());
    HideTutorialHint();
    // Comes after both checks, so that Arena sees the pop-ups they queued and waits for them.
    AutoOpenArena();
}

void MainWindowBehaviour::StartTutor() {
    if (menuTutorialPointer) menuTutorialPointer->SetActive(true);
}

void MainWindowBehaviour::StopTutor() {
    if (menuTutorialPointer) menuTutorialPointer->SetActive(false);
}

MenuTutorialHand* MainWindowBehaviour::TutorialHand() const {
    return menuTutorialPointer ? menuTutorialPointer->Get<MenuTutorialHand>().Get() : nullptr;
}

void MainWindowBehaviour::HideTutorialHint() {
    MenuTutorialHand* hand = TutorialHand();
    if (PopupMessageBehaviour* bubble = hand ? hand->PopupMessage() : nullptr) bubble->Hide();
}

void MainWindowBehaviour::AfterProfileLoaded() {
    loaded = true;
    // The stars won in the last battle fly from the Fight button.
    Ref<BattleDataContainer> result = BattleDataContainer::Instance();
    // SetProfileData runs again at each profile update, so this call can come more than once while
    // the window lives.
    if (result && BattleButton) result->CheckRewardParticles(BattleButton->transform().position());
}

void MainWindowBehaviour::AutoOpenArena() {
    if (!ArenaButton || !ArenaButton->RatingParticlesCame() || !ArenaButton->HasReward() ||
        ArenaButtonBehaviour::ArenaRewardOpened()) {
        return;
    }
    if (Ref<WindowManager> manager = WindowManager::Instance()) manager->NotWait();
    Arena();
}

void MainWindowBehaviour::SelfClose() {
    // Without this, LateUpdate would open the arena by itself at the next return to the menu. The
    // queued pop-ups are kept.
    arenaAfterPopups_ = false;
    if (loots) loots->IfBoxArived();
    if (BattlePassButton) BattlePassButton->DisableShiftEffect();
    object().SetActive(false);
    if (Ref<MenuArenasBehaviour> arenas = MenuArenasBehaviour::Instance()) arenas->HideArena();
}

void MainWindowBehaviour::CheckClientVersion(ProfileInstance& profile) {
    const std::string saved = profile.customRewards().ClientAppVersion();
    const std::string current(ApplicationVersion());
    Database::GameDebug::Log("-=- clientLastSavedVersion is " + saved);
    Database::GameDebug::Log("-=- currentAppVersion is " + current);
    if (saved == current) return;
    // Saved before the pop-up is made, so the next opening finds equal strings and returns early.
    // The test is for any difference, so a change to an older version counts too.
    profile.customRewards().ClientAppVersion(current);
    MakeUnder(updateVersionRewardWindow);
}

void MainWindowBehaviour::CheckRateUs(const ProfileInstance& profile) {
    // Tested at every opening, after a won battle only.
    Ref<BattleDataContainer> result = BattleDataContainer::Instance();
    if (!result || !result->isVictory()) return;
    const auto& statistic = profile.battleStatistic();
    if (ShouldShowRateUs(profile.Rating().current(), profile.Level().level(), statistic.rateUsWindowShown(),
                         statistic.rateUsWindowRated())) {
        MakeUnder(rateUsWindow);
    }
}

void MainWindowBehaviour::MakeUnder(const std::string& address) {
    // An address left empty in content turns that pop-up off.
    if (address.empty()) return;
    // One of each: a pop-up still waiting, or still shown, from an earlier opening is not made twice.
    std::erase_if(madePopups_, [](const MadePopup& made) { return !made.object; });
    const bool held = std::ranges::find(pendingPopups_, address) != pendingPopups_.end() ||
                      std::ranges::find(madePopups_, address, &MadePopup::address) != madePopups_.end();
    if (!held) pendingPopups_.push_back(address);
    // Shows it at once if the window is in view; otherwise LateUpdate tries again every frame.
    ShowMadePopups();
}

void MainWindowBehaviour::Arena() {
    // A pop-up that has been closed leaves an empty reference, which must not hold the arena back.
    std::erase_if(madePopups_, [](const MadePopup& made) { return !made.object; });
    if (!madePopups_.empty() || !pendingPopups_.empty()) {
        // The request is remembered as a flag, so several of them still open the arena once.
        arenaAfterPopups_ = true;
        return;
    }
    arenaAfterPopups_ = false;
    OpenChild(kArena);
}

void MainWindowBehaviour::LateUpdate() {
    // Runs first because it drops the entries of pop-ups that are gone, so the tests below see
    // current lists and the arena does not wait a frame longer than needed.
    ShowMadePopups();
    if (!arenaAfterPopups_ || !madePopups_.empty() || !pendingPopups_.empty()) return;
    const Ref<WindowManager> manager = WindowManager::Instance();
    // Another window on top keeps the request waiting; the flag stays set for a later frame.
    if (manager && manager->CurrentWindow() != this) return;
    if (manager) manager->NotWait();
    Arena();
}

void MainWindowBehaviour::ShowMadePopups() {
    std::erase_if(madePopups_, [](const MadePopup& made) { return !made.object; });
    if (madePopups_.empty() && pendingPopups_.empty()) return;
    const Ref<WindowManager> manager = WindowManager::Instance();
    const Ref<MainMenuArenaChangeBehaviour> show = MainMenuArenaChangeBehaviour::Instance();
    // Without a manager the window counts as the current one. A loading cover or the running arena
    // show hides the pop-ups even when this window is on top.
    const bool shown =
        (!manager || manager->CurrentWindow() == this) && !ScreenCovered() && !(show && show->IsShowing());
    if (shown) {
        // Emptying the member first keeps the walked list apart from it, so an address queued
        // during Instantiate cannot disturb the loop. An address that yields no object is dropped,
        // not tried again.
        for (const std::string& address : std::exchange(pendingPopups_, {})) {
            Ref<Object> made = runtime().templates().Instantiate(address, &object());
            if (!made) continue;
            // The loop below uses the group without a test, so every entry in madePopups_ needs
            // one.
            if (!made->Get<CanvasGroup>()) made->Add<CanvasGroup>();
            madePopups_.push_back({address, made});
        }
    }
    for (const MadePopup& made : madePopups_) {
        const Ref<CanvasGroup> group = made.object->Get<CanvasGroup>();
        // Written every frame while a pop-up exists, so an alpha that the pop-up sets on this
        // group itself would be overwritten. One made earlier goes to 0 and takes no taps when the
        // loading cover returns, then comes back at 1.
        group->alpha = shown ? 1.f : 0.f;
        group->blocksRaycasts = shown;
    }
}

// ---- Profile ----

void MainWindowBehaviour::LoadProfile() {
    // Keeps the listeners below from being added twice. Without a world the flag stays unset, and
    // the next opening tries again.
    if (loaded) return;
    ClientWorld* world = ClientWorld::Instance();
    if (!world) return;
    SetProfileData();
    Listen(world->Profile().PlayerProfileUpdated, [this] { SetProfileData(); });
    Listen(world->Profile().Stock().ChangeEvent, [this] { SetCurrencies(); });
    loaded = true;
}

void MainWindowBehaviour::SetProfileData() {
    SetCurrencies();
    if (ArenaButton) ArenaButton->SetRating();
    if (loots) loots->InitBoxes();
    if (BattlePassButton) BattlePassButton->Init();
    // Raised last, so listeners find the views already filled.
    LoadedProfile.Invoke();
}

void MainWindowBehaviour::SetCurrencies() {
    ClientWorld* world = ClientWorld::Instance();
    if (!world || !currencies) return;
    const PlayerStock& stock = world->Profile().Stock();
    currencies->SetHard(static_cast<int32_t>(stock.GetCount(CurrencyType::Hard)));
    currencies->SetSoft(static_cast<int32_t>(stock.GetCount(CurrencyType::Soft)));
}

// ---- Buttons ----

bool MainWindowBehaviour::OpenChild(size_t index) {
    Ref<WindowManager> manager = WindowManager::Instance();
    if (!manager) return false;
    if (index >= childs_windows.size() || !childs_windows[index]) {
        Log::Warning("the main window has no child window at {} yet", index);
        return false;
    }
    WindowBehaviour& child = *childs_windows[index];
    manager->OpenWindow(child);
    // A call to OpenWindow is not taken as proof that the child is on top, so success is read from
    // the current window. Battle sends its request only on true.
    return manager->CurrentWindow() == &child;
}

void MainWindowBehaviour::Battle() {
    ClientWorld* world = ClientWorld::Instance();
    if (!world) return;
    HideTutorialHint();
    ProfileInstance& profile = world->Profile();
    // With 3 tutorial stages, a state of 0 asks for tutorial battle 1 and a state of 2 for battle
    // 3; from a state of 3 on, the request goes to Battle1x1 instead.
    const uint16_t stage = profile.HardTutorialState();
    // A request whose start window did not open would bring a reply that nothing shows.
    if (stage < Database::Tutorial::Instance().TotalCount()) {
        if (OpenChild(kBattleStart)) {
            if (auto* services = world->GetExistingSystem<ServicesSystem>(); services && services->root()) {
                services->root()->InitBattleTriggerSystem();
            }
            NetworkMessageHelper::Tutorial(*world, static_cast<uint16_t>(stage + 1));
        }
    } else if (OpenChild(kBattleStart)) {
        NetworkMessageHelper::Battle1x1(*world);
    }
    // From here on it does not matter whether the start window opened: the pointer goes and the
    // click is counted either way.
    if (MenuTutorialHand* hand = TutorialHand()) hand->HideStrongPointer();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->BattleButtonClick();
}

void MainWindowBehaviour::OnEventButtonDown() {
    ClientWorld* world = ClientWorld::Instance();
    if (!world) return;
    const uint8_t openLevel = Database::Settings::Get<Database::BaseGameSettings>().eventOpenLvl;
    // With an opening level of 5, a player at level 4 gets the text with the number 5 put in, and
    // one at level 5 gets the other text.
    const std::string text = world->Profile().Level().level() < openLevel
                                 ? Database::Locales::Get("locale:7097", static_cast<int32_t>(openLevel))
                                 : Database::Locales::Get("locale:1291");
    const UiSystem* ui = UiSystem::Of(runtime());
    const Input* input = ui ? ui->input() : nullptr;
    // The first touch wins over the mouse position; without any input the alert goes to 0, 0.
    Vec2 at = input ? input->mousePosition() : Vec2(0);
    if (input && !input->touches().empty()) at = input->touches().front().position;
    PopupAlertBehaviour::ShowHomePopupAlert(runtime(), at.x, at.y, text);
}

void MainWindowBehaviour::EnableEventSystem() {
    if (eventSystem) eventSystem->SetActive(true);
}

void MainWindowBehaviour::DisableEventSystem() {
    if (eventSystem) eventSystem->SetActive(false);
}

void MainWindowBehaviour::BattlePass() {
    if (!Database::Shop::Instance().BattlePass().GetCurrent()) {
        if (BattlePassButton) BattlePassButton->UpdateView();
        return;
    }
    OpenChild(kBattlePass);
}

void MainWindowBehaviour::OpenShopWithSection(RedirectMenuSection section) {
    Shop();
    if (kShop >= childs_windows.size()) return;
    if (auto* shop = dynamic_cast<ShopWindowBehaviour*>(childs_windows[kShop].Get())) shop->RedirectToSection(section);
}

void MainWindowBehaviour::GetLootBox(LootBoxBehaviour& slot) {
    // Set before opening, so the clicked slot is already known while the child opens.
    clickedBox_ = Ref<LootBoxBehaviour>(slot);
    OpenChild(kLootOpening);
}

void MainWindowBehaviour::OpenLootPopUp(LootBoxBehaviour& slot) {
    clickedBox_ = Ref<LootBoxBehaviour>(slot);
    OpenChild(kLootPopUp);
}

// Has three ways to show the same text: the tutorial bubble beside the button, an alert placed by
// the button's screen rectangle, and an alert without a position when there is no rectangle.
void MainWindowBehaviour::ShowEmptySlotHint() {
    const UiSystem* ui = UiSystem::Of(runtime());
    const std::string text = Database::Locales::Get("locale:1162");
    // The menu tutorial's hint bubble points at the battle button from its left.
    MenuTutorialHand* hand = TutorialHand();
    if (PopupMessageBehaviour* bubble = hand ? hand->PopupMessage() : nullptr; bubble && BattleButton) {
        bubble->ShowTextAtLeftFrom(text, *BattleButton, 0);
        return;
    }
    // For a button from x 500 to 700 the alert goes to 500 - 200 * 0.6 = 380.
    const std::optional<Rect> button = ui && BattleButton ? ui->ScreenRect(*BattleButton) : std::nullopt;
    if (!button) {
        PopupAlertBehaviour::ShowHomePopupAlert(runtime(), text);
        return;
    }
    // Its own width to the left of the button, at the button's height.
    PopupAlertBehaviour::ShowHomePopupAlert(runtime(), button->min.x - button->Size().x * 0.6f, button->Centre().y,
                                            text);
}

bool MainWindowBehaviour::IsPlayerReadyToRatingBattle() const {
    ClientWorld* world = ClientWorld::Instance();
    const CardSet* deck = world ? world->Profile().Decks().ActiveSet() : nullptr;
    // More than 7 means at least 8 cards; no world or no active set counts as not ready.
    return deck && deck->Cards().size() > 7;
}

void MainWindowBehaviour::OnBackButtonDown() {
    Ref<WindowManager> manager = WindowManager::Instance();
    if (!manager) return;
    // The special windows are tested first, since the general branch would take them as well and
    // send them to Back. With no current window the key does nothing.
    WindowBehaviour* current = manager->CurrentWindow();
    if (auto* opening = dynamic_cast<LootBoxWindowBehaviour*>(current)) {
        // The opening window goes on as a tap would: it cannot be left mid-reveal.
        opening->Tap();
    } else if (auto* upgrade = dynamic_cast<CardUpgradeWindowBehavior*>(current)) {
        // The upgrade show is not left halfway: the key cuts the running count, then closes it at the prompt.
        upgrade->BackKey();
    } else if (auto* hero = dynamic_cast<HeroWindowBehaviour*>(current)) {
        // The hero window keeps the key to itself: it leaves by its own buttons.
        hero->TapToClose();
    } else if (current && current != this) {
        manager->Back();
    } else if (current == this) {
        // On the main window itself there is nothing to go back to, so the key opens the exit
        // window.
        OpenChild(kAppExit);
    }
}

}  // namespace Tarvex::Client
