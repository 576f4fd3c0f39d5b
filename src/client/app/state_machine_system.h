#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/app/flow_links.h"
#include "client/app/state_machine.h"
#include "client/app/system_types.h"
#include "client/net/network_message_helper.h"
#include "data/lifetimes.h"
#include "engine/core/event.h"
#include "engine/ecs/entity.h"
#include "engine/ecs/system.h"
#include "engine/scene/assets.h"

namespace Tarvex::Client {

class ClientWorld;
class SettingObject;
class WorldRemoteContent;

enum class ClientState : int32_t {
    None = 0,
    Loading = 1,
    MainMenu = 2,
    Decks = 3,
    Heroes = 4,
    Browsing = 5,
    Battle = 6,
    Campaign = 7,
    Preloader = 8,
};

/// The stages of the content loading.
enum class LoadingOperaiton : int32_t {
    LoadSettingsList = 0,
    LoadSettings = 1,
    CheckNeedDownload = 2,
    DownloadContent = 3,
    ContentDownloaded = 4,
};

/// The client's flow: Loading (checks, content, authorisation), MainMenu (the menu scene) and Battle (a battlefield
/// and a game-server connection).
///
/// Every incoming message entity is drained into a queue each frame; the current state takes messages from its front
/// one at a time and handles the ids it knows, dropping the rest. Loading and MainMenu wait while the device is
/// offline (and Loading until the settings are loaded, MainMenu while its scene loads); Battle always drains.
///
/// Long operations (scene loads, fader changes, windows) continue through callbacks on later frames; nothing waits.
class StateMachineSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::InitializationRoot;
    static constexpr std::string_view loadingSceneName = "Loading";
    static constexpr std::string_view homeSceneName = "Home";
    static constexpr std::string_view preloaderScene = "PreloaderScene";
    static constexpr std::string_view kServerLabel = "server";
    /// The rating above which the remote content is downloaded before the menu.
    static constexpr uint32_t kDownloadRating = 350;
    /// How long a loaded scene waits before its callback runs.
    static constexpr int64_t kSceneWait = 1000;
    static constexpr float kTutorialEnemyDelay = 2.5f;
    /// How long a game-server connection may go without its battle description (7), from the request on, before
    /// the battle is given up as lost: a server that never describes the battle would leave the cover up for good.
    static constexpr int64_t kBattleDescriptionWait = 20000;

    /// The scene loader: one scene load at a time; a load asked for again calls back once it is done.
    struct GameScene {
        std::string Scene;
        bool isLoaded = false;
        /// Counts the loads started, so that a superseded load's completion is ignored.
        uint64_t generation = 0;
        /// The callbacks waiting for the current load.
        std::vector<std::function<void(const std::string&)>> waiting;
    };

    StateMachineSystem();
    ~StateMachineSystem() override;

    /// Raises the loading cover and, when it is up, switches to `state`. Leaving for Loading also drops the
    /// observer connection, so that the reload authorises again.
    void ForceExitBattle(ClientState state);
    /// Raises the cover, returns to Loading and asks for a new observer connection.
    void ReloadGame();
    void StartSearchOpponent() { OpponentSearchStartEvent.Invoke(); }
    bool IsConnectedTooExistedBattle() const { return machine_.ConnectedToExistedBattle; }
    bool gameReloading() const { return gameReloading_; }
    bool isReloadedSession() const { return isReloadedSession_; }
    bool IsBattleFromBattle() const { return isBattleFromBattle_; }
    bool isSettingsLoaded() const { return isSettingsLoaded_; }
    ClientState CurrentState() const { return machine_.CurrentState(); }
    const GameScene& scene() const { return scene_; }
    static const std::string& lastLoadedScene() { return LastLoadedScene(); }
    /// A battle result that came while no battle scene was there to show it.
    const std::optional<Database::BattleRatingResultReward>& StoredBattleResult() const { return storedResult_; }

    /// Loads `scene` (replacing the loaded scenes) and calls back after the cover's 1 s wait; see GameScene.
    void LoadScene(std::string scene, std::function<void(const std::string&)> callback);
    /// Cover on: the fader darkens, the cover is put up underneath, the fader clears; then `onFinish`.
    void ShowLoadingStub(Callback onFinish = {});
    /// Cover off: the fader darkens, the cover is taken down, `onComplete` runs while the fader clears.
    void HideLoadingStub(Callback onComplete = {});
    /// Runs `callback` after `milliseconds` of the world's clock, on the flow's update.
    void After(int64_t milliseconds, Callback callback);

