// The MainMenu state: the "Home" scene, its windows and music, and the observer's menu messages.
#include "client/app/client_world.h"
#include "client/app/flow_messages.h"
#include "client/app/state_machine_system.h"
#include "client/app/system_groups.h"
#include "client/profile/profile_instance.h"
#include "data/battle/minion_records.h"
#include "data/database/binary_database.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace Tarvex::Client {
namespace {

using Database::NetworkMessageRaw;
using Database::ObserverPlayerMessage;

}  // namespace

// Entry only starts the load. Everything that needs the scene's objects waits for OnMainComplete,
// because the window manager belongs to the "Home" scene and can't be reached through the links
// before that scene is up.
void StateMachineSystem::EnterMainMenu() {
    Client().platform().SetMultiTouch(false);
    LoadScene(std::string(homeSceneName), [this](const std::string&) { OnMainComplete(); });
}

// Second half of the entry, run by the load callback. The stub is hidden and the home systems are
// switched on before the windows are built. The services are told before the HomeLoaded event
// fires, so its listeners run after the services have heard. A missing menu or missing services
// skips only its own step.
void StateMachineSystem::OnMainComplete() {
    Engine::Log::Info("============= State Machine OnMainComplete ================");
    HideLoadingStub();
    SwitchHome(true);
    MenuScreens* menu = Links().menu;
    if (menu) {
        menu->InitWindows([this] {
            // The menu is looked up again instead of capturing the pointer from above, since this
            // callback may run later, when the links could hold another menu or none.
            if (MenuScreens* screens = Links().menu) screens->StartMenu();
        });
        menu->PlayMenuMusic();
    }
    if (FlowServices* services = Links().services) services->HomeLoaded();
    HomeLoaded.Invoke();
}

// Undoes only the SwitchHome(true) of OnMainComplete; the scene itself stays until the next state
// loads another.
void StateMachineSystem::ExitMainMenu() { SwitchHome(false); }

void StateMachineSystem::UpdateMainMenu() {
    // While the network is unreachable or the scene is still loading, the update ends before
    // Drain, so no message reaches HandleMainMenu and its handlers can count on a loaded scene.
    if (!Client().platform().IsInternetReachable() || !scene_.isLoaded) return;
    Drain(&StateMachineSystem::HandleMainMenu);
}

// Routes one message by its protocol number. The payload is read through a reference, so a case
// has to read its fields in the order they were written. Numbers without a case fall to the
// default and are ignored.
void StateMachineSystem::HandleMainMenu(NetworkMessageHelper& message) {
    NetworkMessageRaw& data = message.data;
    ClientWorld& world = Client();
    switch (static_cast<ObserverPlayerMessage>(message.protocol)) {
        case ObserverPlayerMessage::MatchmakingCancel:
            Engine::Log::Info("Cancel approved");
            BattleCancelEvent.Invoke();
            break;
        case ObserverPlayerMessage::MatchmakingError:
            Database::GameDebug::Log("ObserverPlayerMessage.MatchmakingError !!!!");
            break;
        case ObserverPlayerMessage::Campaign: MenuCampaign(data); break;
        case ObserverPlayerMessage::BattleReady: MenuBattleReady(data); break;
        case ObserverPlayerMessage::OpenLootResult: {
            Database::PlayerUpdateLootEvent loot;
            Database::Deserialize(data, loot);
            // The services get the loot before the menu does, so the received cards are already
            // reported when a window starts to show them.
            if (FlowServices* services = Links().services) services->CardsReceive(loot);
            Engine::Log::Info("ObserverPlayerMessage.OpenLootResult >> {}", loot.ToString());
            if (MenuScreens* menu = Links().menu) menu->DeliverLoot(loot);
            break;
        }
        case ObserverPlayerMessage::Tutorial: {
            Database::ObserverBattle battle;
            Database::Deserialize(data, battle);
            StartTutorial(battle);
            break;
        }
        case ObserverPlayerMessage::UpdatedProfile: UpdatedProfile(data); break;
        case ObserverPlayerMessage::Sandbox: {
            Engine::Log::Error(" ObserverPlayerMessage.Sandbox");
            std::vector<Database::BinaryBattleCard> cards;
            // The sandbox deck is built from the whole card table, each record entering once at
            // level 1, whatever the player's profile holds.
            for (const auto& [index, card] : Database::Cards::Instance().Records()) {
                cards.push_back({.level = 1, .index = index});
            }
            world.Create(Database::SandboxPlayerDeck::PrepareDeck(cards));
            break;
        }
        case ObserverPlayerMessage::PaymentResult: {
            Database::ObserverPlayerPaymentResult result;
            Database::Deserialize(data, result);
            Engine::Log::Info("Payment hash: {}", result.receiptHash);
            // The server's verdict decides: only a confirmed receipt completes the purchase. A
            // refused one leaves the payment uncompleted and opens the failure popup instead.
            if (result.success) {
                Engine::Log::Info("Payment success: {}", result.receiptHash);
                if (FlowServices* services = Links().services) services->CompletePurchase(result.payment);
            } else {
                Engine::Log::Info("Payment not valid on server: {}", result.receiptHash);
                if (MenuScreens* menu = Links().menu) menu->OpenFailPurchasePopup(result);
            }
            break;
        }
        case ObserverPlayerMessage::CurrencyChangeEvent: CurrencyChange(data); break;
        case ObserverPlayerMessage::Error: {
            Database::ObserverPlayerErrorMessage error;
            Database::Deserialize(data, error);
            if (MenuScreens* menu = Links().menu) menu->ShowErrorWindow(error.error);
            break;
        }
        case ObserverPlayerMessage::UpdateTime:
            // The payload is a single long, handed to the database as the observer's time.
            Database::BinaryDatabase::Instance().observerTime(data.ReadLong());
            break;
        default: break;
    }
}

