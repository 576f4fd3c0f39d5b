// The Loading state: version check, settings assets, authorisation, profile; then a rejoin, the first tutorial
// battle, or the menu (after the remote content for players rated above 350).
#include "client/app/client_world.h"
#include "client/app/flow_messages.h"
#include "client/app/setting_object.h"
#include "client/app/state_machine_system.h"
#include "client/app/system_groups.h"
#include "client/net/observer_components.h"
#include "client/profile/profile_instance.h"
#include "data/database/binary_database.h"
#include "data/database/design_data.h"
#include "data/database/locales.h"
#include "data/wire/wire_io.h"
#include "engine/core/log.h"

namespace Tarvex::Client {
namespace {

using Database::NetworkMessageRaw;
using Database::ObserverPlayerMessage;

// The world clock in seconds for the log lines: 12345 ms is printed as t:12.345.
double Seconds(const ClientWorld& world) { return static_cast<double>(world.clock().Milliseconds()) / 1000.0; }

}  // namespace

// Either stops at the version window, reloads the loading scene, or starts the chain of content
// requests that StageComplete carries on. A version result other than 0 ends the start here,
// before any content is requested.
void StateMachineSystem::EnterLoading() {
    ClientWorld& world = Client();
    if (world.Battle().versionResult() != 0) {
        // One window: a reload into Loading must not stack a second one.
        if (!versionWindowShown_) {
            versionWindowShown_ = true;
            if (LoadingCover* cover = Links().cover)
                cover->CreateVersionWindow(!world.platform().IsInternetReachable());
        }
        return;
    }
    // A reload only loads the scene again and does not repeat the settings chain;
    // isSettingsLoaded_ keeps its value. UpdateLoading clears gameReloading_ later, once it has
    // set the language.
    if (gameReloading_) {
        LoadScene(std::string(loadingSceneName), {});
        return;
    }
    SwitchHome(false);
    SwitchBattleGroups(false);
    Engine::Assets* assets = world.environment().assets;
    if (!assets) {
        Engine::Log::Error("the flow has no content to load its settings from");
        return;
    }
    const Engine::AssetRequest catalogue = assets->InitialiseCatalogue();
    catalogue->Completed.Add(*owner_, [this](const Engine::AssetOperation& operation) {
        StageComplete(LoadingOperaiton::LoadSettingsList, &operation);
    });
}

// One step of the content chain: `type` names the step to run now, and `handle` is the finished
// request that led to it. Each step starts a request whose completion calls back with the next
// step. A failed handle ends the chain here. A null handle skips that test, so LoadSettings, which
// reads the handle, must be given one.
void StateMachineSystem::StageComplete(LoadingOperaiton type, const Engine::AssetOperation* handle) {
    ClientWorld& world = Client();
    if (handle) {
        if (handle->failed()) {
            Engine::Log::Error("t:{:.3f} >> {}", Seconds(world), handle->error());
            return;
        }
        Engine::Log::Info("t:{:.3f} >> LoadingOperaiton.{} >> Succeeded", Seconds(world), Engine::EnumName(type));
    }
    // Needs the assets to be set; EnterLoading returns before the first step when they are not.
    Engine::Assets& assets = *world.environment().assets;
    switch (type) {
        case LoadingOperaiton::LoadSettingsList: {
            const Engine::AssetRequest list = assets.Locations(std::string(SettingObject::kLabel));
            list->Completed.Add(*owner_, [this](const Engine::AssetOperation& operation) {
                StageComplete(LoadingOperaiton::LoadSettings, &operation);
            });
            break;
        }
        case LoadingOperaiton::LoadSettings: {
            const std::vector<std::string>& addresses = handle->addresses();
            if (addresses.empty()) return;
            // The total is fixed and the count reset before the first Load, so a load that
            // completes at once cannot reach the total early.
            settingsToLoad_ = addresses.size();
            settingsLoaded_ = 0;
            settings_.clear();
            for (const std::string& address : addresses) {
                const Engine::AssetRequest load = assets.Load(address);
                load->Completed.Add(*owner_, [this, address](const Engine::AssetOperation& operation) {
                    // A broken asset is reported and counted, so that the game still starts without it.
                    if (operation.failed()) {
                        Engine::Log::Error("the settings asset {} does not load: {}", address, operation.error());
                    } else {
                        Engine::Guarded("a settings asset", [&] {
                            for (const Engine::ContentNode& node : operation.data()) {
                                auto setting = SettingObject::Read(node);
                                setting->Init();
                                settings_.push_back(std::move(setting));
                            }
                        });
                    }
                    // Failed loads count as well. With three addresses the count goes 1, 2, 3, and
                    // the third completion sets the flag and raises the event, whichever asset it
                    // belongs to.
                    if (++settingsLoaded_ == settingsToLoad_) {
                        Engine::Log::Info("t:{:.3f} >> the settings are loaded", Seconds(Client()));
                        isSettingsLoaded_ = true;
                        SettingsLoadedEvent.Invoke();
                    }
                });
            }
            break;
        }
        case LoadingOperaiton::CheckNeedDownload: {
            const Engine::AssetRequest size = assets.DownloadSize(std::string(kServerLabel));
            size->Completed.Add(*owner_, [this](const Engine::AssetOperation& operation) {
                Engine::Log::Info("t:{:.3f} >> GetDownloadSize: {}", Seconds(Client()), operation.bytes());
                StageComplete(LoadingOperaiton::DownloadContent, &operation);
            });
            break;
        }
        case LoadingOperaiton::DownloadContent: {
            download_ = assets.Download(std::string(kServerLabel));
            if (LoadingCover* cover = Links().cover) cover->SetDownloadBundles(true);
            // Hands over no handle, so that a failed download also reaches ContentDownloaded,
            // which inspects download_ itself. The bar is released first, whether or not the
            // download succeeded.
            download_->Completed.Add(*owner_, [this](const Engine::AssetOperation&) {
                if (LoadingCover* cover = Links().cover) cover->SetDownloadBundles(false);
                StageComplete(LoadingOperaiton::ContentDownloaded, nullptr);
            });
            break;
        }
        case LoadingOperaiton::ContentDownloaded: {
            // Taken out of the member before the result is examined, so UpdateLoading no longer
            // reports its progress. After a failure the state is not switched.
            const Engine::AssetRequest done = std::move(download_);
            download_.reset();
            if (!done || done->failed()) {
                Engine::Log::Error("t:{:.3f} >> the content download failed: {}", Seconds(world),
                                   done ? done->error() : "no download");
                return;
            }
            Engine::Log::Info("t:{:.3f} >> the content download succeeded", Seconds(world));
            if (FlowServices* services = Links().services) services->BundlesLoadingFinished();
            // The download runs across frames; if the flow has left Loading by then, it must not
            // be pulled into the menu.
            if (machine_.CurrentState() == ClientState::Loading) GoToMainMenu();
            break;
        }
    }
}

void StateMachineSystem::LoadingMessage(float percent) {
    if (LoadingCover* cover = Links().cover) cover->UpdateLoadingView(percent, Database::Locales::Get("locale:6677"));
}

void StateMachineSystem::GoToMainMenu() {
    Engine::Log::Info("SwitchTo MainMenu");
    machine_.SwitchTo(ClientState::MainMenu);
}

// Runs the Loading state for one frame. Download progress is shown first, even while offline, with
// 0.5 becoming 50 percent. Observer messages are handled only once there is internet and the
// settings are loaded.
void StateMachineSystem::UpdateLoading() {
    ClientWorld& world = Client();
    if (download_ && !download_->done()) LoadingMessage(download_->progress() * 100.f);
    if (!world.platform().IsInternetReachable() || !isSettingsLoaded_) return;
    // After a reload the language comes from the profile mirror already held, before the new
    // authorisation reply is handled. Clearing the flag makes this happen once per reload.
    // Profile() throws if the mirror was never made.
    if (gameReloading_) {
        Database::Locales::Init(world.Profile().playerSettings().language(), world.environment().database.host);
        gameReloading_ = false;
    }
    Drain(&StateMachineSystem::HandleLoading);
}

// Handles one observer message while in Loading. Authorization picks the way on, BattleReady and
// Tutorial lead into a battle, UpdateTime sets the observer time, and other messages are ignored.
void StateMachineSystem::HandleLoading(NetworkMessageHelper& message) {
    NetworkMessageRaw& data = message.data;
    switch (static_cast<ObserverPlayerMessage>(message.protocol)) {
        case ObserverPlayerMessage::Authorization: LoadingAuthorization(data); break;
        case ObserverPlayerMessage::BattleReady: {
            if (!HasObserverConnection()) break;
            Flow::BattleReady ready = Flow::BattleReady::Read(data);
            Database::GameDebug::Log("Port: " + std::to_string(ready.port));
            Client().StartRatingBattle();
            // The reply is captured by value, since the callback may run after `message` is gone.
            // The connection is requested before the switch to Battle.
            ShowLoadingStub([this, ready] {
                CreateServerConnection(ready.address, ready.port);
                machine_.ConnectedToExistedBattle = false;
                machine_.SwitchTo(ClientState::Battle);
            });
            break;
        }
        case ObserverPlayerMessage::Tutorial: LoadingTutorial(data); break;
        case ObserverPlayerMessage::UpdateTime:
            Database::BinaryDatabase::Instance().observerTime(data.ReadLong());
            break;
        default: break;
    }
}

// Reads the reply in the order of its fields: observer time, profile, battle-session flag and, if
// that is true, the game server's address and port. Then it chooses one way out of Loading.
void StateMachineSystem::LoadingAuthorization(NetworkMessageRaw& data) {
    ClientWorld& world = Client();
    Database::BinaryDatabase::Instance().observerTime(data.ReadLong());
    auto profile = std::make_shared<Database::PlayerProfileInstance>();
    // What follows the profile can be read only if the profile was read in full, so a broken one
    // ends the handling. The observer time has been taken by then.
    if (!profile->Deserialize(data)) {
        Engine::Log::Error("an authorisation reply with a broken profile is dropped");
        return;
    }
    Database::Locales::Init(profile->playerSettings.language(), world.environment().database.host);
    if (LoadingCover* cover = Links().cover) cover->ShowTips();
    ProfileInstance& mirror = world.Profile();
    // The mirror must be built before IsBattleTutorial is asked below; if it cannot be built, no
    // way on is chosen.
    if (!mirror.BuildFromObserverInstance(profile, true)) return;
    if (FlowServices* services = Links().services) {
        services->StartSession(profile->payer());
        if (mirror.IsBattleTutorial()) services->InitBattleTriggerSystem();
    }
    const bool battleSession = data.ReadBool();
    Engine::Log::Info("_battle_session {}", battleSession ? "True" : "False");
    // The order of the tests is the priority: a running battle comes before the first tutorial,
    // and the tutorial before the rating. A player with tutorial state 0 and an open battle
    // session therefore rejoins the battle.
    if (battleSession) {
        const Database::FixedString64 address = data.ReadString64();
        const uint16_t port = data.ReadUShort();
        // The id goes into the authorisation entities before the game-server connection is
        // requested.
        for (const Engine::Entity entity : world.With<ObserverConnectionAuthorization>().Entities()) {
            world.Get<ObserverConnectionAuthorization>(entity).player_id = profile->id();
        }
        CreateServerConnection(address, port);
        events_.clear();
        machine_.SwitchTo(ClientState::Battle);
        machine_.ConnectedToExistedBattle = true;
        world.StartRatingBattle();
    } else if (profile->tutorial.hard_tutorial_state() == 0) {
        // Leaves the state in Loading; a Tutorial message from the observer is what takes the flow
        // into the battle, through LoadingTutorial.
        NetworkMessageHelper::Tutorial(world, 1);
        events_.clear();
    } else if (profile->rating.current() <= kDownloadRating) {
        // The limit itself counts as low: a rating of 350 goes straight to the menu, while 351
        // goes through the download check first.
        GoToMainMenu();
    } else {
        // No request has finished at this point, so there is no handle to pass.
        StageComplete(LoadingOperaiton::CheckNeedDownload, nullptr);
    }
}

// Starts a tutorial battle that runs locally: it finds the scene, switches to Battle and loads the
// scene behind the loading stub.
void StateMachineSystem::LoadingTutorial(NetworkMessageRaw& data) {
    Engine::Log::Error("update loading tutorial0");
    Database::ObserverBattle battle;
    Database::Deserialize(data, battle);
    const std::optional<std::string> scene = Flow::TutorialScene(battle);
    // An unknown tutorial, mission or battlefield leaves the flow in Loading, because the switch
    // comes after this test.
    if (!scene) return;
    machine_.ConnectedToExistedBattle = false;
    machine_.SwitchTo(ClientState::Battle);
    // Scene and battle are copied into the callbacks, which may run after this function has
    // returned. StartLocalBattle waits for the scene load, since the entity it creates stands for
    // a battle whose scene is ready.
    ShowLoadingStub([this, scene = *scene, battle] {
        LoadScene(scene, [this, battle](const std::string&) { Client().StartLocalBattle(battle); });
    });
}

}  // namespace Tarvex::Client
