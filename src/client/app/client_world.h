#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "client/app/flow_links.h"
#include "client/app/system_types.h"
#include "data/database/binary_database.h"
#include "data/profile/profile_records.h"
#include "data/wire/observer_records.h"
#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/ecs/world.h"
#include "engine/net/transport.h"
#include "engine/platform/platform.h"

namespace Tarvex::Engine {
class Assets;
}

namespace Tarvex::Client {

class BattleSystems;
class HomeSystems;
class ProfileInstance;
class TouchInputSystem;

/// Where the observer server is: a host name to resolve and a port.
struct ObserverAddress {
    std::string host;
    uint16_t port = 0;
};

/// What the client world is handed by whoever starts it. The platform and the clock must outlive the world.
struct ClientEnvironment {
    Engine::Platform* platform = nullptr;
    const Engine::Clock* clock = nullptr;
    ObserverAddress observer;
    /// Where BattleSystems loads the design database from when it is created.
    Database::BinaryDatabase::Source database;
    /// The scenes, settings and remote content that the flow loads; without them the flow loads nothing.
    Engine::Assets* assets = nullptr;
    /// The screens and services above the client that the flow drives.
    FlowLinks flow;
};

/// Shows or hides the lost-connection overlay; the observer watchdog tells it every frame.
class LostConnectionOverlay {
public:
    virtual ~LostConnectionOverlay() = default;
    virtual void ShowLostConnection(bool shown) = 0;
};

/// The one world in which all client logic lives. It is made once at start-up and lives until the application ends,
/// across every scene load and game reload.
class ClientWorld : public Engine::World {
public:
    static constexpr std::string_view kName = "TarvexClient";
    /// The namespace whose systems AddSystems keeps.
    static constexpr std::string_view kSystemNamespace = "Tarvex::Client";

    /// Creates the world and its two root groups, records the device and asks for the observer connection.
    ClientWorld(std::string name, ClientEnvironment environment);
    ~ClientWorld() override;

    /// The client world while one exists, else null.
    static ClientWorld* Instance();

    Engine::Platform& platform() const { return *environment_.platform; }
    const Engine::Clock& clock() const { return *environment_.clock; }
    const ClientEnvironment& environment() const { return environment_; }

    /// The transport of the observer server and the one of the game server, made on first use and kept for the
    /// life of the world (every battle reuses the game server's).
    Engine::Transport& ObserverTransport();
    Engine::Transport& GameServerTransport();

    /// The device as the authorisation request describes it.
    static Database::PlayerProfileDevice ReadDevice(const Engine::Platform& platform);
    /// Creates the observer connection request from the device, unless an authorisation entity exists already.
    void ObserverConnect(const Database::PlayerProfileDevice& device);

    /// Creates the types of namespace Tarvex::Client and places each in its group; all others are skipped.
    void AddSystems(const SystemTypeList& types);

    BattleSystems& Battle();
    HomeSystems& Home();
    /// The profile mirror of the menu root; throws std::logic_error before the menu root has made it.
    ProfileInstance& Profile();
    /// The touch-input system, once AddSystems has created one.
    TouchInputSystem* touchInput() const { return touchInput_; }

    /// A battle-ready reply or a rejoin starts a server battle.
    void StartRatingBattle();
    /// A tutorial or campaign battle whose scene is ready: an entity holding `battle`.
    void StartLocalBattle(const Database::ObserverBattle& battle);
    bool isLocal() const { return isLocal_; }
    bool isSandbox = false;

    /// Asks the flow to reload the game into Loading, which makes a new observer connection request.
    void ReloadGame() { ReloadRequested.Invoke(); }
    void ShowLostConnection(bool shown);
    bool IsLostConnectionShown() const { return lostConnectionShown_; }
    void SetLostConnectionOverlay(LostConnectionOverlay* overlay) { overlay_ = overlay; }

    // Battle actions for the game server; each posts one message (see battle_messages.cpp).
    void SceneReady();
    void PlayerReady();
    void PlayerReadyToStartBattle();
    void ActionPlay(Database::PlayerGameMessage type, uint8_t index, Vec2 position);
    void ActionPlaySkill(uint8_t skillIndex, Vec2 position);
    void ActionPlayRage();
    void TutorialTapEvent();
    void RequestForMinionInSandbox(uint16_t minionDb, float hp, uint16_t damage, uint16_t duration, float aggro,
                                   uint16_t hit, uint16_t bulletSpeed, float speed, float collider,
                                   uint16_t countInSquad, uint8_t level);
    void ExitSandbox();
    void BattlePauseEvent(Database::PlayerGameMessage message);
    void MoveMinion(uint16_t cardIndex, Vec2 moveOn, uint8_t cardNumber);
    void SetMinionUnused(uint8_t cardNumber);
    /// Stores a squad's start position on the observer server (profile command 62 {0, 2}).
    void SaveMinionPosition(uint8_t cardNumber, Vec2 resultPosition);
    void DestroyAllMinionData();
    /// Posts the ready request of a local tutorial battle (an entity with TutorialBattleReadyRequest).
    void StartLocalBattle();
    /// Posts a zeroed BattlePlayerReadyRequest entity.
    void LocalBattlePlayerReady();
    /// Ends the battle's game-server connection: every connection and request entity goes, without a notice, and
    /// so does every game-server message still waiting, so that none leaks into the next battle.
    void DropGameServerConnection();

    /// The flow reloads the game (and makes a new observer connection request).
    Engine::Event<> ReloadRequested;
    /// The observer connection is about to be dropped for a reload: the menu windows hide.
    Engine::Event<> ObserverDropping;
    /// Matchmaking 54 was posted.
    Engine::Event<> OpponentSearchStart;
    /// A battle of the observer's choosing was asked for (56, 58, 71, 74).
    Engine::Event<> MissionStart;
    /// A hero skill is about to be used (its index), for analytics.
    Engine::Event<int32_t> SkillUsed;

private:
    ClientEnvironment environment_;
    std::unique_ptr<Engine::Transport> observerTransport_;
    std::unique_ptr<Engine::Transport> gameServerTransport_;
    TouchInputSystem* touchInput_ = nullptr;
    bool isLocal_ = false;
    bool lostConnectionShown_ = false;
    LostConnectionOverlay* overlay_ = nullptr;
};

/// The client world of a system of the client.
ClientWorld& ClientOf(Engine::System& system);

}  // namespace Tarvex::Client
