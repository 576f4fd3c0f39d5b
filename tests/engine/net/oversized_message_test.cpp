/*
 * Checks that messages above the transport's size limit vanish without disturbing the connection,
 * at two levels. The parameterized test connects a Transport client to a raw ENet host, mixes
 * small and oversized messages and looks at which ones surface as events. The last test hands
 * hand-built datagrams to DropOversizedFragments and compares the rewritten bytes. In the first,
 * both ends run on one thread, so the test has to service them in turn for anything to move.
 */
#include <enet/enet.h>
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/net/endpoint.h"
#include "engine/net/oversized_fragments.h"
#include "engine/net/transport.h"

namespace Tarvex::Engine {
namespace {

using namespace std::chrono_literals;

/// A peer that sends what it likes: a plain protocol host with the protocol's own, much larger packet limit.
class HostileServer {
public:
    // Needs enet_initialize to have succeeded. Port 0 lets the system choose, and ENet writes the
    // chosen port back into the host's address, where port() reads it. The host allows 4 peers and
    // 2 channels, enough for the channels 0 and 1 used by the cases.
    HostileServer() {
        ENetAddress address{};
        address.host = ENET_HOST_ANY;
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = 0;
        host_ = enet_host_create(&address, 4, 2, 0, 0);
    }
    ~HostileServer() {
        if (host_) enet_host_destroy(host_);
    }
    HostileServer(const HostileServer&) = delete;
    HostileServer& operator=(const HostileServer&) = delete;

    bool valid() const { return host_ != nullptr; }
    uint16_t port() const { return host_->address.port; }
    ENetPeer* peer() const { return peer_; }

    // Handles everything pending without waiting, then flushes what Send has queued. peer_ stays
    // null until the connect event has been seen here. A received packet belongs to the receiver,
    // so it is destroyed even though its content is ignored.
    void Service() {
        ENetEvent event{};
        while (enet_host_service(host_, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) peer_ = event.peer;
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
        }
        enet_host_flush(host_);
    }

