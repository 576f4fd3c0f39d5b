/*
 * Runs the client's top-level flow as a state machine over preloader, loading, main menu and
 * battle. Each update queues the network messages that came in, lets the current state act and
 * then runs the timers that are due; Drain hands the queued messages to a handler one by one.
 * Visible transitions are chains of callbacks: the loading stub comes up, the state changes behind
 * it, and the stub goes away again. OnCreate has to run first, because it makes the owner that the
 * world and scene subscriptions are tied to.
 */
#include "client/app/state_machine_system.h"

#include "client/app/client_world.h"
#include "client/app/menu_remote_content.h"
#include "client/app/setting_object.h"
#include "client/app/system_groups.h"
#include "client/net/observer_components.h"
#include "client/net/observer_systems.h"
#include "client/net/server_components.h"
#include "client/profile/profile_instance.h"
#include "engine/core/log.h"

namespace Tarvex::Client {

ClientWorld& StateMachineSystem::Client() { return ClientOf(*this); }

const FlowLinks& StateMachineSystem::Links() { return Client().environment().flow; }

StateMachineSystem::StateMachineSystem() = default;
StateMachineSystem::~StateMachineSystem() = default;

void StateMachineSystem::OnCreate() {
    owner_ = std::make_unique<Engine::Tracked>();
    // The empty functions are skipped by the machine, so this state does nothing after starting
    // its scene load; the load's callback moves the flow on.
    machine_.Add(ClientState::Preloader,
                 [this] {
                     LoadScene(std::string(preloaderScene),
                               [this](const std::string&) { machine_.SwitchTo(ClientState::Loading); });
                 },
                 {}, {});
    machine_.Add(ClientState::Loading, [this] { EnterLoading(); }, [this] { UpdateLoading(); }, {});
    machine_.Add(
        ClientState::MainMenu, [this] { EnterMainMenu(); }, [this] { UpdateMainMenu(); }, [this] { ExitMainMenu(); });
    machine_.Add(ClientState::Battle, [this] { EnterBattle(); }, [this] { UpdateBattle(); }, [this] { ExitBattle(); });
    ClientWorld& world = Client();
    world.Battle();
    world.Home();
    world.ReloadRequested.Add(*owner_, [this] { ReloadGame(); });
    world.OpponentSearchStart.Add(*owner_, [this] { StartSearchOpponent(); });
    world.MissionStart.Add(*owner_, [this] { MissionStartEvent.Invoke(); });
    remoteContent_ = std::make_unique<WorldRemoteContent>(world);
    // Comes last because SwitchTo runs EnterLoading within this call, when the subscriptions and
    // the remote content must already be in place.
    machine_.SwitchTo(ClientState::Loading);
}

void StateMachineSystem::OnDestroy() { remoteContent_.reset(); }

void StateMachineSystem::OnUpdate() {
    ClientWorld& world = Client();
    for (const Engine::Entity entity : world.With<NetworkMessageHelper>().Entities()) {
        const NetworkMessageHelper& message = world.Get<NetworkMessageHelper>(entity);
        Engine::Log::Info("signal: {}", message.protocol);
        // The queue takes a copy, so the message outlives its entity; destroying the entity keeps
        // the same signal from being queued again.
        events_.push_back({message, entity});
        Commands().Destroy(entity);
    }
    // Runs after the queue is filled, so the state can already handle this update's messages.
    // Timers follow, so a call delayed by 0 ms from here still runs in this update.
    machine_.Update();
    RunTimers();
}

bool StateMachineSystem::HasObserverConnection() {
    return Client().With<ObserverConnectionClient, ObserverConnectionAuthorization>().Any();
}

// Each message leaves the queue before it is handled, so a handler that drains again does not meet
// it twice. The loop keeps the same handler to the end, even if a message switches the state.
void StateMachineSystem::Drain(void (StateMachineSystem::*handle)(NetworkMessageHelper&)) {
    while (!events_.empty()) {
        EventHash event = std::move(events_.front());
        events_.pop_front();
        Engine::Guarded("a message of the flow", [&] { (this->*handle)(event.message); });
    }
}

void StateMachineSystem::After(int64_t milliseconds, Callback callback) {
    timers_.push_back({Client().clock().Milliseconds() + milliseconds, std::move(callback)});
}

// Due timers are moved out before any is called, because a callback may add timers through After.
// One added that way waits for the next run, even with no delay. Calls follow the order of adding,
// not of due time: at 1000, a timer due at 950 runs before one due at 900 that was added later.
void StateMachineSystem::RunTimers() {
    const int64_t now = Client().clock().Milliseconds();
    std::vector<Timer> due;
    std::erase_if(timers_, [&](Timer& timer) {
        if (timer.due > now) return false;
        due.push_back(std::move(timer));
        return true;
    });
    for (Timer& timer : due) Engine::Guarded("a delayed call of the flow", timer.callback);
}

void StateMachineSystem::Once(Engine::Event<>& event, Callback callback) {
    auto owner = std::make_shared<Engine::Tracked>();
    onceOwners_.insert(owner);
    // The handler keeps a raw pointer because a shared one would let the subscription keep its own
    // owner alive, and erasing it from the set would not end it.
    event.Add(*owner, [this, raw = owner.get(), callback = std::move(callback)] {
        // Ending the owner first keeps the subscription from running twice, also when the callback raises it again.
        const auto self = std::ranges::find_if(onceOwners_, [&](const auto& each) { return each.get() == raw; });
        auto keep = *self;
        onceOwners_.erase(self);
        keep.reset();
        if (callback) callback();
    });
}

// Waits for the next completed fade, whichever its direction; without a cover the callback runs
// before this returns.
void StateMachineSystem::OnFaderCompleted(Callback callback) {
    LoadingCover* cover = Links().cover;
    if (!cover) {
        if (callback) callback();
        return;
    }
    Once(cover->FaderCompleted, std::move(callback));
}

void StateMachineSystem::OnFaderCovered(Callback callback) {
    LoadingCover* cover = Links().cover;
    // A fader already opaque and at rest never completes again: go on at once.
    if (!cover || cover->IsFaderOpaqueAndIdle()) {
        if (callback) callback();
        return;
    }
    Once(cover->FaderCompleted, std::move(callback));
}

// Fades to opaque, puts the cover up unseen, then fades back. onFinish runs after that second
// fade, or at once when there is no cover.
void StateMachineSystem::ShowLoadingStub(Callback onFinish) {
    LoadingCover* cover = Links().cover;
    if (cover) {
        cover->ResetView();
        cover->SetFaderHide(true);
    }
    OnFaderCovered([this, onFinish = std::move(onFinish)]() mutable {
        if (LoadingCover* cover = Links().cover) {
            cover->SetCoverActive(true);
            cover->SetFaderHide(false);
        }
        if (onFinish) OnFaderCompleted(std::move(onFinish));
    });
}

// The cover is removed while the fader hides it. Unlike in ShowLoadingStub, onComplete runs when
// the fade back starts, not when it ends.
void StateMachineSystem::HideLoadingStub(Callback onComplete) {
    if (LoadingCover* cover = Links().cover) cover->SetFaderHide(true);
    OnFaderCovered([this, onComplete = std::move(onComplete)] {
        if (LoadingCover* cover = Links().cover) {
            cover->SetCoverActive(false);
            cover->SetFaderHide(false);
        }
        if (onComplete) onComplete();
    });
}

void StateMachineSystem::LoadScene(std::string scene, std::function<void(const std::string&)> callback) {
    if (scene == scene_.Scene) {
        if (scene_.isLoaded) {
            if (callback) callback(LastLoadedScene());
            Engine::Log::Info("Wait Scene Succeeded: {}", scene_.Scene);
        } else if (callback) {
            // The same scene is still on its way: this callback waits for it too.
            scene_.waiting.push_back(std::move(callback));
        }
        return;
    }
    scene_.Scene = scene;
    scene_.isLoaded = false;
    // Callbacks waiting for the replaced scene are dropped and never run.
    scene_.waiting.clear();
    if (callback) scene_.waiting.push_back(std::move(callback));
    const uint64_t generation = ++scene_.generation;
    Engine::Log::Info("Start Loading Scene: {}", scene);
    Engine::Assets* assets = Client().environment().assets;
    if (!assets) {
        Engine::Log::Error("Load Scene Failed: no content to load {} from", scene);
        return;
    }
    const Engine::AssetRequest request = assets->LoadScene(scene);
    if (LoadingCover* cover = Links().cover) cover->FollowProgress(request);
    request->Completed.Add(*owner_, [this, generation](const Engine::AssetOperation& operation) {
        if (generation != scene_.generation) return;  // a later load took its place
        if (operation.failed()) {
            Engine::Log::Info("Load Scene Failed: {}", operation.error());
            return;
        }
        Engine::Log::Info("Load Scene Succeeded: {}", scene_.Scene);
        // The generation is checked again after the delay, since another load may start meanwhile:
        // if this one is 1 and a second raises the counter to 2, this one ends without marking
        // anything loaded.
        After(kSceneWait, [this, generation] {
            if (generation != scene_.generation) return;
            scene_.isLoaded = true;
            Engine::Log::Info("Wait Scene Succeeded: {}", scene_.Scene);
            LastLoadedScene() = scene_.Scene;
            // Moved out first, because a callback may call LoadScene, which changes the waiting
            // list during the loop.
            auto waiting = std::move(scene_.waiting);
            scene_.waiting.clear();
            for (auto& each : waiting) each(LastLoadedScene());
        });
    });
}

void StateMachineSystem::ForceExitBattle(ClientState state) {
    ShowLoadingStub([this, state] {
        if (state == ClientState::Loading) {
            // The observer was told that the player left; only a new authorisation brings the next 53.
            if (auto* watchdog = Client().GetExistingSystem<ObserverReachableSystem>()) watchdog->HardDisconnect = true;
        }
        // Switching only once the stub is up keeps the change of state out of sight.
        machine_.SwitchTo(state);
    });
}

void StateMachineSystem::ReloadGame() {
    // Both flags are set at once, before the fade, so they already hold when the old state is
    // left.
    gameReloading_ = true;
    isReloadedSession_ = true;
    const Database::PlayerProfileDevice device = ClientWorld::ReadDevice(Client().platform());
    ShowLoadingStub([this, device] {
        machine_.SwitchTo(ClientState::Loading);
        // Connecting follows the switch, so Loading is already current when the connection starts.
        Client().ObserverConnect(device);
    });
}

void StateMachineSystem::CreateServerConnection(const Database::FixedString64& address, uint16_t port) {
    Client().Create(Server::ServerConnectionRequest{address, port},
                    Server::ServerConnectionAuthorization{Client().Profile().index()});
    AwaitBattleDescription();
}

// The groups are switched in the same order for on and off.
void StateMachineSystem::SwitchBattleGroups(bool on) {
    BattleSystems& battle = Client().Battle();
    battle.Initialization(on);
    battle.Simulation(on);
    battle.Presentation(on);
}

void StateMachineSystem::SwitchHome(bool on) {
    HomeSystems& home = Client().Home();
    home.Initialization(on);
    home.Simulation(on);
}

}  // namespace Tarvex::Client
