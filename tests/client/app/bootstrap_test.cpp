/*
 * Starts the client from a scene that holds only the `Bootstrap` behaviour and checks when the
 * world is built, what it sets up and that it outlives the scene. The fixture fills a
 * `BootstrapSetup` and hands its address to `Bootstrap::Configure` before a scene is made; the
 * finished world then appears in `setup.world`. Platform and clock are fakes, so the connection
 * and the time are under the test's control.
 */
#include <gmock/gmock.h>

#include "client/app/bootstrap.h"
#include "client/app/register_app.h"
#include "client/app/system_groups.h"
#include "client/net/observer_components.h"
#include "client/net/observer_systems.h"
#include "client/net/register_net.h"
#include "engine/platform/fake_platform.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "tests/client/support/client_fixture.h"

namespace Tarvex::Client {
namespace {

struct RecordingOverlay : LostConnectionOverlay {
    int shown = 0;
    // Adds 1 for a request to show and 0 for one to hide, so hiding does not lower the count.
    void ShowLostConnection(bool on) override { shown += on; }
};

class BootstrapTest : public testing::Test {
protected:
    void SetUp() override {
        setup.environment = {&platform, &clock, {"prod.tarvex.localhost", 9}, Testing::StandInDatabase()};
        RegisterAppSystems(setup.systems);
        RegisterNetSystems(setup.systems);
        setup.overlay = &overlay;
        Bootstrap::Configure(&setup);
    }
    // `setup` dies with the fixture, so the address given in `SetUp` has to be withdrawn or the
    // next start would read a dead object.
    void TearDown() override { Bootstrap::Configure(nullptr); }

    void LoadStartUpScene() { runtime.CreateScene("Loading").CreateObject("Bootstrap").Add<Bootstrap>(); }

    Engine::VirtualClock clock;
    Engine::FakePlatform platform;
    Engine::Runtime runtime{clock};
    RecordingOverlay overlay;
    // Declared last and so destroyed first: the world it holds works with the clock and platform
    // above.
    BootstrapSetup setup;
};

TEST_F(BootstrapTest, WaitsForInternetThenBuildsTheWorldThatRunsEveryFrame) {
    platform.reachable = false;
    LoadStartUpScene();
    runtime.RunSteps(5);
    EXPECT_EQ(setup.world, nullptr) << "no world without internet";
    // Shown at least three times in five steps: the start keeps asking while there is no internet
    // instead of giving up after one try.
    EXPECT_GE(overlay.shown, 3);

    platform.reachable = true;
    runtime.RunSteps(2);
    ASSERT_NE(setup.world, nullptr);
    EXPECT_EQ(Engine::World::Default(), setup.world.get());
    EXPECT_EQ(setup.world->Name(), "TarvexClient");
    EXPECT_EQ(platform.screenSleepAllowed, false);
    EXPECT_TRUE(platform.RunsInBackground());
    EXPECT_NE(setup.world->GetExistingSystem<ObserverSendSystem>(), nullptr);
    EXPECT_EQ(setup.world->Battle().versionResult(), 0) << "the design database loaded as the world was built";

    const int64_t before = setup.world->Battle().CurrentTime();
    // The world reads this same clock, so one step after an advance of 100 ms must move the battle
    // time by exactly 100.
    clock.Advance(std::chrono::milliseconds(100));
    runtime.Step();
    EXPECT_GT(setup.world->Battle().DeltaTime(), 0.f) << "the world updated in the frame";
    EXPECT_EQ(setup.world->Battle().CurrentTime() - before, 100);
}

TEST_F(BootstrapTest, AStartUpSceneLoadedAgainKeepsTheWorld) {
    LoadStartUpScene();
    runtime.RunSteps(2);
    ClientWorld* first = setup.world.get();
    ASSERT_NE(first, nullptr);
    // Removes the first `Bootstrap` object. The world belongs to `setup`, not to the scene, so the
    // second one finds it there and must not build another.
    runtime.UnloadAllScenes();
    LoadStartUpScene();
    runtime.RunSteps(3);
    EXPECT_EQ(setup.world.get(), first);
    // A second connection entity would mean that the new start had asked for the observer again.
    EXPECT_EQ(setup.world->With<ObserverConnectionAuthorization>().Count(), 1u);
}

}  // namespace
}  // namespace Tarvex::Client
