/*
 * Drives two real transports over loopback UDP-style traffic, a listening one and a client, and
 * checks what each end sees. Progress happens when a test calls Update on both ends and then pops
 * events, so every wait is a polling loop with a bound. The fixture's tests run in real time and
 * start from a finished connection, while the time-out tests put the transports on a virtual clock
 * and step it by hand. The last two tests cover address parsing and local host names and open no
 * transport.
 */
#include <gmock/gmock.h>

#include "engine/net/endpoint.h"
#include "engine/net/transport.h"

namespace Tarvex::Engine {
namespace {

using namespace std::chrono_literals;

// The view is built from a string literal, so it ends at the first zero byte; a message containing
// zero can't be written this way.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

/// The transports follow a clock while this lives.
struct Following {
    // Only the clock's address is handed over, so declare the clock before this object. Locals are
    // destroyed in reverse, which lets go of the clock before it dies.
    explicit Following(const Clock& clock) { Transport::FollowClock(&clock); }
    ~Following() { Transport::FollowClock(nullptr); }
};

/// A client connected to a listening transport over loopback.
class LoopbackPair : public testing::Test {
protected:
    // The client learns its id from Connect at once, but the server's id for the same link arrives
    // with an event. Both Connect events are taken here, so a test's first Next sees traffic of
    // its own.
    void SetUp() override {
        ASSERT_TRUE(server);
        ASSERT_TRUE(client);
        toServer = client->Connect(Endpoint::Loopback(server->port()));
        ASSERT_TRUE(toServer);
        const auto accepted = Next(*server, TransportEventType::Connect);
        ASSERT_TRUE(accepted);
        toClient = accepted->connection;
        ASSERT_TRUE(Next(*client, TransportEventType::Connect));
    }

    void UpdateBoth() {
        client->Update();
        server->Update();
    }

    /// Updates both ends until `side` has an event, which must be of `type`.
    std::optional<TransportEvent> Next(Transport& side, TransportEventType type) {
        // Gives up after 2000 rounds, at least two seconds of sleeping. An event of the wrong type
        // fails the test but is still returned; nullopt means that nothing came at all.
        for (int attempt = 0; attempt < 2000; ++attempt) {
            UpdateBoth();
            if (auto event = side.PopEvent()) {
                EXPECT_EQ(event->type, type);
                return event;
            }
            std::this_thread::sleep_for(1ms);
        }
        ADD_FAILURE() << "no event came";
        return std::nullopt;
    }