    // Only queues the message; it leaves with the next Service. Requires a connected peer. ENet
    // copies the bytes, so the local vector may go away.
    void Send(uint8_t channel, size_t size, uint32_t flags, uint8_t fill) {
        const std::vector<uint8_t> bytes(size, fill);
        enet_peer_send(peer_, channel, enet_packet_create(bytes.data(), bytes.size(), flags));
    }

private:
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
};

// The flags apply to the oversized messages alone; the small ones around them are sent reliably in
// every case.
struct Case {
    const char* name;
    uint8_t channel;
    uint32_t flags;
};

class OversizedMessage : public testing::TestWithParam<Case> {};

/// The client's transport takes a message too large for it as nothing: the messages around it arrive, in order, and
/// the connection lives on; the large ones raise no event.
TEST_P(OversizedMessage, IsDroppedAloneAndTheChannelGoesOn) {
    ASSERT_EQ(enet_initialize(), 0);
    HostileServer server;
    ASSERT_TRUE(server.valid());
    auto client = Transport::CreateClient();
    const ConnectionId connection = client->Connect(Endpoint::Loopback(server.port()));
    // Waits for about 2 s at least before giving up. Both ends must have seen the connection,
    // because Send uses the server's peer.
    for (int i = 0; i < 2000 && !(client->IsConnected(connection) && server.peer()); ++i) {
        client->Update();
        server.Service();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(client->IsConnected(connection));
    // Discards the events of connecting, so that the loop below can insist on Data events.
    while (client->PopEvent()) {
    }

    const Case& test = GetParam();
    server.Send(test.channel, 4, ENET_PACKET_FLAG_RELIABLE, 'a');
    // One byte over the limit is the smallest size to be dropped, while the last message, exactly
    // at the limit, must still arrive. The 70,000 bytes also cover a length that does not fit into
    // 16 bits.
    server.Send(test.channel, Transport::kMaxMessageSize + 1, test.flags, 'X');
    server.Send(test.channel, 4, ENET_PACKET_FLAG_RELIABLE, 'b');
    server.Send(test.channel, 70'000, test.flags, 'Y');
    server.Send(test.channel, Transport::kMaxMessageSize, ENET_PACKET_FLAG_RELIABLE, 'c');

    std::vector<uint8_t> firsts;
    for (int i = 0; i < 3000 && firsts.size() < 3; ++i) {
        server.Service();
        client->Update();
        while (auto event = client->PopEvent()) {
            ASSERT_EQ(event->type, TransportEventType::Data);
            EXPECT_EQ(static_cast<uint8_t>(event->channel), test.channel);
            EXPECT_LE(event->data.size(), Transport::kMaxMessageSize);
            // Each message is filled with a single letter, so its first byte identifies it; an 'X'
            // or 'Y' here would mean that an oversized one got through.
            firsts.push_back(event->data.front());
        }
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_THAT(firsts, testing::ElementsAre('a', 'b', 'c'));
    EXPECT_TRUE(client->IsConnected(connection));
    // Nothing is waiting to be resent: every fragment was acknowledged.
    for (int i = 0; i < 200; ++i) {
        server.Service();
        client->Update();
        std::this_thread::sleep_for(1ms);
    }
    // ENet keeps a reliable command in this list until it is acknowledged and would resend it,
    // finally dropping the peer. Discarding fragments without acknowledging them would therefore
    // break the connection later, even if a, b and c arrived.
    EXPECT_TRUE(enet_list_empty(&server.peer()->sentReliableCommands));
    enet_deinitialize();
}

// Covers the ways ENet splits a large packet: reliable fragments for a reliable packet, the same
// for an unreliable packet without the fragment flag, and unreliable fragments when that flag is
// set.
INSTANTIATE_TEST_SUITE_P(Channels, OversizedMessage,
                         testing::Values(Case{"Reliable", 0, ENET_PACKET_FLAG_RELIABLE},
                                         Case{"UnreliableAsReliableFragments", 1, 0},
                                         Case{"UnreliableFragments", 1, ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

/// Builds a datagram: the short header, then the given commands.
std::vector<uint8_t> Datagram(std::initializer_list<std::vector<uint8_t>> commands) {
    // The header is just the two-byte peer ID field: its sent-time flag is clear, so no time
    // follows and the first command starts at offset 2.
    std::vector<uint8_t> bytes{0x00, 0x00};
    for (const auto& command : commands) bytes.insert(bytes.end(), command.begin(), command.end());
    return bytes;
}

// Makes one fragment command with its payload. Here total is the size of the whole message and
// length that of this piece. Multi-byte fields go out in network byte order; those not set here
// stay zero.
std::vector<uint8_t> Fragment(uint8_t number, uint16_t sequence, uint32_t total, uint32_t index, size_t length) {
    ENetProtocolSendFragment fragment{};
    fragment.header.command = static_cast<uint8_t>(number | ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE);
    fragment.header.channelID = 0;
    fragment.header.reliableSequenceNumber = ENET_HOST_TO_NET_16(sequence);
    fragment.dataLength = ENET_HOST_TO_NET_16(static_cast<uint16_t>(length));
    fragment.totalLength = ENET_HOST_TO_NET_32(total);
    fragment.fragmentNumber = ENET_HOST_TO_NET_32(index);
    std::vector<uint8_t> bytes(sizeof fragment);
    std::memcpy(bytes.data(), &fragment, sizeof fragment);
    bytes.resize(bytes.size() + length, 0xEE);
    return bytes;
}

TEST(DropOversizedFragments, RewritesOnlyTheFragmentsOfTooLargeMessagesAndKeepsWhatItCannotRead) {
    const auto small = Fragment(ENET_PROTOCOL_COMMAND_SEND_FRAGMENT, 7, 2000, 0, 1000);
    const auto bigReliable = Fragment(ENET_PROTOCOL_COMMAND_SEND_FRAGMENT, 8, 9000, 0, 1000);
    const auto bigUnreliable = Fragment(ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT, 9, 9000, 3, 500);

    std::vector<uint8_t> datagram = Datagram({small, bigReliable, bigUnreliable});
    // The input has 2 + 1024 + 1024 + 524 = 2574 bytes, with 24 bytes of header per fragment. The
    // small one stays, the reliable one shrinks to a bare 6-byte command and the unreliable one
    // disappears, which leaves 1032.
    const OversizedFragments result = DropOversizedFragments(datagram, 4097);
    // Two fragments belong to oversized messages, but only the one with fragment number 0 is
    // counted, so a message is not counted once per fragment.
    EXPECT_EQ(result.firstFragments, 1u);
    EXPECT_EQ(result.largestTotal, 9000u);
    ASSERT_EQ(result.length, 2 + small.size() + sizeof(ENetProtocolSendReliable));
    EXPECT_TRUE(std::equal(small.begin(), small.end(), datagram.begin() + 2));
    ENetProtocolSendReliable empty{};
    std::memcpy(&empty, datagram.data() + 2 + small.size(), sizeof empty);
    EXPECT_EQ(empty.header.command,
              int{ENET_PROTOCOL_COMMAND_SEND_RELIABLE} | int{ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE});
    // The empty command keeps sequence number 8. It fills the place of the dropped fragment in the
    // reliable order, as a gap there would hold back all later messages of the channel.
    EXPECT_EQ(ENET_NET_TO_HOST_16(empty.header.reliableSequenceNumber), 8);
    EXPECT_EQ(empty.dataLength, 0);

    // A command cut short is left for the protocol to refuse.
    std::vector<uint8_t> cut = Datagram({bigReliable});
    // The command still announces 1000 bytes of payload, but only 990 follow. The length and every
    // byte must come back unchanged.
    cut.resize(cut.size() - 10);
    const std::vector<uint8_t> before = cut;
    EXPECT_EQ(DropOversizedFragments(cut, 4097).length, before.size());
    EXPECT_EQ(cut, before);
}

}  // namespace
}  // namespace Tarvex::Engine
