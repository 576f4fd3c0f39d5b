/*
 * Checks how the client's observer connection authorises, keeps itself alive, notices silence and
 * connects again. The fixture starts the observer first, because the client world needs its port,
 * and turns each reload request into a new connection. Tests move the shared clock with RunUntil
 * and RunFor, then compare two ends: messages waiting in the client world and packets the observer
 * recorded. Messages stay in the world after a test has looked at them, so a second authorisation
 * shows as a count of two. The last test needs no connection and checks the authorisation's bytes
 * directly.
 */
#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "client/net/observer_components.h"
#include "client/net/observer_systems.h"
#include "data/profile/player_profile.h"
#include "devserver/observer/observer.h"
#include "engine/core/build_info.h"
#include "tests/client/support/client_fixture.h"

namespace Tarvex::Client {
namespace {

using Database::NetworkMessageRaw;
using Database::ObserverPlayerMessage;
using testing::ElementsAreArray;

constexpr auto kAuthorization = static_cast<uint8_t>(ObserverPlayerMessage::Authorization);
constexpr auto kTutorialUpdate = static_cast<uint8_t>(ObserverPlayerMessage::TutorialUpdate);

/// The real client world against the stand-in observer over loopback UDP, both on one virtual clock.
class ClientAgainstObserver : public Testing::ClientWorldFixture {
protected:
    void SetUp() override {
        StartObserver();
        MakeWorld(observer->port());
        // Tests add their own counters beside this handler. It keeps reconnecting, so a reload
        // leads to a second authorisation.
        world->ReloadRequested.Add(owner, [this] { world->ObserverConnect(ClientWorld::ReadDevice(platform)); });
    }

    // Port 0 takes a free port; passing an earlier port brings the observer back where the client
    // still looks for it.
    void StartObserver(uint16_t port = 0) {
        observer = std::make_unique<Server::Observer>(
            clock, Testing::StandInDesign(),
            Server::ObserverOptions{.profileFolder = folder.path(),
                                    .startingProfiles = ProjectFolder() / "devserver" / "observer" / "profiles",
                                    .startingProfile = "veteran",
                                    .port = port,
                                    .gameServer = Engine::Endpoint::Loopback(40000),
                                    .applicationVersion = "test"});
        // Captures the fixture and not the observer, so the hook follows a replaced observer. No
        // frame may run while `observer` is null.
        servers = [this] { observer->Update(); };
    }

    // Null while there is no connection entity. Ask again after running frames, since a reconnect
    // can replace the entity.
    ObserverConnectionClient* Connection() {
        auto entities = world->With<ObserverConnectionClient>().Entities();
        return entities.empty() ? nullptr : &world->Get<ObserverConnectionClient>(entities.front());
    }
    bool Connected() {
        const auto* connection = Connection();
        return connection && connection->Status == ObserverPlayerStatus::Connected;
    }
    // Dereferences the system at once, so the world must exist first.
    ObserverReachableSystem& Watchdog() { return *world->GetExistingSystem<ObserverReachableSystem>(); }

    /// The profile of the first authorisation reply still waiting for the flow.
    Database::PlayerProfileInstance AuthorizedProfile() {
        // Callers wait for a reply beforehand: the expectation below records a failure but does
        // not stop `front()` from running.
        const auto replies = Incoming(kAuthorization);
        EXPECT_FALSE(replies.empty());
        // Reading moves the message's position, so this works on a copy and the waiting reply can
        // be read again later.
        NetworkMessageRaw data = world->Get<NetworkMessageHelper>(replies.front()).data;
        data.ReadLong();  // server time
        Database::PlayerProfileInstance profile;
        EXPECT_TRUE(profile.Deserialize(data));
        return profile;
    }