// Prepares a rating battle announced by the observer. The world starts the battle before the
// window is looked up, so without a start window that part has still happened, but no server
// connection is made and the state stays MainMenu.
void StateMachineSystem::MenuBattleReady(NetworkMessageRaw& data) {
    Engine::Log::Info("[Observer] << ObserverPlayerMessage.BattleReady");
    if (!HasObserverConnection()) return;
    Flow::BattleReady ready = Flow::BattleReady::Read(data);
    Database::GameDebug::Log("Update menu Port: " + std::to_string(ready.port));
    Client().StartRatingBattle();
    isReloadedSession_ = false;
    BattleStartWindow* window = Links().menu ? Links().menu->CurrentBattleStartWindow() : nullptr;
    if (!window) return;
    // The steps are chained: the window shows the enemies, then the stub covers the screen, and
    // only then is the connection opened and the state switched. `ready` is captured by value
    // because both callbacks can run after this method has returned.
    window->SetEnemies(ready.opponents, [this, ready] {
        ShowLoadingStub([this, ready] {
            CreateServerConnection(ready.address, ready.port);
            machine_.ConnectedToExistedBattle = false;
            machine_.SwitchTo(ClientState::Battle);
        });
    });
}

// Starts a campaign battle, which runs locally: no server connection is created. The mission picks
// the scene, and a mission without one ends here before anything is loaded.
void StateMachineSystem::MenuCampaign(NetworkMessageRaw& data) {
    Database::ObserverBattle battle;
    Database::Deserialize(data, battle);
    const std::optional<std::string> scene = Flow::MissionScene(battle.campaign.mission);
    // Without the start window there is nothing to show the opponent in, and nothing to call back.
    if (!scene || !Links().menu || !Links().menu->CurrentBattleStartWindow()) return;
    const Opponents opponents{battle.player2};
    // The battle and the opponents are copied into the callback, as the locals are gone once the
    // load finishes.
    LoadScene(*scene, [this, battle, opponents](const std::string&) {
        ShowLoadingStub();
        // The window found before the load may have gone with it, so it is looked up once more.
        // Without it the chain stops here.
        BattleStartWindow* window = Links().menu ? Links().menu->CurrentBattleStartWindow() : nullptr;
        if (!window) return;
        window->SetEnemies(opponents, [this, battle, window] {
            // The local battle has to exist before the switch to Battle, whose systems work on it.
            // The window closes and the stub lifts last, so the change happens under cover.
            Client().StartLocalBattle(battle);
            machine_.ConnectedToExistedBattle = false;
            machine_.SwitchTo(ClientState::Battle);
            window->Close();
            HideLoadingStub();
        });
    });
}

// Unlike MenuCampaign, this switches to Battle first and loads the scene afterwards, from the
// stub's callback, so that the load begins under the cover. The opponent is shown after
// kTutorialEnemyDelay.
void StateMachineSystem::StartTutorial(const Database::ObserverBattle& battle) {
    const std::optional<std::string> scene = Flow::TutorialScene(battle);
    if (!scene) return;
    BattleStartWindow* window = Links().menu ? Links().menu->CurrentBattleStartWindow() : nullptr;
    if (!window) return;
    // `scene = *scene` copies the name out of the local optional, which doesn't survive until the
    // delayed callback.
    window->DelayedSetEnemies(kTutorialEnemyDelay, Opponents{battle.player2}, [this, window, scene = *scene] {
        machine_.ConnectedToExistedBattle = false;
        machine_.SwitchTo(ClientState::Battle);
        window->Close();
        ShowLoadingStub([this, scene] { LoadScene(scene, {}); });
    });
}

// Replaces the profile mirror in one step. The data is decoded into a fresh instance first, so a
// message that fails to decode leaves the current profile untouched.
void StateMachineSystem::UpdatedProfile(NetworkMessageRaw& data) {
    auto profile = std::make_shared<Database::PlayerProfileInstance>();
    if (!profile->Deserialize(data)) {
        Engine::Log::Error("an updated profile that does not decode is dropped");
        return;
    }
    Client().Profile().BuildFromObserverInstance(profile, false);
}

void StateMachineSystem::CurrencyChange(NetworkMessageRaw& data) {
    Database::ObserverPlayerCurrencyChangeEventInfo change;
    Database::Deserialize(data, change);
    // A change of zero is not passed on, so the services hear only of amounts that really moved.
    if (change.difference == 0) return;
    if (FlowServices* services = Links().services) services->CurrencyChange(change);
}

}  // namespace Tarvex::Client
