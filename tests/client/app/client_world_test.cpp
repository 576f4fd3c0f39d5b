/*
 * Checks the client world itself: which systems it accepts and when their groups run, the observer
 * request, the battle clock, the menu's hold on the touch input and the battle flags. Probe
 * systems count their updates, and the fixture offers them to a new world before each test.
 * `Frame` then moves the time and updates the world, so a counter shows which groups were on.
 */
#include <gmock/gmock.h>

#include "client/app/system_groups.h"
#include "client/net/observer_components.h"
#include "tests/client/support/client_fixture.h"

namespace Tarvex::Network {
/// A system of another namespace: never created, whatever its group.
class ForeignProbeSystem : public Engine::System {
public:
    static constexpr Client::ClientGroup kGroup = Client::ClientGroup::InitializationRoot;
    // Static, since no instance is expected to exist whose counter could be read.
    static inline int updates = 0;

protected:
    void OnUpdate() override { ++updates; }
};
}  // namespace Tarvex::Network

namespace Tarvex::Client {

/// A battle system of the client's own namespace.
class BattleProbeSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattleSimulation;
    int updates = 0;

protected:
    void OnUpdate() override { ++updates; }
};

/// Stands in for the touch input of the scenes.
class ProbeInputSystem : public TouchInputSystem {
public:
    int clears = 0;
    int updates = 0;
    void Clear() override { ++clears; }

protected:
    void OnUpdate() override { ++updates; }
};

namespace {

class ClientWorldTest : public Testing::ClientWorldFixture {
protected:
    void SetUp() override {
        MakeWorld(9);
        // All three are offered in the same way; the world does the sorting out, by namespace and
        // then by `kGroup`.
        world->AddSystems({SystemTypeOf<Network::ForeignProbeSystem>(), SystemTypeOf<BattleProbeSystem>(),
                           SystemTypeOf<ProbeInputSystem>()});
    }
};

TEST_F(ClientWorldTest, KeepsOnlyTheSystemsOfTheClientNamespaceInTheirGroups) {
    EXPECT_EQ(world->GetExistingSystem<Network::ForeignProbeSystem>(), nullptr);
    auto* battle = world->GetExistingSystem<BattleProbeSystem>();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->Group(), world->GetExistingSystem<BattleSimulation>());

    Frame();
    EXPECT_EQ(battle->updates, 0) << "the battle groups are off until the flow switches them on";
    world->Battle().Simulation(true);
    Frame();
    EXPECT_EQ(battle->updates, 1);
    EXPECT_TRUE(world->Battle().IsSimulationOn());
    EXPECT_EQ(Network::ForeignProbeSystem::updates, 0);
}

TEST_F(ClientWorldTest, AsksForOneObserverConnectionHoweverOftenItIsAsked) {
    // The world has asked once by itself when it was made. The two calls below must reuse that
    // entity.
    EXPECT_EQ(world->With<ObserverConnectionAuthorization>().And<ObserverConnectionRequest>().Count(), 1u);
    world->ObserverConnect(ClientWorld::ReadDevice(platform));
    world->ObserverConnect(ClientWorld::ReadDevice(platform));
    const auto authorization = world->GetSingleton<ObserverConnectionAuthorization>();
    EXPECT_EQ(authorization.device_id.view(), platform.device.id);
    EXPECT_EQ(authorization.memory_size, platform.device.memoryMegabytes);
    // The player is not known yet: id and name stay empty at this stage, while the device's data
    // is already filled in.
    EXPECT_EQ(authorization.player_id, 0u);
    EXPECT_EQ(authorization.name.length(), 0);
    EXPECT_EQ(ClientWorld::Instance(), world.get());
}

TEST_F(ClientWorldTest, CutsLongDeviceTextsAtACharacterBoundary) {
    Database::PlayerProfileDevice device;
    device.device_model(std::string(60, 'm') + "\xC3\xA9\xC3\xA9");  // 60 bytes, then two 2-byte characters
    const auto authorization = ObserverConnectionAuthorization::FromDevice(device);
    // The text has 64 bytes. A cut after 61 would keep the first byte of a two-byte character and
    // leave invalid UTF-8, so that character goes as a whole and 60 bytes remain.
    EXPECT_EQ(authorization.device_model.view(), std::string(60, 'm'));
}

TEST_F(ClientWorldTest, TheBattleClockCountsWholeMillisecondsAndFrameTimes) {
    const int64_t start = world->Battle().CurrentTime();
    Frame(16);
    Frame(16);
    // The frame time is that of the last frame alone, 16 ms, while the clock has added up both to
    // 32.
    EXPECT_FLOAT_EQ(world->Battle().DeltaTime(), 0.016f);
    EXPECT_EQ(world->Battle().CurrentTime() - start, 32);
    // Brings the time to 32.9 ms, which must still read as 32; rounding would give 33.
    clock.Advance(std::chrono::microseconds(900));
    EXPECT_EQ(world->Battle().CurrentTime() - start, 32) << "truncated";
}

TEST_F(ClientWorldTest, TheMenuTakesTheTouchInputWhileActive) {
    auto& input = *world->GetExistingSystem<ProbeInputSystem>();
    HomeSystems& home = world->Home();
    Frame();
    // The count before the menu takes over. The next frame adds 2 to it: one update from the
    // input's own group and one from the menu.
    const int rootUpdates = input.updates;

    home.Initialization(true);
    EXPECT_EQ(home.input(), &input);
    EXPECT_EQ(input.UITag, "HomeUI");
    EXPECT_EQ(input.UIName, "ProfileInterface");
    EXPECT_EQ(input.clears, 1);
    Frame();
    EXPECT_EQ(input.updates, rootUpdates + 2) << "the menu updates it too while active";

    // Stopping goes in two steps: this one makes the menu inactive and disables the input, and
    // `Initialization(false)` then lets go of it.
    home.Simulation(false);
    EXPECT_FALSE(home.IsActive());
    EXPECT_FALSE(input.Enabled());
    home.Initialization(false);
    EXPECT_EQ(home.input(), nullptr);
}

TEST_F(ClientWorldTest, LocalAndRatingBattlesSetTheirFlags) {
    // Set beforehand to show that starting a local battle clears it.
    world->isSandbox = true;
    world->StartLocalBattle(Database::ObserverBattle{});
    EXPECT_TRUE(world->isLocal());
    EXPECT_FALSE(world->isSandbox);
    EXPECT_EQ(world->With<Database::ObserverBattle>().Count(), 1u);
    world->StartRatingBattle();
    EXPECT_FALSE(world->isLocal());
}

}  // namespace
}  // namespace Tarvex::Client
