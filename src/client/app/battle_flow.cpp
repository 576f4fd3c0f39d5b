// The Battle state: the battle groups run, the game-server connection lives and a battlefield scene is shown.
#include "client/app/client_world.h"
#include "client/app/flow_messages.h"
#include "client/app/state_machine_system.h"
#include "client/app/system_groups.h"
#include "client/audio/unit_sounds.h"
#include "client/net/server_components.h"
#include "client/profile/profile_instance.h"
#include "client/ui/menu_tutorial_link.h"
#include "data/battle/minion_records.h"
#include "data/database/components.h"
#include "engine/core/log.h"

namespace Tarvex::Client {
namespace {

using Database::NetworkMessageRaw;
using Database::ObserverPlayerMessage;
using Database::PlayerGameMessage;

// These two reasons arrive in the same protocol byte as the server messages and share one switch
// with them, so their values must differ from every message code handled there.
constexpr uint8_t kLostReason = Server::kConnectionLostReason;
constexpr uint8_t kFinishedReason = Server::kBattleFinishedReason;

}  // namespace

void StateMachineSystem::EnterBattle() {
    if (FlowServices* services = Links().services) services->ClearMenuTutorialStep();
    if (const Engine::Ref<SoftTutorialLink> tutorial = SoftTutorialLink::Instance()) tutorial->OnGoToBattle();
    SwitchBattleGroups(true);
}

void StateMachineSystem::UpdateBattle() { Drain(&StateMachineSystem::HandleBattle); }

// Handles connection reasons, game-server messages and observer messages alike by their protocol
// byte; a code without a case is ignored. Mission and rating results share one handler and are
// decoded as the same record.
void StateMachineSystem::HandleBattle(NetworkMessageHelper& message) {
    NetworkMessageRaw& data = message.data;
    switch (message.protocol) {
        case kLostReason: LoseBattle(); return;
        case static_cast<uint8_t>(PlayerGameMessage::Authorization): BattlefieldScene(data); return;
        case static_cast<uint8_t>(PlayerGameMessage::BattleInstance): BattleSetUp(data); return;
        // The end of the battle just hides the health bars here. The outcome comes in a result
        // message of its own.
        case kFinishedReason:
            if (BattleView* battle = Links().battle) battle->DisableMinionsHpBars();
            return;
        case static_cast<uint8_t>(PlayerGameMessage::PlayerActionFailed):
            Engine::Log::Error("PlayerActionFailed");
            data.ReadByte();
            return;
        case static_cast<uint8_t>(ObserverPlayerMessage::BattleReady): NextBattle(data); return;
        case static_cast<uint8_t>(ObserverPlayerMessage::BattleMissionResult):
        case static_cast<uint8_t>(ObserverPlayerMessage::BattleRatingResult): BattleResult(data); return;
        case static_cast<uint8_t>(ObserverPlayerMessage::UpdatedProfile): UpdatedProfile(data); return;
        case static_cast<uint8_t>(ObserverPlayerMessage::CurrencyChangeEvent): CurrencyChange(data); return;
        default: return;
    }
}

// Reached both from a lost connection and from the description timeout. It leaves for Loading,
// unlike a result without a scene, which leads to the main menu.
void StateMachineSystem::LoseBattle() {
    ForceExitBattle(ClientState::Loading);
    NetworkMessageHelper::BattleExit(Client());
}

// Each call takes a new number and its timer remembers it. If a second call raises the count from
// 1 to 2, the first timer finds 1 against 2 and does nothing, so an old wait cannot end a newer
// battle.
void StateMachineSystem::AwaitBattleDescription() {
    const uint64_t connection = ++connectionsRequested_;
    battleDescribed_ = false;
    After(kBattleDescriptionWait, [this, connection] {
        if (connection != connectionsRequested_ || battleDescribed_) return;
        // ExitBattle does not cancel the timer, so it can fire after the player has left; without
        // this check it would force an exit from another state.
        if (machine_.CurrentState() != ClientState::Battle) return;
        Engine::Log::Warning("no battle description within {} ms: the battle is lost", kBattleDescriptionWait);
        LoseBattle();
    });
}

void StateMachineSystem::BattlefieldScene(NetworkMessageRaw& data) {
    const uint16_t index = data.ReadUShort();
    Engine::Log::Info("_battle_index: {}", index);
    Database::BinaryBattlefields battlefield;
    // An index without a battlefield record ends here, with no scene loaded.
    if (!Database::Battlefields::Instance().Get(index, battlefield)) return;
    const std::string scene = battlefield.prefabs.client;
    // The scene name is captured by value because the load may run later, under the cover, when
    // this function's locals are gone.
    const auto load = [this, scene] {
        LoadScene(scene, [this](const std::string&) {
            ClientWorld& world = Client();
            world.SceneReady();
            world.Battle().Initialization(true);
            world.Battle().Presentation(true);
            // The battle may have been left while the scene was loading; listeners are then not
            // told of a loaded battle.
            if (machine_.CurrentState() == ClientState::Battle) {
                BattleLoadedEvent.Invoke();
                MissionLoaded.Invoke();
            }
        });
    };
    // A next battle on another field replaces the scene: under the cover, so that the opening runs as usual.
    if (isBattleFromBattle_ && scene != scene_.Scene) {
        // Tells BattleSetUp that a cover is up and has to be lifted before the player is reported
        // ready.
        coverForNextBattle_ = true;
        ShowLoadingStub(load);
        return;
    }
    load();
}

// Both records are read before anything is changed, so a broken message leaves the current
// description in place. Such a message does not set battleDescribed_ either, so the timeout keeps
// running.
void StateMachineSystem::BattleSetUp(NetworkMessageRaw& data) {
    Database::BattlePlayers players;
    Database::Deserialize(data, players);
    Database::BattleInstance instance;
    Database::Deserialize(data, instance);
    if (data.failed) {
        // A name longer than its 61 bytes, or a record past the message's end: nothing of it is taken.
        Engine::Log::Warning("a battle description that cannot be read is dropped");
        return;
    }
    battleDescribed_ = true;
    // The view may be null: the battle entity is still created and the player still reported
    // ready.
    BattleView* battle = Links().battle;
    const auto skills = Database::Components::Instance().Get<Database::MinionSkills>();
    for (uint8_t index = 0; index < players.count; ++index) {
        Database::BattlePlayer player = players.Get(index);
        const bool own = index == players.player;
        if (battle) {
            battle->InitDeck(player.deck);
            battle->InitHero(player.profile.hero.index);
        }
        if (own && battle) {
            Database::BinaryHero hero;
            Database::BinarySkill skill1;
            Database::BinarySkill skill2;
            // The skills are found through the hero's minion. If the hero, its skill pair or
            // either skill is unknown, InitSkills is skipped and the set-up goes on.
            if (Database::Heroes::Instance().Get(player.profile.hero.index, hero)) {
                const auto minionSkills = skills.Find(hero.minion);
                if (minionSkills && Database::Skills::Instance().Get(minionSkills->skill1, skill1) &&
                    Database::Skills::Instance().Get(minionSkills->skill2, skill2)) {
                    battle->InitSkills(skill1, skill2, isReloadedSession_);
                }
            }
        }
        if (battle) battle->SetNames(player.profile.name.str(), own);
        players.Set(index, player);
    }
    if (battle) battle->HideHpInTutorial();
    // The players come from the message's first record and are joined to the instance here, so
    // systems find both in one entity.
    instance.players = players;
    // The battle has one description: a later one replaces it, so that descriptions sent again and again do not
    // pile up entities that every battle system then walks.
    for (const Engine::Entity earlier : Client().With<Database::BattleInstance>().Entities()) {
        Commands().Destroy(earlier);
    }
    Commands().Add(Commands().Create(), instance);
    // A next battle on the same field has no cover, so the player is ready at once. A first
    // battle, or a next one on another field, reports ready from the callback of the cover's
    // removal.
    if (isBattleFromBattle_ && !coverForNextBattle_) {
        Client().PlayerReady();
        return;
    }
    coverForNextBattle_ = false;
    HideLoadingStub([this] { Client().PlayerReady(); });
}

void StateMachineSystem::BattleResult(NetworkMessageRaw& data) {
    Database::BattleRatingResultReward result;
    Database::Deserialize(data, result);
    BattleView* battle = Links().battle;
    // Both branches ask for the updated profile, because the result changes it whether or not it
    // can be shown.
    if (!battle || !battle->IsBattleSceneReady()) {
        // No battle scene to show it in: keep the result, take the new profile and go home.
        storedResult_ = result;
        NetworkMessageHelper::RequestForUpdatedProfile(Client());
        ForceExitBattle(ClientState::MainMenu);
        return;
    }
    // The result must be stored first: IsVictory below reads it back from the store.
    battle->SetBattleData(result);
    battle->InitBattleFinishWindow();
    Engine::Log::Info(" >>>> BattleMissionResult! {}", battle->IsVictory() ? "True" : "False");
    NetworkMessageHelper::RequestForUpdatedProfile(Client());
}

// The old battle is cleared before the reply is read, and that happens even when no observer
// connection is left to go on with.
void StateMachineSystem::NextBattle(NetworkMessageRaw& data) {
    isBattleFromBattle_ = true;
    RestartBattle();
    if (!HasObserverConnection()) return;
    Flow::BattleReady ready = Flow::BattleReady::Read(data);
    Client().StartRatingBattle();
    // BattleSetUp passes this flag to InitSkills; left set, it would make the new battle look like
    // a resumed one.
    isReloadedSession_ = false;
    BattleView* battle = Links().battle;
    // Without a result window nothing would show the opponent or call back: the reply is dropped.
    if (!battle) return;
    // The new server connection is opened from the window's callback, not here. The reply is
    // captured by value because the callback can run after this function has returned.
    const bool taken = battle->FinishWindowSetEnemies(ready.opponents, [this, ready] {
        CreateServerConnection(ready.address, ready.port);
        machine_.ConnectedToExistedBattle = false;
    });
    if (!taken) Engine::Log::Warning("a battle-ready reply without a result window is dropped");
}

// Clears the ended battle while the Battle state goes on: unlike ExitBattle, it leaves the battle
// groups running and does not drop the game-server connection.
void StateMachineSystem::RestartBattle() {
    BattleView* battle = Links().battle;
    if (battle) battle->RestoreFlags();
    DestroyEntities();
    DropEffectSnapshots();
    // Listeners are called when the battle's entities have been destroyed but the view has not yet
    // been reset.
    onRestartedBattleReady.Invoke();
    if (battle) battle->ResetBattleState();
    // Actions still waiting belong to the battle that ended.
    Client().Destroy(Client().With<NetworkMessageRaw>().And<Server::ServerMessageTag>());
}

// Effect snapshots are not in this list, so both callers follow it with DropEffectSnapshots. A new
// kind of battle entity has to be added here, or it would carry over into the next battle.
void StateMachineSystem::DestroyEntities() {
    MinionsSoundsManager::ClearAll();
    ClientWorld& world = Client();
    world.Destroy(world.With<Database::MinionSnapshot>());
    world.Destroy(world.With<Database::TutorialSnapshot>());
    world.Destroy(world.With<Database::BattleSnapshot>());
    world.Destroy(world.With<Database::EventCaptureInstance>());
    world.Destroy(world.With<Database::EntityDatabase>());
    world.Destroy(world.With<Database::BattleInstance>());
    world.Destroy(world.With<Database::TutorialInstance>());
}

void StateMachineSystem::DropEffectSnapshots() {
    // Left to expire, they would outlive the emptied effect table by up to 450 ms and make their effects again in
    // the next battle, which no snapshot of its own would ever end.
    Client().Destroy(Client().With<Database::EffectSnapshot>());
}

void StateMachineSystem::ExitBattle() {
    // With both flags cleared, the next entry counts as a first battle: its scene loads directly
    // and BattleSetUp lifts the loading cover.
    isBattleFromBattle_ = false;
    coverForNextBattle_ = false;
    DestroyEntities();
    DropEffectSnapshots();
    if (BattleView* battle = Links().battle) battle->ResetBattleState();
    SwitchBattleGroups(false);
    Client().DropGameServerConnection();
}

}  // namespace Tarvex::Client
