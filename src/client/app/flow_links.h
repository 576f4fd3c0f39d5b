#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/battle/battle_records.h"
#include "data/wire/observer_records.h"
#include "engine/core/event.h"
#include "engine/scene/assets.h"

// What the flow asks of the screens and services above the client framework. Each is implemented by the layer
// that owns it and handed to the flow at start; a link that is not set stands for a screen that does not exist
// (yet), and the flow then goes on without it.
namespace Tarvex::Client {

using Opponents = std::vector<Database::ObserverBattlePlayer>;
using Callback = std::function<void()>;

/// The loading cover, the fader in front of it, and the version window that they show.
class LoadingCover {
public:
    virtual ~LoadingCover() = default;

    /// Puts the cover's bar and tip back to their start.
    virtual void ResetView() = 0;
    virtual void SetCoverActive(bool active) = 0;
    /// True darkens the screen, false clears it; FaderCompleted follows once the fader gets there.
    virtual void SetFaderHide(bool hide) = 0;
    /// Whether the fader is at rest on an opaque screen: a darkening asked for then completes at once.
    virtual bool IsFaderOpaqueAndIdle() const = 0;
    /// Raised each time the fader finishes a change.
    Engine::Event<> FaderCompleted;

    virtual void ShowTips() = 0;
    /// The bar at `percent`, its line the prefix and the whole percent.
    virtual void UpdateLoadingView(float percent, const std::string& prefix) = 0;
    /// The bar follows a scene load's progress until it ends.
    virtual void FollowProgress(Engine::AssetRequest load) = 0;
    /// While set, download progress owns the bar.
    virtual void SetDownloadBundles(bool downloading) = 0;
    /// The version window, or the no-internet image instead.
    virtual void CreateVersionWindow(bool noInternet) = 0;
};

/// The battle start window: it shows the first opponent once its search animation plays, then calls back once.
class BattleStartWindow {
public:
    virtual ~BattleStartWindow() = default;
    virtual void SetEnemies(const Opponents& opponents, Callback done) = 0;
    virtual void DelayedSetEnemies(float delaySeconds, const Opponents& opponents, Callback done) = 0;
    virtual void Close() = 0;
};

/// The menu's windows and music.
class MenuScreens {
public:
    virtual ~MenuScreens() = default;
    /// Builds the window list of the menu scene, then calls back.
    virtual void InitWindows(Callback done) = 0;
    /// Opens the first window of the menu.
    virtual void StartMenu() = 0;
    /// The current window when it is the battle start window, else null.
    virtual BattleStartWindow* CurrentBattleStartWindow() = 0;
    virtual void ShowErrorWindow(Database::CommandError code) = 0;
    virtual void OpenFailPurchasePopup(const Database::ObserverPlayerPaymentResult& result) = 0;
    virtual void PlayMenuMusic() = 0;
    /// Hands a loot result to the loot box window or to a clicked arena reward; false when neither waits for it.
    virtual bool DeliverLoot(const Database::PlayerUpdateLootEvent& loot) = 0;
};

/// The battle scene's presentation and interface, while a battle scene is loaded.
class BattleView {
public:
    virtual ~BattleView() = default;
    /// Whether the battle scene's interface root exists.
    virtual bool IsBattleSceneReady() const = 0;
    virtual void InitDeck(const Database::BattlePlayerDeck& deck) = 0;
    virtual void InitHero(uint16_t hero) = 0;
    virtual void DisableMinionsHpBars() = 0;
    virtual void InitSkills(const Database::BinarySkill& skill1, const Database::BinarySkill& skill2,
                            bool isGameReloaded) = 0;
    virtual void SetNames(const std::string& name, bool me) = 0;
    virtual void HideHpInTutorial() = 0;
    virtual void SetBattleData(const Database::BattleRatingResultReward& result) = 0;
    virtual bool IsVictory() const = 0;
    virtual void InitBattleFinishWindow() = 0;
    /// Gives the next opponents to the result window; false when there is no result window.
    virtual bool FinishWindowSetEnemies(const Opponents& opponents, Callback done) = 0;
    /// Restores the enemy's, then the own side's flags.
    virtual void RestoreFlags() = 0;
    /// Forgets what the views keep of the last battle: the mana about to be spent, the bucket maps, the units'
    /// centres, the units' animation entities (MinionAnimation) and the tutorial's current step. The flow has
    /// cleared the unit sounds and destroyed the snapshot, identity, battle and tutorial entities before.
    virtual void ResetBattleState() = 0;
    Engine::Event<> RestartedBattleReady;
};

/// Analytics, the store and the tutorial hooks of the flow.
class FlowServices {
public:
    virtual ~FlowServices() = default;
    virtual void StartSession(bool payer) = 0;
    virtual void HomeLoaded() = 0;
    virtual void BundlesLoadingFinished() = 0;
    virtual void CardsReceive(const Database::PlayerUpdateLootEvent& loot) = 0;
    virtual void CurrencyChange(const Database::ObserverPlayerCurrencyChangeEventInfo& change) = 0;
    virtual void CompletePurchase(const Database::PlayerPayment& payment) = 0;
    /// The battle tutorial's message spawner listens to the tutorial steps (once).
    virtual void InitBattleTriggerSystem() = 0;
    /// Entering a battle ends the menu tutorial's step in progress.
    virtual void ClearMenuTutorialStep() = 0;
};

/// Everything the flow reaches above itself. Pointers are not owned and may be null.
struct FlowLinks {
    LoadingCover* cover = nullptr;
    MenuScreens* menu = nullptr;
    BattleView* battle = nullptr;
    FlowServices* services = nullptr;
};

}  // namespace Tarvex::Client