    // Declared before `observer` and so destroyed after it: the profile folder outlives the
    // observer that uses it. A new folder for each test keeps one test's players out of the next.
    TemporaryFolder folder;
    Engine::Tracked owner;
    std::unique_ptr<Server::Observer> observer;
};

TEST_F(ClientAgainstObserver, AuthorisesWithTheDeviceAndHeartbeatsEverySecond) {
    // Must be set before the authorisation goes out, which carries the language as its last byte.
    platform.device.language = "pt";
    ASSERT_TRUE(RunUntil([&] { return !Incoming(kAuthorization).empty(); }));
    EXPECT_TRUE(Connected());
    EXPECT_FALSE(world->Has<ObserverConnectionDisconnected>(world->With<ObserverConnectionClient>().Single()));

    // The new device got the starting profile: a returning player with a full deck.
    const Database::PlayerProfileInstance profile = AuthorizedProfile();
    EXPECT_EQ(profile.rating.current(), 350u);
    EXPECT_EQ(profile.tutorial.hard_tutorial_state(), 5);
    EXPECT_EQ(profile.sets.At(0).list().Count(), 8);
    ASSERT_FALSE(observer->Received().empty());
    const std::vector<uint8_t>& request = observer->Received().front();
    NetworkMessageRaw sent;
    sent.WriteBytes(request);
    // `size` is the write position and the read position alike. WriteBytes() left it at the end,
    // so it goes back to zero before the fields are read in order.
    sent.size = 0;
    EXPECT_EQ(sent.ReadByte(), kAuthorization);
    EXPECT_EQ(sent.ReadString64().length(), 0) << "no name";
    EXPECT_EQ(sent.ReadString64().view(), platform.device.id);
    EXPECT_EQ(sent.ReadString64().view(), platform.device.model);
    EXPECT_EQ(sent.ReadString64().view(), platform.device.system);
    EXPECT_EQ(sent.ReadInt(), platform.device.memoryMegabytes);
    EXPECT_EQ(sent.ReadByte(), static_cast<uint8_t>(Database::Language::pt)) << "the device's language";
    // After the last read `size` is the number of bytes consumed, so equality means that no field
    // is left over.
    EXPECT_EQ(sent.size, request.size()) << "and nothing more";

    const size_t before = observer->HeartbeatsReceived();
    RunFor(5000);
    EXPECT_NEAR(static_cast<double>(observer->HeartbeatsReceived() - before), 5, 1);
    // The observer's own heartbeats only refresh the silence; they never reach the flow.
    EXPECT_TRUE(Incoming(static_cast<uint8_t>(ObserverPlayerMessage::Alive)).empty());
    EXPECT_FALSE(world->IsLostConnectionShown());
    // Heartbeats are counted apart from `Received()`, which is why it still holds one packet after
    // five seconds.
    EXPECT_EQ(observer->Received().size(), 1u) << "the authorisation goes once per connection";
}

TEST_F(ClientAgainstObserver, AnswersRequestsAndKeepsTheProfileOfTheDevice) {
    ASSERT_TRUE(RunUntil([&] { return Connected(); }));
    NetworkMessageHelper::RequestForUpdatedProfile(*world);
    NetworkMessageHelper::ChangeCardInDeck(*world, 8, 9);  // card 9 is not owned: nothing changes
    constexpr auto kProfile = static_cast<uint8_t>(ObserverPlayerMessage::UpdatedProfile);
    // Both requests are answered with a profile, the refused card change included, hence two.
    ASSERT_TRUE(RunUntil([&] { return Incoming(kProfile).size() == 2; }));

    // Another world on the same device is the same player.
    const uint32_t id = AuthorizedProfile().id();
    world.reset();
    // The observer and the platform live on, so the device id is the same and the observer finds
    // the stored player. This world gets no reload handler, as the test needs just its first
    // connection.
    MakeWorld(observer->port());
    ASSERT_TRUE(RunUntil([&] { return !Incoming(kAuthorization).empty(); }));
    EXPECT_EQ(AuthorizedProfile().id(), id);
}

TEST_F(ClientAgainstObserver, WatchdogShowsTheOverlayAfterThreeSecondsAndReloadsAfterTen) {
    ASSERT_TRUE(RunUntil([&] { return !Incoming(kAuthorization).empty(); }));
    int reloads = 0;
    world->ReloadRequested.Add(owner, [&] { ++reloads; });
    observer->SetSilent(true);
    // Time since the client last received a command. Waiting on this instead of a fixed span
    // allows for a heartbeat that came shortly before the observer fell silent.
    const auto silence = [&] { return world->GetExistingSystem<ObserverReceiveSystem>()->LastCommandElapsedTime(); };

    // The pairs 2900 and 3100, then 9900 and the reload, enclose each limit with a margin for the
    // length of a frame.
    ASSERT_TRUE(RunUntil([&] { return silence() >= 2900; }, 4000));
    EXPECT_FALSE(world->IsLostConnectionShown());
    ASSERT_TRUE(RunUntil([&] { return silence() > 3100; }, 1000));
    EXPECT_TRUE(world->IsLostConnectionShown());
    ASSERT_TRUE(RunUntil([&] { return silence() >= 9900; }, 8000));
    EXPECT_EQ(reloads, 0);
    // The overlay is just a display: the connection is kept until the reload.
    EXPECT_TRUE(Connected());
    ASSERT_TRUE(RunUntil([&] { return reloads == 1; }, 500)) << "a reload follows silence of more than 10 s";

    observer->SetSilent(false);
    // The first reply is still waiting in the world, so two means one new authorisation.
    ASSERT_TRUE(RunUntil([&] { return Incoming(kAuthorization).size() == 2; }));
    EXPECT_FALSE(world->IsLostConnectionShown());
    // The reconnect replaced the old authorisation entity and did not add one beside it.
    EXPECT_EQ(world->With<ObserverConnectionAuthorization>().Count(), 1u);
}

TEST_F(ClientAgainstObserver, NeitherAPurchaseNorTheNameFieldIsInterruptedByAReload) {
    // Each round sets exactly one of the two holds, so each is shown to be enough by itself.
    for (const bool purchase : {true, false}) {
        ASSERT_TRUE(RunUntil([&] { return Connected(); }));
        int reloads = 0;
        world->ReloadRequested.Add(owner, [&] { ++reloads; });
        ObserverReachableSystem::PurchaseInProgress() = purchase;
        Watchdog().nameInputFocused = !purchase;
        observer->SetSilent(true);
        // Past the ten seconds at which a reload would otherwise come.
        RunFor(11000);
        EXPECT_TRUE(world->IsLostConnectionShown()) << "the overlay still shows";
        EXPECT_EQ(reloads, 0) << (purchase ? "purchase" : "name field");
        // This flag is static and outlasts the world, so leaving it set would hold back reloads in
        // later tests too.
        ObserverReachableSystem::PurchaseInProgress() = false;
        Watchdog().nameInputFocused = false;
        // The observer is still silent and the limit long past, so the reload comes within 200 ms
        // and not after another ten seconds.
        ASSERT_TRUE(RunUntil([&] { return reloads == 1; }, 200)) << "the held reload comes once they end";
        // Lets the reconnect succeed, which the next round waits for at its start.
        observer->SetSilent(false);
    }
}

TEST_F(ClientAgainstObserver, ALongAbsenceStopsTheBackgroundAndReloadsOnReturn) {
    ASSERT_TRUE(RunUntil([&] { return Connected(); }));
    int reloads = 0;
    world->ReloadRequested.Add(owner, [&] { ++reloads; });
    platform.SetFocus(false);
    RunFor(19000);
    EXPECT_TRUE(platform.RunsInBackground());
    // 19 s and then 21 s out of focus enclose the 20 s limit.
    RunFor(2000);
    EXPECT_FALSE(platform.RunsInBackground()) << "more than 20 s out of focus";
    // The reload waits for the return of focus, although the limit has already passed.
    EXPECT_EQ(reloads, 0);
    platform.SetFocus(true);
    ASSERT_TRUE(RunUntil([&] { return reloads == 1; }, 200));
    EXPECT_TRUE(platform.RunsInBackground());
}

TEST_F(ClientAgainstObserver, NoInternetShowsTheOverlayAndLosesWhatIsSent) {
    ASSERT_TRUE(RunUntil([&] { return Connected(); }));
    platform.reachable = false;
    NetworkMessageHelper::BattleExit(*world);
    RunFor(200);
    EXPECT_TRUE(world->IsLostConnectionShown());
    // The message has left the queue without reaching anyone. It is not kept for later, which the
    // packet count at the end confirms.
    EXPECT_TRUE(world->With<NetworkMessageRaw>().And<ObserverMessageTag>().Entities().empty());
    platform.reachable = true;
    RunFor(200);
    EXPECT_FALSE(world->IsLostConnectionShown());
    EXPECT_EQ(observer->Received().size(), 1u) << "only the authorisation arrived";
}

TEST_F(ClientAgainstObserver, MessagesRefusedByAFullWindowWaitAndLeaveInOrder) {
    constexpr uint32_t kMessages = 3 * Engine::Transport::kReliableWindow;
    // `number` travels in the player field, so each message carries its own place in the order.
    for (uint32_t number = 0; number < kMessages; ++number) {
        NetworkMessageHelper::UpdateTutorialState(*world, 0, 0, 0, 0, 0, number);
    }
    // Posted before the connection: they wait, then go in one burst that the window cannot take at once.
    ASSERT_TRUE(RunUntil([&] { return Connected(); }));
    // Taken as soon as the connection is up, while the burst is under way: some messages have left
    // and the rest were refused and still wait.
    const size_t waiting = world->With<NetworkMessageRaw>().And<ObserverMessageTag>().Count();
    EXPECT_GT(waiting, 0u);
    EXPECT_LT(waiting, kMessages);
    // One more than the messages posted, for the authorisation.
    ASSERT_TRUE(RunUntil([&] { return observer->Received().size() == kMessages + 1; }, 5000));
    std::vector<uint32_t> order;
    for (const auto& packet : observer->Received()) {
        if (packet.front() != kTutorialUpdate) continue;
        uint32_t player = 0;
        // The player is the last four bytes of the packet. Copying avoids an unaligned read and
        // takes the bytes in the host's order, which matches the little-endian wire on a
        // little-endian machine.
        std::memcpy(&player, packet.data() + packet.size() - sizeof player, sizeof player);
        order.push_back(player);
    }
    std::vector<uint32_t> expected(kMessages);
    std::iota(expected.begin(), expected.end(), 0u);
    // An exact match rules out loss, repetition and reordering at once.
    EXPECT_THAT(order, ElementsAreArray(expected));
}

TEST_F(ClientAgainstObserver, DropsDatagramsThatDoNotComeFromTheObserver) {
    ASSERT_TRUE(RunUntil([&] { return !Incoming(kAuthorization).empty(); }));
    // Counts messages of all types; the observer's heartbeats never become messages, so the number
    // stays put while nothing else is sent.
    const size_t messages = world->With<NetworkMessageHelper>().Count();

    // A stranger sends to the client's port: a would-be observer message, and bytes of no shape.
    const int stranger = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(stranger, 0);
    sockaddr_in client{};
    client.sin_family = AF_INET;
    client.sin_port = htons(world->ObserverTransport().port());
    client.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const uint8_t forged[][6] = {{72, 0, 0, 0, 0, 0}, {0xFF, 0xFF, 0, 0, 0, 0x53}};
    for (const auto& bytes : forged) {
        // `bytes` is a reference to an array and not a pointer, so `sizeof` gives the full six
        // bytes.
        sendto(stranger, bytes, sizeof bytes, 0, reinterpret_cast<const sockaddr*>(&client), sizeof client);
    }
    close(stranger);

    RunFor(500);
    EXPECT_EQ(world->With<NetworkMessageHelper>().Count(), messages);
    EXPECT_TRUE(Connected());
}

TEST_F(ClientAgainstObserver, DropsGameServerMessagesThatComeFromTheObserver) {
    ASSERT_TRUE(RunUntil([&] { return !Incoming(kAuthorization).empty(); }));
    // A battle description, a minion snapshot, a player-ready echo and bytes of neither protocol, each sent twenty
    // times, then a message of the observer's own behind them on the same ordered channel.
    constexpr auto kUpdateTime = static_cast<uint8_t>(ObserverPlayerMessage::UpdateTime);
    constexpr uint8_t kStrangers[] = {7, 24, 5, 255, 50, 81};
    for (int round = 0; round < 20; ++round) {
        for (const uint8_t type : kStrangers) {
            // The type followed by a few payload bytes, so the type is what decides and not an
            // empty body.
            const uint8_t bytes[] = {type, 0, 2, 1, 0};
            observer->SendAsIs(bytes);
        }
    }
    const uint8_t marker[] = {kUpdateTime, 0};
    observer->SendAsIs(marker);
    // Seeing the marker means that the 120 messages ahead of it, six types in twenty rounds, have
    // been handled. The empty results below therefore mean dropped.
    ASSERT_TRUE(RunUntil([&] { return !Incoming(kUpdateTime).empty(); }, 10000));
    for (const uint8_t type : kStrangers) EXPECT_TRUE(Incoming(type).empty()) << int{type};
    EXPECT_TRUE(Connected());
}

TEST_F(ClientAgainstObserver, HardDisconnectWaitsForTheAuthorisationThenReloads) {
    // Set before any frame has run, so it is already waiting when the first connection comes up.
    Watchdog().HardDisconnect = true;
    int dropped = 0;
    world->ObserverDropping.Add(owner, [&] { ++dropped; });
    ASSERT_TRUE(RunUntil([&] { return !Incoming(kAuthorization).empty(); }, 3000));
    // Leaves time for a second drop to show itself, if the flag had survived the first one.
    RunFor(500);
    EXPECT_EQ(dropped, 1) << "one drop: the first connection, as soon as it had sent its authorisation";
    EXPECT_TRUE(Connected());
    // The flag clears itself; left set, it would drop the new connection as well.
    EXPECT_FALSE(Watchdog().HardDisconnect);
}

TEST_F(ClientAgainstObserver, ALostTransportConnectsAgainAndAuthorisesAgain) {
    ASSERT_TRUE(RunUntil([&] { return !Incoming(kAuthorization).empty(); }));
    // Saved first, because the port can no longer be asked for once the observer is gone.
    const uint16_t port = observer->port();
    observer.reset();  // the server goes away and comes back on the same port
    StartObserver(port);
    // A long limit, since the client has to notice the loss before it starts to connect again.
    ASSERT_TRUE(RunUntil([&] { return Incoming(kAuthorization).size() == 2; }, 30000));
    EXPECT_EQ(world->With<ObserverConnectionAuthorization>().Count(), 1u);
}

TEST(ObserverAuthorization, WritesItsFieldsLittleEndianWithoutThePlayerId) {
    ObserverConnectionAuthorization authorization;
    authorization.player_id = 99;
    authorization.device_id.Assign("ab");
    authorization.device_model.Assign("c");
    authorization.memory_size = 0x01020304;
    const NetworkMessageRaw message = AuthorizationMessage(authorization, 3);
    const std::vector<uint8_t> bytes(message.content.begin(), message.content.begin() + message.size);
    // Type 53, then strings with a two-byte length: an empty name, "ab", "c" and an empty system.
    // The memory size 0x01020304 follows as 4, 3, 2, 1, and the language 3 comes last. The player
    // id 99 appears nowhere.
    EXPECT_THAT(bytes, ElementsAreArray<uint8_t>({53, 0, 0, 2, 0, 'a', 'b', 1, 0, 'c', 0, 0, 4, 3, 2, 1, 3}));
}

}  // namespace
}  // namespace Tarvex::Client