    // Port 0 leaves the choice to the system, so parallel runs don't collide, and the tests read
    // the real number back with port().
    std::unique_ptr<Transport> server = Transport::Listen(0);
    std::unique_ptr<Transport> client = Transport::CreateClient();
    ConnectionId toServer, toClient;
};

TEST_F(LoopbackPair, CarriesMessagesOnBothChannelsAndEndsPolitely) {
    EXPECT_TRUE(client->IsConnected(toServer));
    EXPECT_TRUE(server->PeerEndpoint(toClient)->IsLoopback());

    const std::vector<uint8_t> largest(Transport::kMaxMessageSize, 0xA5);
    // The escape ends before the h, which is no hex digit, so this is six bytes: 0x35 and then the
    // word.
    EXPECT_TRUE(client->Send(toServer, Channel::Reliable, Bytes("\x35hello")));
    EXPECT_TRUE(client->Send(toServer, Channel::Unreliable, largest));
    EXPECT_TRUE(server->Send(toClient, Channel::Reliable, Bytes("\x33")));

    const auto first = Next(*server, TransportEventType::Data);
    EXPECT_EQ(first->channel, Channel::Reliable);
    EXPECT_EQ(first->data, Bytes("\x35hello"));
    const auto second = Next(*server, TransportEventType::Data);
    EXPECT_EQ(second->channel, Channel::Unreliable);
    EXPECT_EQ(second->data, largest) << "a message larger than a datagram arrives whole";
    EXPECT_EQ(Next(*client, TransportEventType::Data)->data, Bytes("\x33"));

    client->Disconnect(toServer);
    // The close counts on this side at once, before any Update has run, and from then on sends are
    // refused.
    EXPECT_FALSE(client->IsConnected(toServer));
    EXPECT_FALSE(client->Send(toServer, Channel::Reliable, Bytes("late")));
    EXPECT_EQ(Next(*server, TransportEventType::Disconnect)->connection, toClient);
    for (int i = 0; i < 20; ++i) UpdateBoth();
    EXPECT_FALSE(client->PopEvent()) << "the side that closed hears nothing more";
}

TEST_F(LoopbackPair, APoliteCloseStillDeliversWhatWasQueuedBeforeIt) {
    // A command sent as the connection ends (a pause as the battle finishes) is not dropped with the connection.
    EXPECT_TRUE(client->Send(toServer, Channel::Reliable, Bytes("\x15")));
    EXPECT_TRUE(client->Send(toServer, Channel::Reliable, Bytes("\x16")));
    // No Update runs between the two sends and the close, so the server must get both messages, in
    // order, ahead of the Disconnect.
    client->Disconnect(toServer);
    EXPECT_FALSE(client->IsConnected(toServer));
    EXPECT_EQ(Next(*server, TransportEventType::Data)->data, Bytes("\x15"));
    EXPECT_EQ(Next(*server, TransportEventType::Data)->data, Bytes("\x16"));
    EXPECT_EQ(Next(*server, TransportEventType::Disconnect)->connection, toClient);
    for (int i = 0; i < 20; ++i) UpdateBoth();
    EXPECT_FALSE(client->PopEvent()) << "the side that closed hears nothing more";
}

TEST_F(LoopbackPair, RefusesMessagesItCannotCarry) {
    // One byte past the limit; a message of exactly kMaxMessageSize is accepted in the channel
    // test above.
    const std::vector<uint8_t> tooLarge(Transport::kMaxMessageSize + 1, 1);
    EXPECT_FALSE(client->Send(toServer, Channel::Reliable, tooLarge));
    EXPECT_FALSE(client->Send(toServer, Channel::Unreliable, tooLarge));
    EXPECT_FALSE(client->Send(toServer, Channel::Reliable, {}));
    EXPECT_FALSE(client->Send(ConnectionId{999}, Channel::Reliable, Bytes("x")));
    // A refused message must not take up a place in the reliable window.
    EXPECT_EQ(client->ReliableInFlight(toServer), 0);
}

TEST_F(LoopbackPair, TheSendTapSeesWhatAClientQueuedAndNothingElse) {
    std::vector<std::pair<uint16_t, std::vector<uint8_t>>> seen;
    // The tap is set for the whole class, not for one transport, and it holds a reference to seen,
    // so it has to be cleared before this test returns. The message is a view, hence the copy.
    Transport::SetSendTap([&](const Endpoint& peer, Channel, std::span<const uint8_t> message) {
        seen.emplace_back(peer.port, std::vector<uint8_t>(message.begin(), message.end()));
    });
    EXPECT_TRUE(client->Send(toServer, Channel::Reliable, Bytes("\x36")));
    EXPECT_TRUE(server->Send(toClient, Channel::Reliable, Bytes("\x3B")));  // a server's answer is not the game's
    EXPECT_FALSE(client->Send(toServer, Channel::Reliable, {}));            // refused: never queued
    Transport::SetSendTap({});
    EXPECT_TRUE(client->Send(toServer, Channel::Reliable, Bytes("\x37")));
    // Of four sends one is seen: 0x3B came from the server, the empty one was refused, and 0x37
    // followed the removal of the tap.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, server->port());
    EXPECT_EQ(seen[0].second, Bytes("\x36"));
}

TEST_F(LoopbackPair, AFullReliableWindowRefusesUntilAcknowledgedAndLosesNothing) {
    // Nothing calls Update inside this loop, so no acknowledgement can free a place and the window
    // fills exactly.
    for (int i = 0; i < Transport::kReliableWindow; ++i) {
        ASSERT_TRUE(client->Send(toServer, Channel::Reliable, std::vector<uint8_t>{static_cast<uint8_t>(i)})) << i;
    }
    EXPECT_FALSE(client->Send(toServer, Channel::Reliable, std::vector<uint8_t>{0xFF}));
    EXPECT_TRUE(client->Send(toServer, Channel::Unreliable, std::vector<uint8_t>{0xEE}))
        << "the window holds reliable messages only";
    EXPECT_EQ(client->ReliableInFlight(toServer), Transport::kReliableWindow);

    std::vector<uint8_t> received;
    // Runs until every reliable message is acknowledged, taking events from the server as they
    // come so that order and completeness can be checked.
    for (int attempt = 0; attempt < 2000 && client->ReliableInFlight(toServer) > 0; ++attempt) {
        UpdateBoth();
        while (auto event = server->PopEvent()) {
            if (event->channel == Channel::Reliable) received.push_back(event->data.at(0));
        }
        std::this_thread::sleep_for(1ms);
    }
    while (auto event = server->PopEvent()) {
        if (event->channel == Channel::Reliable) received.push_back(event->data.at(0));
    }
    std::vector<uint8_t> expected(Transport::kReliableWindow);
    // Both the sent index and this sequence wrap at 256 when stored in a byte, so they agree even
    // if the window is larger than that.
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(received, expected);
    EXPECT_TRUE(client->Send(toServer, Channel::Reliable, std::vector<uint8_t>{0xFF}));
}

TEST(Transport, FollowsAVirtualClockToTheSilenceTimeOut) {
    VirtualClock clock;
    const Following following(clock);
    auto server = Transport::Listen(0);
    auto client = Transport::CreateClient();
    const ConnectionId connection = client->Connect(Endpoint::Loopback(server->port()));

    // One step is 100 ms on the virtual clock but about 1 ms of real sleep, which loopback packets
    // need to arrive. The 150 quiet steps below thus cover 15 virtual seconds. With serverAnswers
    // false the server keeps its port but processes nothing.
    const auto step = [&](bool serverAnswers) {
        clock.Advance(100ms);
        client->Update();
        if (serverAnswers) server->Update();
        std::this_thread::sleep_for(1ms);
    };
    for (int i = 0; i < 50 && !client->IsConnected(connection); ++i) step(true);
    ASSERT_TRUE(client->IsConnected(connection));
    // Empties the queue of the Connect event, so that the later checks for no event and for the
    // Disconnect look at the silence alone.
    while (client->PopEvent()) {
    }

    // A quiet peer that still answers is kept however long nothing is said.
    for (int i = 0; i < 150; ++i) step(true);
    EXPECT_TRUE(client->IsConnected(connection));

    // The server stops answering: a long silence is still a connection, one longer than the time-out is not.
    const int64_t silenceStart = clock.Milliseconds();
    while (clock.Milliseconds() < silenceStart + Transport::kSilenceTimeout.count() - 500) step(false);
    // The margins, 500 ms before the time-out and 1000 ms after, absorb the 100 ms step and the
    // gap between silenceStart and the moment the client last heard the server.
    EXPECT_TRUE(client->IsConnected(connection));
    EXPECT_FALSE(client->PopEvent());
    while (clock.Milliseconds() < silenceStart + Transport::kSilenceTimeout.count() + 1000) step(false);
    EXPECT_FALSE(client->IsConnected(connection));
    const auto event = client->PopEvent();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->type, TransportEventType::Disconnect);
    EXPECT_EQ(event->connection, connection);
}

TEST(Transport, GivesUpOnAPeerThatNeverAnswers) {
    VirtualClock clock;
    const Following following(clock);
    // Listening and closing again yields a port number on which nothing is expected to answer.
    auto nobody = Transport::Listen(0);
    const uint16_t port = nobody->port();
    nobody.reset();  // the port is closed now
    auto client = Transport::CreateClient();
    const ConnectionId connection = client->Connect(Endpoint::Loopback(port));
    std::optional<TransportEvent> event;
    while (!event && clock.Milliseconds() < Transport::kSilenceTimeout.count() + 1000) {
        // Compares the clock itself with the time-out, so it counts on a new VirtualClock reading
        // zero. Being checked before the advance, it allows the event to come less than 300 ms
        // late. No sleep is needed, as no packet is awaited.
        EXPECT_LT(clock.Milliseconds(), Transport::kSilenceTimeout.count() + 200);
        clock.Advance(100ms);
        client->Update();
        event = client->PopEvent();
    }
    ASSERT_TRUE(event);
    EXPECT_EQ(event->type, TransportEventType::Disconnect);
    EXPECT_EQ(event->connection, connection);
    // Guards the other side: the attempt must not end early, for instance because the system
    // reports the port as closed.
    EXPECT_GE(clock.Milliseconds(), Transport::kSilenceTimeout.count());
}

TEST(Transport, AClientTurnsAwayCallers) {
    auto client = Transport::CreateClient();
    client->Connect(Endpoint::Loopback(1));  // a client has a port once it has sent something
    client->Update();
    ASSERT_NE(client->port(), 0);
    auto caller = Transport::CreateClient();
    const ConnectionId connection = caller->Connect(Endpoint::Loopback(client->port()));
    std::optional<TransportEvent> ended;
    for (int attempt = 0; attempt < 2000 && !ended; ++attempt) {
        client->Update();
        caller->Update();
        while (auto event = caller->PopEvent()) {
            if (event->type == TransportEventType::Disconnect) ended = event;
        }
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->connection, connection);
    // The client's own attempt towards port 1 may have left events here, so only a Connect is
    // ruled out.
    while (auto event = client->PopEvent()) {
        EXPECT_NE(event->type, TransportEventType::Connect) << "the client never hears of the caller";
    }
}

TEST(Endpoint, ParsesDottedAddressesOnly) {
    struct Case {
        std::string_view text;
        uint16_t port;
        bool valid;
    };
    // Each refused text breaks one rule: port zero, an octet above 255, too few parts, another
    // notation, a stray space, or a name, which Parse does not look up.
    const Case cases[] = {
        {"127.0.0.1", 4000, true},  {"10.1.2.3", 1, true},     {"127.0.0.1", 0, false}, {"", 4000, false},
        {"256.0.0.1", 4000, false}, {"1.2.3", 4000, false},    {"::1", 4000, false},    {" 1.2.3.4", 4000, false},
        {"1.2.3.4 ", 4000, false},  {"observer", 4000, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Endpoint::Parse(c.text, c.port).has_value(), c.valid) << c.text;
    EXPECT_EQ(Endpoint::Parse("10.1.2.3", 80)->ToString(), "10.1.2.3:80");
    EXPECT_TRUE(Endpoint::Parse("127.4.0.1", 80)->IsLoopback());
    EXPECT_FALSE(Endpoint::Parse("10.1.2.3", 80)->IsLoopback());
}

TEST(Endpoint, LocalNamesResolveToLoopbackWithoutTheSystem) {
    for (const std::string_view name : {"localhost", "observer.dev.localhost", "Files.LOCALHOST", "game.localhost."}) {
        EXPECT_EQ(ResolveHostName(name), "127.0.0.1") << name;
    }
    // The right letters are not enough: localhost must be the whole last label, whatever its case
    // and with or without a final dot.
    EXPECT_FALSE(IsLocalHostName("notlocalhost"));
    EXPECT_FALSE(IsLocalHostName("localhost.example"));
    EXPECT_EQ(ResolveHostName("127.0.0.2"), "127.0.0.2");
    EXPECT_FALSE(ResolveHostName(""));
}

}  // namespace
}  // namespace Tarvex::Engine
