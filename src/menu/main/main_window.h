#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "client/ui/menu_tutorial_link.h"
#include "client/ui/window_manager.h"
#include "economy/loot/loot_box_slots.h"
#include "economy/loot/loot_home.h"
#include "economy/pass/battle_pass_button.h"
#include "economy/top_panel/currencies_behaviour.h"
#include "engine/core/event.h"
#include "widgets/arena_button.h"
#include "widgets/menu_windows.h"

namespace Tarvex::Client {

class ProfileInstance;

/// The hub of the menu and the window manager's main window. It carries the Fight button, the currency counters,
/// the arena button and the loot-box slots (it keeps the slot last clicked for the loot windows), opens its child
/// windows by their fixed place in `childs_windows`, and routes the back key for the whole menu.
class MainWindowBehaviour : public WindowBehaviour, public MainMenuNavigation, public LootBoxHome {
public:
    /// The places of the child windows.
    static constexpr size_t kArena = 0, kBattleStart = 1, kHeroes = 2, kDecks = 3, kHero = 4, kLootOpening = 5,
                            kLootPopUp = 6, kShop = 7, kName = 8, kBattlePass = 9, kSettings = 10, kAppExit = 11;
    static constexpr size_t kChildCount = 12;
    /// The tutorial pop-up alert of the event button lasts this long.
    static constexpr float kAlertSeconds = 2;

    static void Describe(Engine::Schema<MainWindowBehaviour>& s);

    bool IsMainWindow() const override { return true; }
    void Init(std::function<void()> callback) override;

    /// The Fight button: the next tutorial battle while the battle tutorial lasts, else a rated battle. The
    /// request goes only when the battle start window did become the current window.
    void Battle();
    void OnEventButtonDown();
    /// Opens the arena path; while a pop-up made under this window shows, once it has closed.
    void Arena() override;
    void Heroes() { OpenChild(kHeroes); }
    void Decks() { OpenChild(kDecks); }
    void Hero() { OpenChild(kHero); }
    void Shop() { OpenChild(kShop); }
    void ChangeName() { OpenChild(kName); }
    void Settings() override { OpenChild(kSettings); }
    /// Opens the battle pass window while a season runs; without one there is no pass to show.
    void BattlePass() override;
    /// Opens the shop; the shop scrolls itself to the section once it is built.
    void OpenShopWithSection(RedirectMenuSection section) override;
    void EnableEventSystem();
    void DisableEventSystem();
    /// Switches the menu tutorial's hand object on or off.
    void StartTutor();
    void StopTutor() override;
    /// The menu tutorial's hand; null when the scene gave none.
    MenuTutorialHand* TutorialHand() const;
    /// The active deck holds more than seven entries, empty ones included.
    bool IsPlayerReadyToRatingBattle() const;
    /// The back key's rules, by the current window; the last opens the exit pop-up from this window.
    void OnBackButtonDown();

    // The loot-box slots' windows.
    Engine::Ref<LootBoxBehaviour> GetClickedBox() const override { return clickedBox_; }
    void GetLootBox(LootBoxBehaviour& slot) override;
    void OpenLootPopUp(LootBoxBehaviour& slot) override;
    void ShowEmptySlotHint() override;

    void LoadProfile();
    void SetProfileData();
    void SetCurrencies();

    Engine::Ref<CurrenciesBehaviour> currencies;
    Engine::Ref<ArenaButtonBehaviour> ArenaButton;
    Engine::Ref<LootBoxesBehaviour> loots;
    Engine::Ref<BattlePassButtonBehaviour> BattlePassButton;
    Engine::Ref<Engine::Object> BattleButton;
    Engine::Ref<Engine::Object> LeftContainer;
    Engine::Ref<Engine::Object> eventSystem;
    /// The menu tutorial's hand object, outside every window: its hand, hero message and hint bubble.
    Engine::Ref<Engine::Object> menuTutorialPointer;
    /// Templates of the after-update reward pop-up and of the rate-us pop-up, made under this window.
    std::string updateVersionRewardWindow;
    std::string rateUsWindow;

    /// Raised after the window has filled itself from the profile.
    Engine::Event<> LoadedProfile;
    bool loaded = false;

protected:
    void SelfOpen() override;
    void SelfClose() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    /// Opens the child at `index` through the window manager; true when it is the current window afterwards.
    bool OpenChild(size_t index);
    void CheckClientVersion(ProfileInstance& profile);
    void CheckRateUs(const ProfileInstance& profile);
    /// The arena path opens by itself once per menu load when the arena button has a reward waiting.
    void AutoOpenArena();
    void AfterProfileLoaded();
    void MakeUnder(const std::string& address);
    /// The pass window tells when a level's day lock ends: the pass button redraws.
    void ListenToPassWindow();
    /// The pop-ups asked for under this window show only while it is the current window and the screen is not
    /// covered: one asked for under the loading cover is made once the menu shows (so it pops in at full
    /// brightness), and a window manager pop-up opened over it (the need-download or exit pop-up) hides it until
    /// that closes, so one pop-up shows at a time. The arena change show holds them back until it ends.
    void ShowMadePopups();
    /// Hides the hint bubble of the menu tutorial's hand.
    void HideTutorialHint();

    Engine::Ref<LootBoxBehaviour> clickedBox_;
    std::vector<std::string> pendingPopups_;
    struct MadePopup {
        std::string address;
        Engine::Ref<Engine::Object> object;
    };
    std::vector<MadePopup> madePopups_;
    /// The arena path waits for the pop-ups to close.
    bool arenaAfterPopups_ = false;
};

}  // namespace Tarvex::Client
