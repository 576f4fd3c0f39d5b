/*
 * Runs the client's flow through whole sessions: loading, authorisation, menu, battle, reload and
 * lost connections. `FlowTest` builds a `ClientWorld` over a temporary content folder and gives
 * the flow fakes for cover, menu, battle view and services, whose logs and counters the tests
 * read. `Receive` posts incoming messages as entities, and `Posted` lists the outgoing ones still
 * in the world. Virtual time moves 16 ms with each `Frame`, so waits are counted in frames. The
 * tests at the end try the plain `StateMachine` and the loading behaviour on their own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/app/client_world.h"
#include "client/app/loading_behaviour.h"
#include "client/app/register_app.h"
#include "client/app/state_machine_system.h"
#include "client/app/system_groups.h"
#include "client/audio/unit_sounds.h"
#include "client/net/observer_components.h"
#include "client/net/observer_systems.h"
#include "client/net/server_components.h"
#include "client/profile/profile_instance.h"
#include "client/ui/debug_overlay.h"
#include "client/ui/window_manager.h"
#include "data/battle/minion_records.h"
#include "data/wire/wire_io.h"
#include "devserver/design_compiler/design_compiler.h"
#include "engine/core/build_info.h"
#include "engine/core/files.h"
#include "engine/platform/fake_platform.h"
#include "engine/scene/catalogue.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/ui/selectable.h"
#include "tests/client/support/test_doubles.h"

namespace Tarvex::Client {
namespace {

using Database::NetworkMessageRaw;
using Database::ObserverPlayerMessage;
using testing::Contains;
using testing::ElementsAre;

/// A fader that completes each change on the next frame, or at once when asked to wait for nothing.
class FakeCover : public LoadingCover {
public:
    void ResetView() override {}
    void SetCoverActive(bool active) override { coverActive = active; }
    void SetFaderHide(bool hide) override {
        // Asking for the state the fader already rests in starts no change, so `FaderCompleted` is
        // not raised for it. A flow that waited for the event in that case would wait for good.
        if (hide == opaque && !changing) return;
        opaque = hide;
        changing = true;
    }
    // `opaque` takes its new value as soon as a change is asked for, so by itself it does not say
    // that the fade is over.
    bool IsFaderOpaqueAndIdle() const override { return opaque && !changing; }
    void ShowTips() override { ++tips; }
    void UpdateLoadingView(float percent, const std::string&) override { lastPercent = percent; }
    void FollowProgress(Engine::AssetRequest) override {}
    void SetDownloadBundles(bool) override {}
    void CreateVersionWindow(bool) override { ++versionWindows; }

    /// The fader finishes its change, if it has one.
    void Frame() {
        if (!changing) return;
        // Cleared before the event goes out: a handler may ask for the next change at once, and
        // clearing afterwards would wipe that request.
        changing = false;
        FaderCompleted.Invoke();
    }

    bool opaque = false;
    bool changing = false;
    bool coverActive = true;
    int tips = 0;
    int versionWindows = 0;
    float lastPercent = -1;
};

class FakeStartWindow : public BattleStartWindow {
public:
    void SetEnemies(const Opponents& opponents, Callback callback) override {
        shown = opponents;
        // Kept and not called, so that the test decides when the opponent has been shown for long
        // enough.
        done = std::move(callback);
    }
    // Ignores the delay and shows the opponents at once.
    void DelayedSetEnemies(float, const Opponents& opponents, Callback callback) override {
        SetEnemies(opponents, std::move(callback));
    }
    void Close() override { closed = true; }

    Opponents shown;
    Callback done;
    bool closed = false;
};

class FakeMenu : public MenuScreens {
public:
    void InitWindows(Callback done) override {
        log.push_back("windows");
        // Completes within the call, so the menu can go on in the same frame and the log shows the
        // order of its steps.
        done();
    }
    void StartMenu() override { log.push_back("start"); }
    // Null means that no start window is open, which is the default here. The flow has to manage
    // without one.
    BattleStartWindow* CurrentBattleStartWindow() override { return startWindowOpen ? &startWindow : nullptr; }
    void ShowErrorWindow(Database::CommandError code) override { log.push_back(fmt::format("error {}", int(code))); }
    void OpenFailPurchasePopup(const Database::ObserverPlayerPaymentResult&) override {}
    void PlayMenuMusic() override { log.push_back("music"); }
    bool DeliverLoot(const Database::PlayerUpdateLootEvent&) override { return false; }

    std::vector<std::string> log;
    bool startWindowOpen = false;
    FakeStartWindow startWindow;
};

class FakeBattle : public Testing::QuietBattleView {
public:
    bool IsBattleSceneReady() const override { return sceneReady; }
    void SetBattleData(const Database::BattleRatingResultReward&) override { ++results; }
    bool IsVictory() const override { return true; }
    void ResetBattleState() override { ++resets; }
    void SetNames(const std::string& name, bool me) override { (me ? ownName : enemyName) = name; }

    // No test here sets it, so a battle's result finds no scene to show it and has to be kept by
    // the flow.
    bool sceneReady = false;
    std::string ownName, enemyName;
    int results = 0;
    int resets = 0;
};

class FakeServices : public FlowServices {
public:
    void StartSession(bool) override {}
    void HomeLoaded() override {}
    void BundlesLoadingFinished() override { ++bundlesFinished; }
    void CardsReceive(const Database::PlayerUpdateLootEvent&) override {}
    void CurrencyChange(const Database::ObserverPlayerCurrencyChangeEventInfo&) override {}
    void CompletePurchase(const Database::PlayerPayment&) override {}
    void InitBattleTriggerSystem() override {}
    void ClearMenuTutorialStep() override {}

    int bundlesFinished = 0;
};

/// The design files of the stand-in, compiled once for this application's version.
const Server::CompiledDesign& Design() {
    // Built on the first call and then shared by the tests of this process. Its version is the one
    // `Start` uses by default, which is why another version passed to `Start` no longer fits the
    // design.
    static const Server::CompiledDesign design = Server::CompileDesign(
        Engine::ProjectFolder() / "devserver/design",
        {.version = std::string(Engine::ApplicationVersion()), .now = Engine::VirtualClock::kDefaultStart});
    return design;
}

/// The flow in a client world over real content loading, a fake cover, menu and battle, and the stand-in's
/// design served from memory. The observer's messages are posted as the receive system would post them.
class FlowTest : public testing::Test {
protected:
    FlowTest() {
        Write("catalogue.yaml", R"(
scenes: {Loading: loading.yaml, Home: home.yaml, Battlefields/Glade: glade.yaml}
templates: {}
data:
  settings/arena: {file: arena.yaml, labels: [settings]}
files: {}
)");
        // The scenes hold no objects, but they are loaded through the catalogue like full ones,
        // with the frames and the waiting that this takes.
        for (const char* scene : {"loading.yaml", "home.yaml", "glade.yaml"}) Write(scene, "objects: []");
        Write("arena.yaml", "type: ArenaTemporarySettings\nRealArenasCount: 6\n");
        catalogue = Engine::Catalogue::Load(folder.path());
        catalogue.SetCacheFolder(folder.path() / "cache");
        runtime.templates().SetSource(&catalogue);
        // Refuses each download. Remote content can therefore succeed only while the catalogue
        // lists no remote file, as the one written above does.
        assets.SetFetcher([](const std::string& file) { return Engine::FetchedFile{.error = "no file " + file}; });
    }

    /// Builds the world; `version` is the application version the design files must carry.
    void Start(std::string version = std::string(Engine::ApplicationVersion())) {
        Database::DataHost host{.fetch =
                                    [](const Database::FetchRequest& request) {
                                        const Server::CompiledDesign& design = Design();
                                        // A 404 unless one of the names below matches, so a
                                        // request for anything else fails as it would on a server
                                        // without that file.
                                        Database::FetchResult result{.received = true, .status = 404};
                                        const auto serve = [&](const std::string& body) {
                                            result.status = 200;
                                            result.body = body;
                                        };
                                        if (request.url.ends_with("/_database.dat")) serve(design.database);
                                        if (request.url.ends_with("/_databaseGrid.dat")) serve(design.grid);
                                        for (const auto& locale : design.locales) {
                                            if (request.url.ends_with("/Locales/" + locale.language + ".csv"))
                                                serve(locale.csv);
                                        }
                                        return result;
                                    },
                                .domainWord = "prod",
                                .serviceDomain = "tarvex.localhost"};
        ClientEnvironment environment{.platform = &platform,
                                      .clock = &clock,
                                      .observer = {"prod.tarvex.localhost", 1},
                                      .database = {.host = host, .applicationVersion = std::move(version)},
                                      .assets = &assets,
                                      .flow = {&cover, &menu, &battle, &services}};
        // The world gets pointers to the fixture's members through `environment`, so it must not
        // outlive them.
        world = std::make_unique<ClientWorld>(std::string(ClientWorld::kName), environment);
        SystemTypeList types;
        RegisterAppSystems(types);
        RegisterFlowSystems(types);
        // A lost game server sets `HardDisconnect` on this system, and a test reads it from here.
        // `RegisterNetSystems` is not called in this fixture.
        world->GetOrCreateSystem<ObserverReachableSystem>();
        world->AddSystems(types);
        flow = world->GetExistingSystem<StateMachineSystem>();
    }

    void Write(const std::string& file, std::string_view text) const {
        ASSERT_TRUE(Engine::WriteFileAtomically(folder.path() / file, text));
    }

    void Frame() {
        // The order decides when things are seen: scene loading and the fader finish before the
        // world updates. A fade that the flow asks for in one frame is thus completed in the next,
        // ahead of that frame's update.
        clock.Advance(std::chrono::milliseconds(16));
        runtime.Step(false);
        cover.Frame();
        world->Update();
    }
    bool RunUntil(const std::function<bool()>& done, int frames = 200) {
        // The condition is tested before each frame and once more after the last. One that already
        // holds costs no frame, and one reached by the final frame still counts. The default of
        // 200 frames is 3.2 seconds of virtual time.
        for (int frame = 0; frame < frames; ++frame) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void RunFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) Frame();
    }

    /// An incoming message as the connection systems post it.
    void Receive(uint8_t type, const NetworkMessageRaw& payload = {}) {
        // Copied because `size` has to change. It is the cursor for writing as well as for
        // reading, so after the writes it stands at the end of the payload.
        NetworkMessageRaw message = payload;
        message.size = 0;  // the cursor at the first payload byte
        world->Create(NetworkMessageHelper{type, message});
    }
    /// Authorisation 53 with `profile` and no running battle.
    void ReceiveAuthorization(const Database::PlayerProfileInstance& profile) {
        // The fields must be written in the order in which the flow reads them: a number, the
        // profile, then the flag for a running battle. Only with a true flag do an address and a
        // port follow.
        NetworkMessageRaw message;
        message.Write(int64_t{0});
        ASSERT_TRUE(profile.Serialize(message));
        message.Write(false);
        Receive(53, message);
    }
    static Database::PlayerProfileInstance Veteran(uint32_t rating) {
        Database::PlayerProfileInstance profile;
        // Takes its defaults from the design data, so a test calls this only after the flow has
        // loaded the design.
        profile.SetDefault(Database::DesignData::Instance(), Engine::VirtualClock::kDefaultStart);
        profile.id(42);
        // The finished tutorial is what lets this player into the menu. With 0 here, the flow asks
        // for the tutorial battle and stays in loading.
        profile.tutorial.hard_tutorial_state(5);
        profile.rating.current(rating);
        return profile;
    }
    /// The observer messages posted and not yet sent, by type.
    std::vector<uint8_t> Posted() {
        std::vector<uint8_t> types;
        // The first byte of a message's content is its type.
        world->With<NetworkMessageRaw, ObserverMessageTag>().Each(
            [&](NetworkMessageRaw& message, ObserverMessageTag&) { types.push_back(message.content[0]); });
        return types;
    }
    /// The flow in the menu, its scene up.
    void ReachMenu() {
        Start();
        ASSERT_TRUE(RunUntil([&] { return flow->isSettingsLoaded(); }));
        // 350 is the highest rating that goes to the menu without the remote content; 351 takes
        // the way through the download.
        ReceiveAuthorization(Veteran(350));
        ASSERT_TRUE(RunUntil([&] { return flow->scene().isLoaded && flow->scene().Scene == "Home"; }));
        RunFrames(5);  // the cover comes down
    }
    /// The observer's battle-ready (59): the game server on port 4000 of this host, and the opponents listed.
    static NetworkMessageRaw BattleReady(std::initializer_list<Database::ObserverBattlePlayer> opponents = {}) {
        // Address, port, number of opponents, then the opponents: the count has to stand in front,
        // as the reader learns from it how many follow.
        NetworkMessageRaw ready;
        ready.Write(Database::FixedString64::Clipped("127.0.0.1"));
        ready.Write(uint16_t{4000});
        ready.Write(static_cast<uint8_t>(opponents.size()));
        for (const auto& opponent : opponents) Database::Serialize(ready, opponent);
        return ready;
    }
    void MarkObserverConnected() {
        // Gives the waiting connection entity the component of an established one. Without it a
        // battle-ready message does no more than reset the battle.
        for (const auto entity : world->With<ObserverConnectionAuthorization>().Entities()) {
            world->Add(entity, ObserverConnectionClient{});
        }
    }

    Engine::TemporaryFolder folder;
    Engine::FakePlatform platform;
    Engine::VirtualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Catalogue catalogue;
    Engine::Assets assets{runtime, catalogue};
    FakeCover cover;
    FakeMenu menu;
    FakeBattle battle;
    FakeServices services;
    // Declared after what it points at, so it is destroyed first.
    std::unique_ptr<ClientWorld> world;
    // Owned by `world`: valid from `Start` until the world is reset.
    StateMachineSystem* flow = nullptr;
};

TEST_F(FlowTest, AReturningPlayerArrivesInTheMenuOnceItsSceneHasWaited) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return flow->isSettingsLoaded(); }));
    EXPECT_EQ(flow->CurrentState(), ClientState::Loading);
    ReceiveAuthorization(Veteran(350));
    // Five frames are enough, since this rating needs no download.
    ASSERT_TRUE(RunUntil([&] { return flow->CurrentState() == ClientState::MainMenu; }, 5));
    EXPECT_FALSE(platform.MultiTouch()) << "the menu takes one finger at a time";
    EXPECT_EQ(cover.tips, 1);
    EXPECT_EQ(world->Profile().index(), 42u);

    // A message that comes while the scene loads waits for the scene's second.
    Receive(79, [] {
        NetworkMessageRaw error;
        error.Write(uint32_t{42});
        error.Write(int32_t{2});
        return error;
    }());
    // 30 frames are 480 ms, less than the second for which the scene waits, so the menu must still
    // be untouched. The up to 80 frames below then carry the time past it.
    RunFrames(30);
    EXPECT_THAT(menu.log, testing::IsEmpty());
    ASSERT_TRUE(RunUntil([&] { return flow->scene().isLoaded; }, 80));
    Frame();
    // The error was received first but comes last: the window for it can open only once the menu
    // has its windows.
    EXPECT_THAT(menu.log, ElementsAre("windows", "start", "music", "error 2"));
    EXPECT_TRUE(world->Home().IsActive());
    EXPECT_FALSE(cover.coverActive);
}

TEST_F(FlowTest, AnAuthorisationWithARunningBattleRejoinsItAndDropsTheRestOfTheQueue) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return flow->isSettingsLoaded(); }));
    NetworkMessageRaw message;
    message.Write(int64_t{0});
    ASSERT_TRUE(Veteran(350).Serialize(message));
    // Announces a running battle, so its address and port follow. The port differs from the one in
    // `BattleReady`, which shows that the request was filled from this message.
    message.Write(true);
    message.Write(Database::FixedString64::Clipped("127.0.0.1"));
    message.Write(uint16_t{4100});
    Receive(53, message);
    Receive(79);  // would open the error window in the menu
    ASSERT_TRUE(RunUntil([&] { return flow->CurrentState() == ClientState::Battle; }, 5));
    EXPECT_TRUE(flow->IsConnectedTooExistedBattle());
    const auto requests = world->With<Server::ServerConnectionRequest>().Entities();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(world->Get<Server::ServerConnectionRequest>(requests[0]).port, 4100);
    EXPECT_EQ(world->Get<Server::ServerConnectionAuthorization>(requests[0]).player, 42u);
    // The observer's connection has to carry the player's id too, so that a later reconnection
    // names the same player.
    for (const auto entity : world->With<ObserverConnectionAuthorization>().Entities()) {
        EXPECT_EQ(world->Get<ObserverConnectionAuthorization>(entity).player_id, 42u);
    }
    EXPECT_TRUE(world->Battle().IsSimulationOn());
    // Empty although an error message was waiting: the queue was dropped on the way into battle.
    EXPECT_THAT(menu.log, testing::IsEmpty());
}

TEST_F(FlowTest, ANewPlayerAsksForTheFirstTutorialBattleAndStays) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return flow->isSettingsLoaded(); }));
    // The rating lies above 350 on purpose. The tutorial is looked at first, so even this player
    // gets no remote content, as the count of 0 at the end shows.
    Database::PlayerProfileInstance fresh = Veteran(500);
    fresh.tutorial.hard_tutorial_state(0);
    ReceiveAuthorization(fresh);
    RunFrames(3);
    EXPECT_EQ(flow->CurrentState(), ClientState::Loading);
    EXPECT_THAT(Posted(), ElementsAre(71));
    EXPECT_EQ(services.bundlesFinished, 0);
}

TEST_F(FlowTest, ARatingAbove350DownloadsTheRemoteContentFirstAndReportsItOnSuccess) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return flow->isSettingsLoaded(); }));
    ReceiveAuthorization(Veteran(351));
    // With no remote file in the catalogue there is nothing to fetch, so the download succeeds and
    // is reported once.
    ASSERT_TRUE(RunUntil([&] { return flow->CurrentState() == ClientState::MainMenu; }));
    EXPECT_EQ(services.bundlesFinished, 1);
}

TEST_F(FlowTest, AFailedDownloadIsNotReportedAndStaysInLoading) {
    // The same content plus one remote file, which the fixture's fetcher refuses to deliver.
    Write("catalogue.yaml", R"(
scenes: {Loading: loading.yaml, Home: home.yaml}
templates: {}
data:
  settings/arena: {file: arena.yaml, labels: [settings]}
files:
  art/far: {file: art/far.svg, labels: [server], sha256: 22ab06a7e0cacbc163d7e67113d418de0fd0f1f9e042afb7a6fbf93efd7fdf16, size: 5}
)");
    // Assigned into the same member, because `assets` and the templates hold on to that object.
    // The cache folder belongs to the replaced content and has to be set again, and all of it
    // before `Start` begins to load.
    catalogue = Engine::Catalogue::Load(folder.path());
    catalogue.SetCacheFolder(folder.path() / "cache");
    Start();
    ASSERT_TRUE(RunUntil([&] { return flow->isSettingsLoaded(); }));
    ReceiveAuthorization(Veteran(351));
    // 120 frames give the flow time to go wrong, either by entering the menu without the content
    // or by reporting a success.
    RunFrames(120);
    EXPECT_EQ(flow->CurrentState(), ClientState::Loading);
    EXPECT_EQ(services.bundlesFinished, 0);
}

TEST_F(FlowTest, AVersionMismatchShowsOneVersionWindowAlsoAfterAReload) {
    // Any text other than this application's version would do, as the design files carry that one.
    Start("0.0.0-other");
    RunFrames(5);
    EXPECT_EQ(cover.versionWindows, 1);
    // The reload goes through the version check again, and the window from the first time must not
    // get a second one on top.
    flow->ReloadGame();
    RunFrames(5);
    EXPECT_EQ(flow->CurrentState(), ClientState::Loading);
    EXPECT_EQ(cover.versionWindows, 1);
}

TEST_F(FlowTest, AReloadLoadsTheLoadingSceneAsksForANewConnectionAndReturnsToTheMenu) {
    ReachMenu();
    world->Destroy(world->With<ObserverConnectionAuthorization>());  // the watchdog dropped the connection
    world->ReloadGame();
    ASSERT_TRUE(RunUntil([&] { return flow->CurrentState() == ClientState::Loading; }));
    EXPECT_FALSE(world->Home().IsActive());
    // The old entity was destroyed above, so one that carries both components can only be a new
    // request.
    EXPECT_TRUE((world->With<ObserverConnectionRequest, ObserverConnectionAuthorization>().Any()));
    // The name is tested along with `isLoaded`, since the flag alone may still speak of the menu's
    // scene.
    ASSERT_TRUE(RunUntil([&] { return flow->scene().isLoaded && flow->scene().Scene == "Loading"; }));

    Database::PlayerProfileInstance russian = Veteran(350);
    // A language other than the first profile's shows that the second authorisation replaced the
    // profile instead of keeping the old one.
    russian.playerSettings.language(Database::Language::ru);
    ReceiveAuthorization(russian);
    ASSERT_TRUE(RunUntil([&] { return flow->scene().isLoaded && flow->scene().Scene == "Home"; }));
    EXPECT_EQ(flow->CurrentState(), ClientState::MainMenu);
    EXPECT_EQ(world->Profile().playerSettings().language(), Database::Language::ru);
}

TEST_F(FlowTest, CoverOperationsGoOnAtOnceWhenTheFaderIsAlreadyOpaque) {
    ReachMenu();
    // Brings the fader to rest in the very state the flow is about to ask for, so that its request
    // raises no event.
    cover.SetFaderHide(true);
    cover.Frame();  // opaque and at rest
    bool switched = false;
    flow->ShowLoadingStub([&] { switched = true; });
    EXPECT_TRUE(cover.coverActive) << "the cover goes up without waiting for a change that never comes";
    // The world is not updated in this test: the operation has to go on from the call itself and
    // from the cover's next completed change.
    cover.Frame();
    EXPECT_TRUE(switched);
}

TEST_F(FlowTest, ASupersededSceneLoadNeverCallsBackAndARepeatedOneWaitsForItsScene) {
    ReachMenu();
    std::vector<std::string> calls;
    // Three requests without a frame between them. The second takes the place of the first, whose
    // callback is dropped; the third asks for the scene already on its way and joins it, so both
    // callbacks for "Home" run, in the order of the calls.
    flow->LoadScene("Loading", [&](const std::string& scene) { calls.push_back("first " + scene); });
    flow->LoadScene("Home", [&](const std::string& scene) { calls.push_back("home " + scene); });
    flow->LoadScene("Home", [&](const std::string& scene) { calls.push_back("again " + scene); });
    // 100 frames are 1.6 seconds, enough for the scene to load and for its second of waiting.
    RunFrames(100);
    EXPECT_THAT(calls, ElementsAre("home Home", "again Home"));
    EXPECT_EQ(StateMachineSystem::lastLoadedScene(), "Home");
}

TEST_F(FlowTest, TheMenusRemoteContentCheckReadsTheMirrorsRatingWhileTheWorldLives) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return flow->isSettingsLoaded(); }));
    ReceiveAuthorization(Veteran(351));
    RunFrames(2);
    RemoteContentSource* source = WindowManager::remoteContentSource();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->CurrentRating(), 351);
    // The source reads the world's profile and is reached through a static call, so it has to be
    // gone once the world is.
    world.reset();
    EXPECT_FALSE(WindowManager::remoteContentSource());
}

TEST_F(FlowTest, TheDebugLobbyPanelFollowsTheFlowsSearch) {
    Start();
    Engine::Object& panel = runtime.CreateScene("Lobby").CreateObject("Panel");
    Engine::Button& login = panel.CreateChild("Login").Add<Engine::Button>();
    // Set before the first frame, so the panel has its button when it starts.
    panel.Add<LoginPanel>().LoginButton = Engine::Ref<Engine::Button>(&login);
    Frame();
    // The second round shows that the panel still listens after a cancelled search.
    for (int search = 0; search < 2; ++search) {
        SCOPED_TRACE(search);
        flow->StartSearchOpponent();
        EXPECT_FALSE(login.interactable);
        flow->BattleCancelEvent.Invoke();
        EXPECT_TRUE(login.interactable);
    }
}

TEST_F(FlowTest, ALostGameServerSendsTheExitAndReloadsWithANewAuthorisation) {
    ReachMenu();
    MarkObserverConnected();
    // A connection to the game server and a message still waiting for it. Both must be gone after
    // the loss, or the next battle would begin with them.
    world->Create(Server::ServerConnectionRequest{}, Server::ServerConnectionAuthorization{42});
    world->Create(NetworkMessageRaw{}, Server::ServerMessageTag{});
    // Switches to the state it is given, so it also serves as a short way into battle without a
    // battle-ready message.
    flow->ForceExitBattle(ClientState::Battle);
    ASSERT_TRUE(RunUntil([&] { return flow->CurrentState() == ClientState::Battle; }));

    world->Create(Database::EffectSnapshot{});
    // The loss of the connection comes through the same queue as the observer's messages, with the
    // reason in place of the type.
    Receive(Server::kConnectionLostReason);
    ASSERT_TRUE(RunUntil([&] { return flow->CurrentState() == ClientState::Loading; }));
    // 60 tells the observer that the player has left the battle. It is expected even though the
    // game server is gone.
    EXPECT_THAT(Posted(), Contains(60));
    EXPECT_FALSE(world->With<Database::EffectSnapshot>().Any()) << "none is left for the next battle";
    EXPECT_TRUE(world->GetExistingSystem<ObserverReachableSystem>()->HardDisconnect);
    EXPECT_FALSE(world->With<Server::ServerConnectionRequest>().Any());
    EXPECT_FALSE((world->With<NetworkMessageRaw, Server::ServerMessageTag>().Any()));
    EXPECT_GE(battle.resets, 1);
}

TEST_F(FlowTest, AResultWithoutABattleSceneIsKeptAndTheMenuReturns) {
    ReachMenu();
    flow->ForceExitBattle(ClientState::Battle);
    ASSERT_TRUE(RunUntil([&] { return flow->CurrentState() == ClientState::Battle; }));
    NetworkMessageRaw result;
    result.Write(uint32_t{420});
    Receive(65, result);
    ASSERT_TRUE(RunUntil([&] { return flow->CurrentState() == ClientState::MainMenu; }));
    // No scene was there to show the result, so the flow holds on to it on the way back to the
    // menu, and the battle view's counter stays at 0.
    ASSERT_TRUE(flow->StoredBattleResult().has_value());
    EXPECT_EQ(flow->StoredBattleResult()->rating, 420u);
    EXPECT_EQ(battle.results, 0);
    EXPECT_THAT(Posted(), Contains(72));
}

TEST_F(FlowTest, ANextBattleWithoutAResultWindowIsDroppedAndOldActionsAreDiscarded) {
    ReachMenu();
    MarkObserverConnected();
    flow->ForceExitBattle(ClientState::Battle);
    ASSERT_TRUE(RunUntil([&] { return flow->CurrentState() == ClientState::Battle; }));
    // A message for the last battle's server, which must not reach the next one.
    world->Create(NetworkMessageRaw{}, Server::ServerMessageTag{});
    // The last battle's entities, unit sounds and effect snapshots go: a snapshot left to expire would make its
    // effect again once the tables are empty.
    world->Create(Database::MinionSnapshot{});
    world->Create(Database::EventCaptureInstance{});
    world->Create(Database::BattleInstance{});
    world->Create(Database::EffectSnapshot{});
    Engine::Object& unit = runtime.CreateScene("Units").CreateObject("Unit");
    // The list is static and does not go away with the battle's entities, so the flow has to empty
    // it itself. With `false` the source lands in the player's list.
    MinionsSoundsManager::AddSourceToList(&unit.Add<MinionSoundManager>(), false);
    ASSERT_EQ(MinionsSoundsManager::PlayerList().size(), 1u);
    NetworkMessageRaw ready = BattleReady();
    Receive(59, ready);
    RunFrames(2);
    EXPECT_TRUE(flow->IsBattleFromBattle());
    // The observer is connected and the message names a server, yet no request is made: there is
    // no result window from which the player could go on.
    EXPECT_FALSE(world->With<Server::ServerConnectionRequest>().Any());
    EXPECT_FALSE((world->With<NetworkMessageRaw, Server::ServerMessageTag>().Any()));
    EXPECT_FALSE(world->With<Database::MinionSnapshot>().Any());
    EXPECT_FALSE(world->With<Database::EventCaptureInstance>().Any());
    EXPECT_FALSE(world->With<Database::BattleInstance>().Any());
    EXPECT_FALSE(world->With<Database::EffectSnapshot>().Any());
    EXPECT_TRUE(MinionsSoundsManager::PlayerList().empty());
}

TEST_F(FlowTest, ANextBattleOnAnotherFieldLoadsItUnderTheCoverAndLowersItAtTheBattleInstance) {
    ReachMenu();
    flow->ForceExitBattle(ClientState::Battle);
    ASSERT_TRUE(RunUntil([&] { return flow->CurrentState() == ClientState::Battle; }));
    RunFrames(5);
    Receive(59);  // the next battle from the result window (no observer connection: only the reset)
    Frame();
    ASSERT_TRUE(flow->IsBattleFromBattle());
    // Lowered by hand, so that finding it up again proves that loading the new field raised it.
    cover.coverActive = false;

    NetworkMessageRaw field;
    field.Write(uint16_t{1});  // a battlefield whose scene is not the one loaded
    Receive(3, field);
    ASSERT_TRUE(RunUntil([&] { return flow->scene().isLoaded && flow->scene().Scene == "Battlefields/Glade"; }));
    EXPECT_TRUE(cover.coverActive);
    // The counterpart of `Posted` for messages to the game server; only the tag differs.
    const auto sentToGame = [&] {
        std::vector<uint8_t> types;
        world->With<NetworkMessageRaw, Server::ServerMessageTag>().Each(
            [&](NetworkMessageRaw& message, Server::ServerMessageTag&) { types.push_back(message.content[0]); });
        return types;
    };
    // Only 4 has gone out once the field is loaded. 5 follows when the battle's description has
    // come and the cover is down, so the order tells the server how far the client is.
    EXPECT_THAT(sentToGame(), ElementsAre(4));

    // Empty on purpose: the missing bytes read as zeros, which still make a description that the
    // flow accepts.
    Receive(7);
    ASSERT_TRUE(RunUntil([&] { return !cover.coverActive; }));
    RunFrames(3);
    EXPECT_THAT(sentToGame(), ElementsAre(4, 5));
}

TEST_F(FlowTest, AMenuBattleReadyGoesIntoBattleOnceTheOpponentWasShown) {
    ReachMenu();
    MarkObserverConnected();
    // With an open window the flow shows the opponents first and waits for the window's callback
    // before it goes on.
    menu.startWindowOpen = true;
    NetworkMessageRaw ready = BattleReady({Database::ObserverBattlePlayer{.playerID = 7}});
    Receive(59, ready);
    Frame();
    ASSERT_EQ(menu.startWindow.shown.size(), 1u);
    EXPECT_EQ(menu.startWindow.shown[0].playerID, 7u);
    // The server is already known at this point, but the state must not change until `done` has
    // been called.
    EXPECT_EQ(flow->CurrentState(), ClientState::MainMenu);
    menu.startWindow.done();
    ASSERT_TRUE(RunUntil([&] { return flow->CurrentState() == ClientState::Battle; }));
    const auto requests = world->With<Server::ServerConnectionRequest>().Entities();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(world->Get<Server::ServerConnectionRequest>(requests[0]).port, 4000);
    EXPECT_EQ(world->Get<Server::ServerConnectionAuthorization>(requests[0]).player, 42u);
    EXPECT_FALSE(flow->IsConnectedTooExistedBattle());
}

// A battle holds one description: one sent again replaces it rather than adding an entity each time, and one that
// cannot be read (a name past its 61 bytes) is dropped whole.
TEST_F(FlowTest, ABattleDescriptionReplacesTheLastAndADamagedOneIsDropped) {
    ReachMenu();
    flow->ForceExitBattle(ClientState::Battle);
    ASSERT_TRUE(RunUntil([&] { return flow->CurrentState() == ClientState::Battle; }));
    RunFrames(5);
    // Writes a description with two players. A `nameLength` of 0 stands for the true length of
    // each name; any other value is written in its place for both.
    const auto description = [](std::string_view enemy, uint16_t nameLength) {
        NetworkMessageRaw message;
        message.Write(uint8_t{0});  // own slot
        message.Write(uint8_t{2});
        for (const std::string_view name : {std::string_view("Me"), enemy}) {
            for (int i = 0; i < 9; ++i) message.Write(uint8_t{0});  // the hero and its skills
            message.Write(nameLength ? nameLength : static_cast<uint16_t>(name.size()));
            for (const char c : name) message.Write(static_cast<uint8_t>(c));
            for (int i = 0; i < 6; ++i) message.Write(uint8_t{0});  // side, player, no deck
        }
        message.size = 0;
        return message;
    };
    // Each description gets a frame of its own. After the third there is still one entity, and it
    // carries the last name.
    for (const char* enemy : {"First", "Second", "Third"}) {
        Receive(7, description(enemy, 0));
        Frame();
    }
    EXPECT_EQ(world->With<Database::BattleInstance>().Entities().size(), 1u);
    EXPECT_EQ(battle.enemyName, "Third");
    // The claimed 3000 bytes go far past the 61 that a name can hold, and they are claimed for
    // "Me" as well, so reading already fails at the first player. Neither the name nor the battle
    // entity may change.
    Receive(7, description(std::string(3000, 'A'), 3000));
    RunFrames(2);
    EXPECT_EQ(battle.enemyName, "Third");
    EXPECT_EQ(world->With<Database::BattleInstance>().Entities().size(), 1u);
}

// A game server that authorises but never describes the battle would leave the cover up for good: past the wait
// the battle is given up as lost, as a dropped connection is. A description in time keeps it.
TEST_F(FlowTest, ABattleWithoutItsDescriptionIsGivenUpAsLostAfterTheWait) {
    ReachMenu();
    MarkObserverConnected();
    menu.startWindowOpen = true;
    NetworkMessageRaw ready = BattleReady();
    // Goes from the menu into battle by way of the start window. An `ASSERT` in a lambda leaves
    // only the lambda, so the calls are wrapped in `ASSERT_NO_FATAL_FAILURE` to end the test as
    // well.
    const auto enterBattle = [&] {
        Receive(59, ready);
        Frame();
        ASSERT_TRUE(menu.startWindow.done);
        // Takes the callback out of the window while calling it. The second round can then tell by
        // the check above that the flow has set a new one.
        std::exchange(menu.startWindow.done, nullptr)();
        ASSERT_TRUE(RunUntil([&] { return flow->CurrentState() == ClientState::Battle; }));
    };
    // Has to equal the time that `Frame` adds, or the number of frames below no longer matches the
    // wait.
    constexpr int kFrameMs = 16;
    constexpr int kWaitFrames = StateMachineSystem::kBattleDescriptionWait / kFrameMs;

    ASSERT_NO_FATAL_FAILURE(enterBattle());
    // Half the wait, then the description, then a whole wait more. At one and a half times the
    // limit, a timer that the description had not stopped would have run out.
    RunFrames(kWaitFrames / 2);
    Receive(7);
    RunFrames(kWaitFrames);
    EXPECT_EQ(flow->CurrentState(), ClientState::Battle) << "the battle was described in time";
    EXPECT_THAT(Posted(), testing::Not(Contains(60)));

    // Back to the menu and its loaded scene, so that the second battle starts like the first and
    // with a new wait.
    flow->ForceExitBattle(ClientState::MainMenu);
    ASSERT_TRUE(RunUntil([&] {
        return flow->CurrentState() == ClientState::MainMenu && flow->scene().isLoaded && flow->scene().Scene == "Home";
    }));
    RunFrames(5);
    ASSERT_NO_FATAL_FAILURE(enterBattle());
    // Stops 100 frames, or 1.6 seconds, short of the limit. The next wait allows 200, so the
    // battle has to be given up near the limit and not merely at some time.
    RunFrames(kWaitFrames - 100);
    EXPECT_EQ(flow->CurrentState(), ClientState::Battle) << "still within the wait";
    ASSERT_TRUE(RunUntil([&] { return flow->CurrentState() == ClientState::Loading; }, 200));
    EXPECT_THAT(Posted(), Contains(60));
    EXPECT_FALSE(world->With<Server::ServerConnectionRequest>().Any());
}

// A profile that does not decode, or one without a deck, never takes the place of the good one in the mirror.
TEST_F(FlowTest, AnUpdatedProfileThatIsBrokenLeavesTheMirrorAsItWas) {
    ReachMenu();
    // Sends the profile with only its first `keptBytes` intact. A value beyond the written size
    // leaves it whole, since the zeros then start at `message.size`, behind the last byte written.
    const auto send = [&](const Database::PlayerProfileInstance& profile, size_t keptBytes) {
        NetworkMessageRaw message;
        ASSERT_TRUE(profile.Serialize(message));
        // A datagram cut short: what it lacks reads as zeros.
        std::fill(message.content.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(message.size, keptBytes)),
                  message.content.end(), uint8_t{0});
        Receive(72, message);
        RunFrames(2);
    };
    const auto rating = [&] { return world->Profile().Rating().current(); };
    ASSERT_EQ(rating(), 350u);

    send(Veteran(999), 40);
    EXPECT_EQ(rating(), 350u) << "a tree cut short";
    // Gets no defaults, unlike `Veteran`, and so has no deck. It decodes well and must be refused
    // for its content.
    Database::PlayerProfileInstance deckless;
    deckless.id(42);
    deckless.rating.current(777);
    send(deckless, NetworkMessageRaw::Length);
    EXPECT_EQ(rating(), 350u) << "a profile without a deck";
    // Shows that the two refusals were due to the profiles, and that this message does change the
    // mirror when it is good.
    send(Veteran(400), NetworkMessageRaw::Length);
    EXPECT_EQ(rating(), 400u) << "a good profile still comes through";
}

TEST(StateMachine, SwitchingLeavesAndEntersAndAnUnknownStateChangesNothing) {
    // `C` is never added to the machine, which makes it the unknown state.
    enum class Id { A, B, C };
    StateMachine<Id> machine;
    std::vector<std::string> log;
    // An empty function stands for a step that a state does not have; the machine must pass over
    // it.
    machine.Add(Id::A, [&] { log.push_back("enter A"); }, {}, [&] { log.push_back("leave A"); });
    machine.Add(Id::B, [&] { log.push_back("enter B"); }, [&] { log.push_back("update B"); }, {});
    // A state can be added only once: a second entry throws instead of replacing the first.
    EXPECT_THROW(machine.Add(Id::A, {}, {}, {}), std::invalid_argument);
    machine.SwitchTo(Id::A);
    // Switching to the current state is a full switch: it is left and entered again, hence the
    // second "enter A" in the log.
    machine.SwitchTo(Id::A);
    machine.SwitchTo(Id::B);
    machine.Update();
    EXPECT_THAT(log, ElementsAre("enter A", "leave A", "enter A", "leave A", "enter B", "update B"));
    try {
        machine.SwitchTo(Id::C);
        FAIL() << "an unknown state switched";
    } catch (const Database::GameAssertError& error) {
        EXPECT_THAT(error.what(), testing::StartsWith("GAME ASSERT FAILED : Trying to switch to unknown state C"));
    }
    // The state is looked up before the current one is given up, so the failed switch leaves the
    // machine in `B`.
    EXPECT_EQ(machine.CurrentState(), Id::B);
}

}  // namespace
}  // namespace Tarvex::Client

namespace Tarvex::Client {
namespace {

TEST(LoadingBehaviour, DoesNothingBeforeTheClientWorldExists) {
    // Holds only if the worlds of earlier tests have taken themselves back from the static
    // instance.
    ASSERT_EQ(ClientWorld::Instance(), nullptr);
    Engine::VirtualClock clock;
    Engine::Runtime runtime{clock};
    runtime.CreateScene("Loading").CreateObject("Start").Add<LoadingBehaviour>();
    // The behaviour starts and updates in these steps with no world to turn to. It must neither
    // fail nor make one.
    runtime.RunSteps(3);
    EXPECT_EQ(ClientWorld::Instance(), nullptr);
}

}  // namespace
}  // namespace Tarvex::Client
