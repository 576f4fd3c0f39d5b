/*
 * Runs the client's game-server connection against a scripted server in the same process, over a
 * real transport on the loopback address. The `servers` hook updates that server while the
 * fixture's frames run the client, so one thread drives both ends. Most tests begin with Play(),
 * which takes the connection through request, authorisation and battle start. They then send a
 * message and look at the client world's entities, or at the packets the server recorded.
 * Authorisation has to come before the battle instance, and a server time is made only once the
 * client has its clock offset.
 */
#include <gmock/gmock.h>

#include <thread>

#include "client/net/server_components.h"
#include "client/net/server_systems.h"
#include "data/battle/battle_records.h"
#include "data/battle/minion_records.h"
#include "data/wire/wire_io.h"
#include "tests/client/support/client_fixture.h"
#include "tests/support/log_capture.h"

namespace Tarvex::Client {
namespace {

using Database::NetworkMessageRaw;
using Database::PlayerGameMessage;
using Database::PlayerGameStatus;
using Engine::Channel;
using Server::ServerConnectionClient;
using testing::ElementsAre;

// The client's offset must come out as this value minus the battle time at which it handled the
// authorisation.
constexpr int64_t kServerStart = 7'000'000;

uint8_t Byte(PlayerGameMessage type) { return static_cast<uint8_t>(type); }

// Holds just the type byte; callers append the payload with further writes, in wire order.
NetworkMessageRaw Message(PlayerGameMessage type) {
    NetworkMessageRaw message;
    message.Write(Byte(type));
    return message;
}

/// A game server of the test's own: it records what arrives and sends what the test says.
struct ScriptedGameServer {
    // Port 0 lets the system pick a free port, which the tests read back with `transport->port()`.
    std::unique_ptr<Engine::Transport> transport = Engine::Transport::Listen(0);
    // Set by the Connect event, so a test must wait for the client to arrive before it calls
    // Send().
    Engine::ConnectionId peer;
    std::vector<std::vector<uint8_t>> received;
    // Stays true once a disconnect has been seen; nothing resets it.
    bool closed = false;

    void Update() {
        transport->Update();
        // Drains the queue, since one update can bring several events, such as a connect and the
        // first packet.
        while (auto event = transport->PopEvent()) {
            if (event->type == Engine::TransportEventType::Connect) peer = event->connection;
            if (event->type == Engine::TransportEventType::Data) received.push_back(event->data);
            if (event->type == Engine::TransportEventType::Disconnect) closed = true;
        }
    }
    void Send(const NetworkMessageRaw& message) {
        // `size` counts the bytes written so far, so the unused rest of `content` stays behind. A
        // failed ASSERT leaves this helper and not the calling test.
        ASSERT_TRUE(transport->Send(peer, Channel::Reliable, {message.content.data(), message.size}));
    }
    /// What arrived but heartbeats.
    std::vector<std::vector<uint8_t>> Messages() const {
        std::vector<std::vector<uint8_t>> messages;
        for (const auto& packet : received) {
            // Heartbeats come at times a test does not control, so leaving them out keeps counts
            // and positions stable. `received.size() - Messages().size()` is then the number of
            // heartbeats.
            if (packet.front() != Byte(PlayerGameMessage::Alive)) messages.push_back(packet);
        }
        return messages;
    }
};

class GameServerConnection : public Testing::ClientWorldFixture {
protected:
    void SetUp() override {
        MakeWorld(9);  // no observer answers there; the game server does not need one
        world->Battle().Simulation(true);
        // The hook looks up `game` at each call; a test silences the server by setting the hook to
        // null.
        servers = [this] { game.Update(); };
    }