    Engine::Event<> OpponentSearchStartEvent;
    Engine::Event<const Database::ObserverBattlePlayer&> OpponentFoundEvent;
    Engine::Event<> BattleLoadedEvent;
    Engine::Event<> BattleCancelEvent;
    Engine::Event<> MissionStartEvent;
    Engine::Event<> MissionLoaded;
    Engine::Event<> HomeLoaded;
    Engine::Event<> SettingsLoadedEvent;
    /// A next battle started from the result window is set up.
    Engine::Event<> onRestartedBattleReady;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    struct EventHash {
        NetworkMessageHelper message;
        Engine::Entity entity;
    };

    ClientWorld& Client();
    const FlowLinks& Links();
    bool HasObserverConnection();
    /// Runs `callback` once, at the next completion of the fader, or at once when it is at rest and opaque.
    void OnFaderCovered(Callback callback);
    /// Runs `callback` once, at the next completion of the fader.
    void OnFaderCompleted(Callback callback);
    void Once(Engine::Event<>& event, Callback callback);
    void RunTimers();
    /// Hands every queued message, front first, to `handle`; each is taken off before it is handled.
    void Drain(void (StateMachineSystem::*handle)(NetworkMessageHelper&));
    /// Asks for a game-server connection and starts the wait for its battle description.
    void CreateServerConnection(const Database::FixedString64& address, uint16_t port);
    void SwitchBattleGroups(bool on);
    void SwitchHome(bool on);

    // Loading (loading_flow.cpp).
    void EnterLoading();
    void UpdateLoading();
    void StageComplete(LoadingOperaiton type, const Engine::AssetOperation* handle);
    void LoadingMessage(float percent);
    void GoToMainMenu();
    void HandleLoading(NetworkMessageHelper& message);
    void LoadingAuthorization(Database::NetworkMessageRaw& data);
    void LoadingTutorial(Database::NetworkMessageRaw& data);

    // MainMenu (main_menu_flow.cpp).
    void EnterMainMenu();
    void UpdateMainMenu();
    void ExitMainMenu();
    void OnMainComplete();
    void HandleMainMenu(NetworkMessageHelper& message);
    void MenuBattleReady(Database::NetworkMessageRaw& data);
    void MenuCampaign(Database::NetworkMessageRaw& data);
    void StartTutorial(const Database::ObserverBattle& battle);
    void UpdatedProfile(Database::NetworkMessageRaw& data);
    void CurrencyChange(Database::NetworkMessageRaw& data);

    // Battle (battle_flow.cpp).
    void EnterBattle();
    void UpdateBattle();
    void ExitBattle();
    void HandleBattle(NetworkMessageHelper& message);
    /// The game server is lost: back to Loading, and the observer hears that the player left the battle (60).
    void LoseBattle();
    /// Gives the battle up as lost unless the newest connection's description has come by kBattleDescriptionWait.
    void AwaitBattleDescription();
    void BattlefieldScene(Database::NetworkMessageRaw& data);
    void BattleSetUp(Database::NetworkMessageRaw& data);
    void BattleResult(Database::NetworkMessageRaw& data);
    void NextBattle(Database::NetworkMessageRaw& data);
    void RestartBattle();
    /// The battle's replicated and event entities; its effect snapshots are left to expire.
    void DestroyEntities();
    /// The last battle's effect snapshots, once its entities and tables are gone.
    void DropEffectSnapshots();

    StateMachine<ClientState> machine_;
    GameScene scene_;
    /// The scene that loaded last, for as long as the client runs.
    static std::string& LastLoadedScene() {
        return Database::ClientLifetime().Of<Database::Held<struct LastSceneTag, std::string>>().value;
    }
    std::deque<EventHash> events_;
    bool isSettingsLoaded_ = false;
    bool gameReloading_ = false;
    bool isReloadedSession_ = true;
    bool isBattleFromBattle_ = false;
    bool versionWindowShown_ = false;
    /// The next battle is on another battlefield: the cover is up and comes down at the battle instance.
    bool coverForNextBattle_ = false;
    /// Counts the game-server connections asked for; whether the newest has had its battle description.
    uint64_t connectionsRequested_ = 0;
    bool battleDescribed_ = false;
    Engine::AssetRequest download_;
    std::optional<Database::BattleRatingResultReward> storedResult_;
    std::vector<std::shared_ptr<SettingObject>> settings_;
    size_t settingsToLoad_ = 0;
    size_t settingsLoaded_ = 0;
    struct Timer {
        int64_t due;
        Callback callback;
    };
    std::vector<Timer> timers_;
    /// The owners of one-shot subscriptions; each ends its own after it ran.
    std::set<std::shared_ptr<Engine::Tracked>> onceOwners_;
    /// Owns the flow's own subscriptions.
    std::unique_ptr<Engine::Tracked> owner_;
    /// What the menu's window manager checks the remote content with.
    std::unique_ptr<WorldRemoteContent> remoteContent_;
};

}  // namespace Tarvex::Client
