/*
 * Puts DatagramRelay between two ends on the loopback interface and checks what each set of
 * network conditions lets through. Plain sockets with numbered datagrams show loss, doubling,
 * order and delay directly; the later tests run the engine's transport through the relay to show
 * that reliable messages survive. Time comes from a virtual clock, so a test advances it, updates
 * the relay and then reads the sockets, and seconds of traffic need no real waiting.
 */
#include "devserver/relay/datagram_relay.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <numeric>
#include <optional>

#include "engine/core/clock.h"
#include "engine/net/transport.h"

namespace Tarvex::Server {
namespace {

using std::chrono::milliseconds;

/// A plain loopback UDP socket that sends numbered datagrams and collects what arrives.
struct Socket {
    Socket() {
        // Non-blocking, so that Take ends when nothing is waiting instead of hanging the test.
        handle = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        // Port 0 lets the system pick a free port; getsockname then tells which one it was.
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        ::bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~Socket() { ::close(handle); }

    void Send(uint16_t to, uint32_t number) const {
        sockaddr_in address{
            .sin_family = AF_INET, .sin_port = htons(to), .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        ::sendto(handle, &number, sizeof number, 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    /// Takes what waits; answers each datagram to its sender when `echo` is set.
    void Take(bool echo = false) {
        uint32_t number = 0;
        sockaddr_in from{};
        socklen_t length = sizeof from;
        // Ends when the queue is empty, as recvfrom then returns -1, or at a datagram that is not
        // four bytes long.
        while (::recvfrom(handle, &number, sizeof number, 0, reinterpret_cast<sockaddr*>(&from), &length) ==
               sizeof number) {
            received.push_back(number);
            // The sender seen here is the relay and not the client, so the answer passes through
            // the relay again on its way back.
            if (echo) ::sendto(handle, &number, sizeof number, 0, reinterpret_cast<sockaddr*>(&from), length);
        }
    }

    int handle = -1;
    uint16_t port = 0;
    std::vector<uint32_t> received;
};

class DatagramRelayTest : public testing::Test {
protected:
    /// Sends `count` datagrams from the client, one a frame, then lets the relay run 2 s more.
    void SendThrough(uint32_t count, milliseconds frame = milliseconds(10)) {
        // The 200 frames after the last datagram, 2 s at 10 ms each, give delayed ones time to
        // arrive.
        for (uint32_t i = 0; i < count + 200; ++i) {
            if (i < count) client.Send(relay.port(), i);
            clock.Advance(frame);
            relay.Update();
            server.Take(true);
            // The first update brings the client's datagrams to the server, this one brings the
            // server's answers back within the same frame.
            relay.Update();
            client.Take();
        }
    }

    Engine::VirtualClock clock;
    Socket server, client;
    // Declared last because its constructor uses the clock and the port the server socket was
    // given.
    DatagramRelay relay{clock, server.port};
};

TEST_F(DatagramRelayTest, CleanConditionsPassEveryDatagramBothWaysInOrder) {
    SendThrough(100);
    std::vector<uint32_t> expected(100);
    std::iota(expected.begin(), expected.end(), 0u);
    EXPECT_EQ(server.received, expected);
    EXPECT_EQ(client.received, expected) << "the server's answers find their way back to the client";
}

TEST_F(DatagramRelayTest, EachConditionDoesWhatItSays) {
    struct Case {
        const char* name;
        // The bounds leave room for chance around the expected count. For "slow" that is 1000 -
        // 100 = 900; for "rough" about 750 are kept, and a tenth of those doubled makes some 825.
        size_t minimum, maximum;  // datagrams that reach the server of 1000
        bool reordered;
    };
    const Case cases[] = {
        {"slow", 860, 940, false},  // 10 % lost
        {"rough", 780, 900, true},  // 25 % lost, 10 % doubled, some overtaken
    };
    for (const Case& each : cases) {
        // Both cases share the sockets and the relay, so the first one's datagrams must not count
        // for the second.
        server.received.clear();
        relay.SetConditions(*NetworkConditions::Named(each.name));
        SendThrough(1000);
        EXPECT_GE(server.received.size(), each.minimum) << each.name;
        EXPECT_LE(server.received.size(), each.maximum) << each.name;
        // is_sorted accepts equal neighbours, so a doubled datagram alone does not count as
        // reordered; a later number has to overtake an earlier one.
        EXPECT_EQ(!std::ranges::is_sorted(server.received), each.reordered) << each.name;
    }
}

TEST(DatagramRelay, TheSameSeedDropsDelaysAndDoublesTheSameDatagrams) {
    // What reaches the server of 500 datagrams sent through a fresh relay under `conditions`.
    const auto arrivals = [](const NetworkConditions& conditions) {
        // Clock, sockets and relay are new in each call, so two runs differ in nothing but the
        // conditions passed in.
        Engine::VirtualClock clock;
        Socket server, client;
        DatagramRelay relay(clock, server.port);
        relay.SetConditions(conditions);
        for (uint32_t i = 0; i < 700; ++i) {
            if (i < 500) client.Send(relay.port(), i);
            clock.Advance(milliseconds(10));
            relay.Update();
            server.Take();
        }
        return server.received;
    };
    NetworkConditions rough = *NetworkConditions::Named("rough");
    const std::vector<uint32_t> first = arrivals(rough);
    EXPECT_EQ(arrivals(rough), first);
    // Only the seed changes, so a different result shows that the drops, delays and doubles are
    // drawn from it.
    rough.seed += 1;
    EXPECT_NE(arrivals(rough), first) << "another seed, other drops";
}

TEST_F(DatagramRelayTest, DelayHoldsADatagramUntilItsTime) {
    relay.SetConditions({.delay = milliseconds(50)});
    // Sent at 0 ms but first picked up by the update at 10 ms, the datagram is due at 60 ms. The
    // loop looks at 10, 20, 30 and 40 ms and must find nothing; the last step goes to 40 + 20 = 60
    // ms.
    client.Send(relay.port(), 7);
    for (int ms = 10; ms <= 40; ms += 10) {
        clock.Advance(milliseconds(10));
        relay.Update();
        server.Take();
        ASSERT_TRUE(server.received.empty()) << "after " << ms << " ms";
    }
    clock.Advance(milliseconds(20));
    relay.Update();
    server.Take();
    EXPECT_THAT(server.received, testing::ElementsAre(7u));
}

TEST_F(DatagramRelayTest, ABlackoutLetsNothingThroughForItsLength) {
    relay.SetConditions(*NetworkConditions::Named("blackout"));
    SendThrough(1000);  // 10 s, datagram i reaching the relay at (i + 1) * 10 ms; dark from 3 s to 8 s
    // Datagram 298 reaches the relay at 2990 ms and passes; 299 at 3000 ms is the first one lost
    // and 798 at 7990 ms the last. That makes 500 lost, and 799 at 8000 ms follows 298 directly.
    ASSERT_EQ(server.received.size(), 500u);
    EXPECT_EQ(server.received[298], 298u);
    EXPECT_EQ(server.received[299], 799u) << "the first datagram after the blackout";
}

TEST_F(DatagramRelayTest, TheTransportDeliversReliableMessagesOnceAndInOrderThroughTheWorstConditions) {
    // Lets the transport measure time by the virtual clock, so that its resends keep step with the
    // simulated frames.
    Engine::Transport::FollowClock(&clock);
    auto listener = Engine::Transport::Listen(0);
    // The fixture's relay leads to the plain server socket, so the transport needs one of its own
    // in front of its listener.
    DatagramRelay transportRelay(clock, listener->port());
    transportRelay.SetConditions(*NetworkConditions::Named("rough"));
    auto sender = Engine::Transport::CreateClient();
    const Engine::ConnectionId connection = sender->Connect(Engine::Endpoint::Loopback(transportRelay.port()));
    std::vector<uint32_t> arrived;
    uint32_t next = 0;
    // The limit of 3000 frames, 48 s of virtual time, ends the test with a failed comparison when
    // messages go missing, instead of looping for ever.
    for (int frame = 0; frame < 3000 && arrived.size() < 300; ++frame) {
        if (sender->IsConnected(connection) && next < 300) {
            std::array<uint8_t, sizeof next> bytes;
            std::memcpy(bytes.data(), &next, sizeof next);
            // Counts on only when the transport took the message; a refused number is tried again
            // in the next frame, so there are no gaps on the sending side.
            if (sender->Send(connection, Engine::Channel::Reliable, bytes)) ++next;
        }
        clock.Advance(milliseconds(16));
        sender->Update();
        transportRelay.Update();
        listener->Update();
        // The second update carries what the listener has just sent, so its replies start back in
        // the same frame.
        transportRelay.Update();
        while (auto event = listener->PopEvent()) {
            if (event->type != Engine::TransportEventType::Data) continue;
            uint32_t number = 0;
            std::memcpy(&number, event->data.data(), sizeof number);
            arrived.push_back(number);
        }
    }
    // The setting belongs to the transport as a whole and outlives this test, while the clock it
    // points to does not.
    Engine::Transport::FollowClock(nullptr);
    std::vector<uint32_t> expected(300);
    std::iota(expected.begin(), expected.end(), 0u);
    // One comparison covers loss, doubling and order, since any of them would change the list.
    EXPECT_EQ(arrived, expected);
}

TEST_F(DatagramRelayTest, AReliableMessageLostInALongBlackoutArrivesSoonAfterIt) {
    // Each loss doubles the transport's wait before the next resend; held to kLongestResend, the message follows
    // the link's return within about that long instead of many seconds later.
    Engine::Transport::FollowClock(&clock);
    auto listener = Engine::Transport::Listen(0);
    DatagramRelay transportRelay(clock, listener->port());
    auto sender = Engine::Transport::CreateClient();
    const Engine::ConnectionId connection = sender->Connect(Engine::Endpoint::Loopback(transportRelay.port()));
    const milliseconds frame(16);
    const auto step = [&] {
        clock.Advance(frame);
        sender->Update();
        transportRelay.Update();
        listener->Update();
        transportRelay.Update();
    };
    // Connects while the relay still passes everything, so the blackout hits only the message and
    // not the handshake. 60 steps of 16 ms allow almost a second for it.
    for (int i = 0; i < 60 && !sender->IsConnected(connection); ++i) step();
    ASSERT_TRUE(sender->IsConnected(connection));
    transportRelay.SetConditions({.blackoutAfter = milliseconds(0), .blackoutLength = milliseconds(7000)});
    // No step lies between SetConditions and this reading, so it marks the start of the blackout,
    // and the times below count from it.
    const auto dark = clock.Elapsed();
    for (int i = 0; i < 60; ++i) step();  // a second into the blackout
    const uint8_t message = 0x15;
    // Sent after 960 ms of darkness with about 6 s still to come, so the first transmission and
    // the early resends are lost.
    ASSERT_TRUE(sender->Send(connection, Engine::Channel::Reliable, {&message, 1}));
    std::optional<Engine::TimeSpan> arrived;
    while (!arrived && clock.Elapsed() - dark < milliseconds(20'000)) {
        step();
        while (auto event = listener->PopEvent()) {
            if (event->type == Engine::TransportEventType::Data) arrived = clock.Elapsed() - dark;
        }
    }
    Engine::Transport::FollowClock(nullptr);
    ASSERT_TRUE(arrived) << "the message never arrived";
    // An arrival before 7000 ms would mean that the blackout leaked.
    EXPECT_GE(*arrived, milliseconds(7000));
    // In the worst case a resend is lost just before the link returns, and the next one follows a
    // full kLongestResend later. The 200 ms on top allow about twelve frames for the way through
    // the relay.
    EXPECT_LE(*arrived, milliseconds(7000) + Engine::Transport::kLongestResend + milliseconds(200));
}

}  // namespace
}  // namespace Tarvex::Server