    void Request(std::string_view ip, uint16_t port) {
        Server::ServerConnectionRequest request;
        request.ip.Assign(ip);
        request.port = port;
        // The request and the player id 77 sit on one entity; the id returns as the bytes 77, 0,
        // 0, 0 in the first packet.
        world->Create(request, Server::ServerConnectionAuthorization{77});
    }
    // Fetch this again after each frame instead of keeping the pointer, because the entity goes
    // away when the connection ends.
    ServerConnectionClient* Client() {
        auto entities = world->With<ServerConnectionClient>().Entities();
        return entities.empty() ? nullptr : &world->Get<ServerConnectionClient>(entities.front());
    }
    // Disconnected also stands for having no connection entity, so this value alone does not show
    // that one exists.
    PlayerGameStatus Status() { return Client() ? Client()->status : PlayerGameStatus::Disconnected; }
    /// Updates without moving the clock until `done` holds, so that what arrives meanwhile is handled at a known
    /// client time however long the datagram takes.
    bool HandleNow(const std::function<bool()>& done) {
        for (int attempt = 0; attempt < 1000 && !done(); ++attempt) {
            Frame(0);
            // The virtual clock stands still, but the datagram needs real time to cross the
            // loopback. A thousand attempts give it at least about a second before the wait fails.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    /// Sends `message`, then a marker behind it on the same ordered channel, and handles both at the present time.
    void Deliver(const NetworkMessageRaw& message) {
        game.Send(message);
        // Once the marker is there, the message ahead of it has been handled too. A test can
        // therefore assert that something was dropped, and not just that it is late.
        NetworkMessageRaw marker = Message(PlayerGameMessage::PlayerActionFailed);
        marker.Write(uint8_t{0});
        game.Send(marker);
        // Markers of earlier calls are still in the world, so the wait is for more than this count
        // and not for the first one.
        const size_t markers = Incoming(Byte(PlayerGameMessage::PlayerActionFailed)).size();
        ASSERT_TRUE(HandleNow([&] { return Incoming(Byte(PlayerGameMessage::PlayerActionFailed)).size() > markers; }));
    }

    /// Connects, authorises at server time kServerStart, and starts the battle.
    void Play() {
        Request("127.0.0.1", game.transport->port());
        // The client's authorisation has arrived, so `peer` is set and the server can reply.
        ASSERT_TRUE(RunUntil([&] { return !game.Messages().empty(); }));
        NetworkMessageRaw authorized = Message(PlayerGameMessage::Authorization);
        authorized.Write(kServerStart);
        authorized.Write(uint16_t{7});
        game.Send(authorized);
        // A battle instance handled before this status is ignored, and the wait for Playing would
        // then time out.
        ASSERT_TRUE(RunUntil([&] { return Status() == PlayerGameStatus::Authorized; }));
        game.Send(Message(PlayerGameMessage::BattleInstance));
        ASSERT_TRUE(RunUntil([&] { return Status() == PlayerGameStatus::Playing; }));
    }
    /// A server time that is `age` milliseconds old when the client handles it in the next frame.
    /// A server time that is `age` milliseconds old at the client's present.
    int64_t ServerTimeAged(int64_t age) { return Client()->offset + world->Battle().CurrentTime() - age; }

    ScriptedGameServer game;
};

TEST_F(GameServerConnection, AuthorisesWithThePlayerAndTakesTheServerTimeOnce) {
    Request("127.0.0.1", game.transport->port());
    Frame();
    EXPECT_EQ(Status(), PlayerGameStatus::Disconnected);
    ASSERT_TRUE(RunUntil([&] { return !game.Messages().empty(); }));
    // Type byte 3, then the player id 77 as four little-endian bytes.
    EXPECT_THAT(game.received.front(), ElementsAre(3, 77, 0, 0, 0)) << "authorisation first, before any heartbeat";

    game.Send(Message(PlayerGameMessage::BattleInstance));  // too early: ignored
    NetworkMessageRaw authorized = Message(PlayerGameMessage::Authorization);
    authorized.Write(kServerStart);
    authorized.Write(uint16_t{7});
    game.Send(authorized);
    // HandleNow() leaves the clock alone, so this is also the battle time at which the reply is
    // handled.
    const int64_t handled = world->Battle().CurrentTime();
    ASSERT_TRUE(HandleNow([&] { return Status() == PlayerGameStatus::Authorized; }));
    EXPECT_EQ(Client()->offset, kServerStart - handled);
    const auto replies = Incoming(Byte(PlayerGameMessage::Authorization));
    ASSERT_EQ(replies.size(), 1u);
    // The client has already read the type byte and the server time, so the next two bytes are the
    // 7 written behind them.
    EXPECT_EQ(world->Get<NetworkMessageHelper>(replies.front()).data.ReadUShort(), 7) << "the reader goes on after t";
    // The battle instance went out ahead of the authorisation on the same channel, so by now it
    // has been dropped and is not merely on its way.
    EXPECT_TRUE(Incoming(Byte(PlayerGameMessage::BattleInstance)).empty());

    game.Send(authorized);  // a second reply changes nothing
    // Moves the clock, so an offset taken again from the second reply would differ from the first.
    RunFor(100);
    EXPECT_EQ(Client()->offset, kServerStart - handled);
    EXPECT_EQ(Incoming(Byte(PlayerGameMessage::Authorization)).size(), 1u);

    const size_t heartbeats = game.received.size() - game.Messages().size();
    RunFor(1000);
    // Five in 1000 ms means one about every 200 ms; the tolerance covers a heartbeat that falls on
    // either edge of the span.
    EXPECT_NEAR(static_cast<double>(game.received.size() - game.Messages().size() - heartbeats), 5, 1);
}

TEST_F(GameServerConnection, TakesSnapshotsOnlyWhilePlayingAndYoungerThan300Milliseconds) {
    Play();

    // The limit is strict: 299 ms is still taken and 300 ms is not. This works because Deliver()
    // adds no client time to the age.
    for (const auto& [age, taken] : {std::pair{299, 1u}, std::pair{300, 0u}}) {
        Database::BattleSnapshotMessage snapshot;
        snapshot.serverTime = ServerTimeAged(age);
        NetworkMessageRaw message = Message(PlayerGameMessage::BattleSnapshot);
        ASSERT_TRUE(Database::Serialize(message, snapshot));
        // Snapshots are kept in client time: server time minus offset, which here is the present
        // battle time minus `age`.
        const int64_t expected = snapshot.serverTime - Client()->offset;
        Deliver(message);
        const auto snapshots = world->With<Database::BattleSnapshot>().Entities();
        ASSERT_EQ(snapshots.size(), taken) << "age " << age;
        if (taken) EXPECT_EQ(world->Get<Database::BattleSnapshot>(snapshots.front()).time, expected);
        // Clears the snapshot of the 299 round, which would otherwise be counted in the 300 round.
        world->Destroy(world->With<Database::BattleSnapshot>());
    }
}

TEST_F(GameServerConnection, MinionRecordsOfIndexZeroAndBrokenCountsAreDropped) {
    Play();
    Database::MinionSnapshotMessage list;
    // The zero stands in the middle to show that it costs its own record alone and that the 6
    // behind it is still read.
    for (const uint8_t index : {5, 0, 6}) {
        Database::MinionSnapshot record;
        record.repl.index = index;
        list.records.push_back(record);
    }
    list.serverTime = ServerTimeAged(50);
    NetworkMessageRaw message = Message(PlayerGameMessage::MinionSnapshot);
    ASSERT_TRUE(Database::Serialize(message, list));
    Deliver(message);
    std::vector<int64_t> times;
    world->With<Database::MinionSnapshot>().Each(
        [&](Database::MinionSnapshot& snapshot) { times.push_back(snapshot.time); });
    EXPECT_THAT(times, ElementsAre(list.serverTime - Client()->offset, list.serverTime - Client()->offset));

    // The count says more records, or fewer than none, than the nested bytes hold.
    for (const int32_t count : {-1, 3}) {
        NetworkMessageRaw nested;
        NetworkMessageRaw broken = Message(PlayerGameMessage::MinionSnapshot);
        broken.Write(ServerTimeAged(50));
        broken.Write(count);
        // Room for exactly two records. Filling with ones keeps the index nonzero, so the rule for
        // index zero cannot be what drops them.
        nested.WriteBytes(std::vector<uint8_t>(2 * Database::MinionSnapshot::kWireSize, 1));
        broken.WriteMessage(nested);
        Deliver(broken);
        // Still the two records of the valid list: a wrong count discards the whole message, even
        // records that would fit.
        EXPECT_EQ(world->With<Database::MinionSnapshot>().Count(), 2u) << "count " << count;
    }

    Database::EffectSnapshotMessage effects;
    effects.records.resize(2);
    // The first record keeps its default index and is dropped, so one of the two remains.
    effects.records[1].database.index = 9;
    effects.serverTime = ServerTimeAged(50);
    NetworkMessageRaw effectMessage = Message(PlayerGameMessage::EffectSnapshot);
    ASSERT_TRUE(Database::Serialize(effectMessage, effects));
    Deliver(effectMessage);
    EXPECT_EQ(world->With<Database::EffectSnapshot>().Count(), 1u);
}

TEST_F(GameServerConnection, TutorialSnapshotsNeedFocus) {
    Play();
    NetworkMessageRaw message = Message(PlayerGameMessage::TutorialSnapshot);
    message.Write(uint16_t{2});
    message.Write(uint8_t{1});
    platform.SetFocus(false);
    Deliver(message);
    EXPECT_EQ(world->With<Database::TutorialSnapshot>().Count(), 0u);
    platform.SetFocus(true);
    // The count of one below also shows that the message sent without focus was discarded and not
    // held back until focus returned.
    Deliver(message);
    ASSERT_EQ(world->With<Database::TutorialSnapshot>().Count(), 1u);
    EXPECT_EQ(world->GetSingleton<Database::TutorialSnapshot>().instance.index, 2);
}

TEST_F(GameServerConnection, FinishEndsTheConnectionWithItsPayloadAndNoLaterReason) {
    Play();
    NetworkMessageRaw finish = Message(PlayerGameMessage::BattleFinish);
    finish.Write(uint8_t{42});
    game.Send(finish);
    ASSERT_TRUE(RunUntil([&] { return !Incoming(Server::kBattleFinishedReason).empty(); }));
    EXPECT_EQ(world->Get<NetworkMessageHelper>(Incoming(Server::kBattleFinishedReason).front()).data.ReadByte(), 42);
    // The connection entity is already gone here, so the server's own disconnect below finds
    // nothing to report as lost.
    EXPECT_EQ(world->With<ServerConnectionClient>().Count(), 0u);

    game.transport->Disconnect(game.peer);  // the server closes its side as well
    RunFor(500);
    EXPECT_TRUE(Incoming(Server::kConnectionLostReason).empty()) << "the finish is the only reason the flow hears";
}

TEST_F(GameServerConnection, AConnectionClosedByTheFinishStillSendsWhatItHadQueued) {
    Play();
    game.Send(Message(PlayerGameMessage::BattleFinish));
    ASSERT_TRUE(RunUntil([&] { return !Incoming(Server::kBattleFinishedReason).empty(); }));
    ASSERT_EQ(world->With<ServerConnectionClient>().Count(), 0u);
    // The transport still runs without a connection of the battle's, so the close (and any command still
    // unacknowledged before it, as the transport's own tests show) reaches the server.
    EXPECT_TRUE(RunUntil([&] { return game.closed; }));
}

TEST_F(GameServerConnection, AnyOtherMessageReachesTheFlowWhateverTheStatus) {
    Request("127.0.0.1", game.transport->port());
    ASSERT_TRUE(RunUntil([&] { return !game.Messages().empty(); }));
    game.Send(Message(PlayerGameMessage::Disconnect));
    ASSERT_TRUE(RunUntil([&] { return !Incoming(Server::kConnectionLostReason).empty(); }));
    // The flow finds the message under the connection-lost reason, yet the connection itself stays
    // up and is still waiting for its authorisation.
    EXPECT_EQ(Status(), PlayerGameStatus::Connected) << "a data message of type 2 is only a message";
}

TEST_F(GameServerConnection, ObserverMessagesAndUnknownTypesFromTheGameServerAreDropped) {
    Play();
    // A next battle, a result and a profile would each pass for the observer's; 30 and 252 are of no protocol.
    for (const uint8_t type : {uint8_t{59}, uint8_t{64}, uint8_t{65}, uint8_t{72}, uint8_t{30}, uint8_t{252}}) {
        NetworkMessageRaw message;
        message.Write(type);
        message.Write(uint32_t{0});
        // Deliver() returns after the marker has arrived, so an empty result means dropped and not
        // delayed.
        Deliver(message);
        EXPECT_TRUE(Incoming(type).empty()) << int{type};
    }
    NetworkMessageRaw tap = Message(PlayerGameMessage::PlayerTap);
    Deliver(tap);
    EXPECT_EQ(Incoming(Byte(PlayerGameMessage::PlayerTap)).size(), 1u) << "the game server's own still arrive";
}

TEST_F(GameServerConnection, AnInvalidEndpointEndsTheBattleAsALostServer) {
    Testing::LogCapture log;
    // 300 does not fit an address octet, so the endpoint is refused before any connection exists.
    // The request is removed with it, and the flow hears of the loss once.
    Request("300.1.1.1", 4000);
    Frame();
    Frame();
    EXPECT_EQ(Incoming(Server::kConnectionLostReason).size(), 1u);
    EXPECT_EQ(world->With<Server::ServerConnectionRequest>().Count(), 0u);
    EXPECT_TRUE(log.Contains("Wrong network point 300.1.1.1 4000"));
}

TEST_F(GameServerConnection, SilenceWithoutInternetEndsTheConnectionAfterTenSeconds) {
    Play();
    servers = nullptr;  // the server falls silent
    platform.reachable = false;
    RunFor(9900);
    EXPECT_TRUE(Incoming(Server::kConnectionLostReason).empty());
    // Nothing after 9.9 s of silence and a notice within the next 300 ms puts the limit at about
    // ten seconds.
    ASSERT_TRUE(RunUntil([&] { return !Incoming(Server::kConnectionLostReason).empty(); }, 300));
}

TEST_F(GameServerConnection, QueuedActionsFollowTheAuthorisationInOrder) {
    // All three actions are posted before there is a connection, so they have to wait in the world
    // until the authorisation has gone out.
    world->BattlePauseEvent(PlayerGameMessage::Pause);
    world->MoveMinion(0x0102, Vec2(1.5f, -2.f), 3);
    world->SetMinionUnused(4);
    Request("127.0.0.1", game.transport->port());
    ASSERT_TRUE(RunUntil([&] { return game.Messages().size() == 4; }));
    const auto messages = game.Messages();
    EXPECT_EQ(messages[0].front(), 3);
    EXPECT_THAT(messages[1], ElementsAre(21));
    // Little-endian throughout: 0x0102 is 02 01, 1.5f is 0x3FC00000 and so 00 00 C0 3F, -2.f is
    // 0xC0000000 and so 00 00 00 C0, and the last byte is the 3.
    EXPECT_THAT(messages[2], ElementsAre(28, 0x02, 0x01, 0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0xC0, 3));
    EXPECT_THAT(messages[3], ElementsAre(29, 4));
}

TEST_F(GameServerConnection, ASecondRequestWaitsAndDroppingDiscardsWhatWaits) {
    Play();
    Request("127.0.0.1", game.transport->port());
    RunFor(200);
    EXPECT_EQ(world->With<ServerConnectionClient>().Count(), 1u) << "one connection at a time";

    // Ends the live connection and also removes the second request, which would otherwise connect
    // as soon as the first was gone.
    world->DropGameServerConnection();
    world->PlayerReady();
    EXPECT_EQ(world->With<Server::ServerConnectionRequest>().Count(), 0u);
    // PlayerReady() was posted without a connection and still waits. A second drop has to discard
    // it, or it would follow the next authorisation as queued actions do.
    world->DropGameServerConnection();
    EXPECT_EQ(world->With<NetworkMessageRaw>().And<Server::ServerMessageTag>().Count(), 0u);
    RunFor(200);
    EXPECT_TRUE(Incoming(Server::kConnectionLostReason).empty()) << "no notice for a connection ended on purpose";
}

}  // namespace
}  // namespace Tarvex::Client
