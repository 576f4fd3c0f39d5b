/*
 * Pins the byte layout of NetworkMessageRaw, its failure rules, and the ways a message enters and
 * leaves the program. Writing and reading share one cursor, `size`, so a test that reads back what
 * it wrote first sets it to 0. An access that does not fit sets `failed`, which outlives a rewind
 * and stops the message from being nested or sent. The last test sends over a real loopback
 * connection, driven from the test's own thread.
 */
#include "data/wire/network_message_raw.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/encoding.h"
#include "engine/net/endpoint.h"
#include "engine/platform/fake_platform.h"
#include "tests/data/wire_bytes.h"
#include "tests/support/log_capture.h"

namespace Tarvex::Database {
namespace {

using testing::ElementsAre;
using Testing::Written;
using Bytes = std::vector<uint8_t>;

// The single byte in front puts the later numbers at odd offsets, so the layout can have no
// padding. 300 is 0x012C and gives 2C 01; 1.0f is 0x3F800000 and gives 00 00 80 3F.
TEST(NetworkMessageRaw, WritesNumbersLittleEndianAtAnyPosition) {
    NetworkMessageRaw message;
    message.Write(uint8_t{0x07});
    message.Write(uint16_t{300});
    message.Write(int32_t{-2});
    message.Write(1.0f);
    message.Write(true);
    message.Write(int16_t{-2});
    message.Write(int64_t{0x0102030405060708});
    message.Write(uint32_t{0xA1B2C3D4});
    EXPECT_THAT(Written(message),
                ElementsAre(0x07, 0x2C, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x3F, 0x01, 0xFE, 0xFF, 0x08,
                            0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 0xD4, 0xC3, 0xB2, 0xA1));
    EXPECT_FALSE(message.failed);
}

TEST(NetworkMessageRaw, ReadsWhatTheBytesSay) {
    NetworkMessageRaw message = Testing::WireBytes{{0x2C, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x3F, 0x02,
                                                    0xFF, 0xFF, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}}
                                    .Message();
    EXPECT_EQ(message.ReadUShort(), 300);
    EXPECT_EQ(message.ReadInt(), -2);
    EXPECT_EQ(message.ReadFloat(), 1.0f);
    EXPECT_TRUE(message.ReadBool());  // any non-zero byte
    EXPECT_EQ(message.ReadShort(), -1);
    EXPECT_EQ(message.ReadLong(), 0x0102030405060708);
    // The reads above take 2 + 4 + 4 + 1 + 2 + 8 = 21 bytes, which is all that was received.
    EXPECT_EQ(message.size, 21);
    // Past the received bytes but inside the content: zeros, and nothing is wrong.
    EXPECT_EQ(message.ReadUInt(), 0u);
    // The count is read from the zeros too, so the string is empty and the read still succeeds.
    EXPECT_EQ(message.ReadString64().length(), 0);
    EXPECT_FALSE(message.failed);
}

TEST(NetworkMessageRaw, StringsCarryTheirByteCount) {
    NetworkMessageRaw message;
    message.Write(FixedString64::Clipped("abc"));
    // Two bytes of count and three of text.
    EXPECT_EQ(message.size, 5);
    message.Write(FixedString64::Clipped(""));
    message.Write(FixedString4096::Clipped("\xC3\xA9"));  // one character, two bytes
    EXPECT_THAT(Written(message), ElementsAre(0x03, 0x00, 'a', 'b', 'c', 0x00, 0x00, 0x02, 0x00, 0xC3, 0xA9));

    // Rewinds the shared cursor; without this the reads would start behind the last string and
    // find zeros.
    message.size = 0;
    EXPECT_EQ(message.ReadString64().view(), "abc");
    EXPECT_EQ(message.ReadString512().view(), "");
    // Written from a FixedString4096 but read as a FixedString64: the capacity is not on the wire,
    // so any string type that is large enough can read it.
    EXPECT_EQ(message.ReadString64().view(), "\xC3\xA9");
    EXPECT_EQ(message.size, 11);
}

// A nested message is a 16-bit byte count followed by that many bytes. Here the count is 3, and
// 0x5A belongs to the outer message.
TEST(NetworkMessageRaw, NestedMessageKeepsOrResetsItsCursor) {
    const Testing::WireBytes bytes{{0x03, 0x00, 0xAA, 0xBB, 0xCC, 0x5A}};
    for (const bool reset : {false, true}) {
        NetworkMessageRaw outer = bytes.Message();
        const NetworkMessageRaw inner = outer.ReadMessage(reset);
        // Without a reset the inner cursor stands behind the copied bytes, as after writing them;
        // with a reset the inner message is ready to be read.
        EXPECT_EQ(inner.size, reset ? 0 : 3);
        // The fourth byte must be zero: copying one byte too many would bring 0x5A into the inner
        // message.
        EXPECT_THAT(Bytes(inner.content.begin(), inner.content.begin() + 4), ElementsAre(0xAA, 0xBB, 0xCC, 0x00));
        // The outer cursor moves past the count and the nested bytes, 2 + 3, whatever `reset`
        // says.
        EXPECT_EQ(outer.size, 5);
        EXPECT_EQ(outer.ReadByte(), 0x5A);
    }
    NetworkMessageRaw inner;
    inner.Write(uint16_t{0x1234});
    NetworkMessageRaw outer;
    outer.WriteMessage(inner);
    EXPECT_THAT(Written(outer), ElementsAre(0x02, 0x00, 0x34, 0x12));
}

TEST(NetworkMessageRaw, AnAccessPastTheEndFailsAndStaysFailed) {
    NetworkMessageRaw full;
    // One byte is left for a two-byte number. The write is refused as a whole: the cursor stays
    // and the last byte is not half written.
    full.size = NetworkMessageRaw::Length - 1;
    full.Write(uint16_t{0xFFFF});
    EXPECT_TRUE(full.failed);
    EXPECT_EQ(full.size, NetworkMessageRaw::Length - 1);
    EXPECT_EQ(full.content.back(), 0);
    full.size = 0;
    full.Write(uint8_t{1});  // sticky: nothing more is written
    EXPECT_EQ(full.content[0], 0);

    NetworkMessageRaw reading;
    // Two bytes are left for a four-byte read. The result is 0, not a number pieced together from
    // the 0x11 that is there.
    reading.size = NetworkMessageRaw::Length - 2;
    reading.content[NetworkMessageRaw::Length - 2] = 0x11;
    EXPECT_EQ(reading.ReadInt(), 0);
    EXPECT_TRUE(reading.failed);
    EXPECT_EQ(reading.ReadByte(), 0);  // even a byte that exists

    struct Case {
        const char* what;
        Testing::WireBytes bytes;
        std::function<void(NetworkMessageRaw&)> read;
    };
    // Each case breaks one limit. A count of 62 would easily fit the content, so it is the
    // string's own limit that fails; 509 is allowed for a ReadString512, so there it is the end of
    // the content.
    const std::vector<Case> cases{
        {"string longer than 61 bytes", Testing::WireBytes{}.u16(62), [](auto& m) { m.ReadString64(); }},
        {"string longer than 509 bytes", Testing::WireBytes{}.u16(510), [](auto& m) { m.ReadString512(); }},
        {"string past the content", Testing::WireBytes{},
         [](auto& m) {
             // The lambda moves the cursor itself because WireBytes fills a message from its
             // start. The bytes FD 01 are 0x01FD, or 509, and two of the last 100 bytes go to the
             // count.
             m.size = NetworkMessageRaw::Length - 100;
             m.content[m.size] = 0xFD;  // 509 bytes announced, 98 left
             m.content[m.size + 1] = 0x01;
             m.ReadString512();
         }},
        {"nested message past the content", Testing::WireBytes{}.u16(4095), [](auto& m) { m.ReadMessage(true); }},
        {"bytes past the content", Testing::WireBytes{},
         [](auto& m) {
             std::vector<uint8_t> sink(4097);
             m.ReadBytes(sink);
         }},
    };
    for (const Case& item : cases) {
        NetworkMessageRaw message = item.bytes.Message();
        item.read(message);
        EXPECT_TRUE(message.failed) << item.what;
    }

    NetworkMessageRaw outer;
    outer.Write(uint8_t{9});
    // `full` was rewound to size 0 above, so its length would fit; it is the failed flag that
    // passes on to the outer message.
    outer.WriteMessage(full);
    EXPECT_TRUE(outer.failed) << "a broken message does not nest";
}

// The first byte of a packet is the message type and does not become content. The rest starts at
// content[0], with the cursor at 0 for the first read.
TEST(NetworkMessageRaw, FramesReceivedPackets) {
    const std::vector<uint8_t> typeOnly{72};
    const auto received = FrameReceivedPacket(typeOnly);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->type, 72);
    EXPECT_EQ(received->message.size, 0);
    // With nothing behind the type, the whole content is zero; a type byte left in it would lower
    // the count.
    EXPECT_EQ(std::count(received->message.content.begin(), received->message.content.end(), 0),
              NetworkMessageRaw::Length);

    const std::vector<uint8_t> packet{66, 0x10, 0x20};
    const auto loot = FrameReceivedPacket(packet);
    ASSERT_TRUE(loot);
    EXPECT_EQ(loot->message.content[0], 0x10);
    EXPECT_EQ(loot->message.content[1], 0x20);
    EXPECT_EQ(loot->message.size, 0);

    Testing::LogCapture log;
    // The type byte does not count against the content: Length + 2 bytes leave one too many, while
    // Length + 1 bytes fill it exactly. An empty packet has no type and is refused as well.
    EXPECT_FALSE(FrameReceivedPacket(std::vector<uint8_t>(NetworkMessageRaw::Length + 2, 1)));
    EXPECT_TRUE(FrameReceivedPacket(std::vector<uint8_t>(NetworkMessageRaw::Length + 1, 1)));
    EXPECT_FALSE(FrameReceivedPacket({}));
    EXPECT_TRUE(log.Contains("dropped"));
}

// Under the Base64 lies the length of the unzipped text as four little-endian bytes, then a gzip
// stream, which begins with 1F 8B. The count must be skipped before decompressing.
TEST(NetworkMessageRaw, ZipsTextBehindItsByteCount) {
    const auto framed = Base64Decode(NetworkMessageRaw::Zip("abc"));
    ASSERT_TRUE(framed);
    ASSERT_GT(framed->size(), 6u);
    EXPECT_THAT(Bytes(framed->begin(), framed->begin() + 6), ElementsAre(0x03, 0x00, 0x00, 0x00, 0x1F, 0x8B));
    const auto text = GzipDecompress(std::span(*framed).subspan(4), 100);
    ASSERT_TRUE(text);
    EXPECT_EQ(std::string(text->begin(), text->end()), "abc");
}

/// The client end of a loopback connection, and the device it runs on.
struct LoopbackConnection {
    std::unique_ptr<Transport> server = Transport::Listen(0);
    std::unique_ptr<Transport> client = Transport::CreateClient();
    ConnectionId toServer;
    FakePlatform device;

    // A connection that does not come up goes unnoticed here, so a test has to assert IsConnected
    // before it relies on `toServer`.
    LoopbackConnection() {
        toServer = client->Connect(Endpoint::Loopback(server->port()));
        WaitFor(TransportEventType::Connect, *client);
    }

    // Both ends run on this thread, so both are updated on each attempt, whichever side is
    // awaited. Events of other types are popped and lost, and those behind the wanted one stay
    // queued. It gives up after 2000 attempts with a sleep of one millisecond each, about two
    // seconds or more.
    std::optional<TransportEvent> WaitFor(TransportEventType type, Transport& side) {
        for (int attempt = 0; attempt < 2000; ++attempt) {
            client->Update();
            server->Update();
            while (auto event = side.PopEvent()) {
                if (event->type == type) return event;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return std::nullopt;
    }
};

TEST(NetworkMessageRaw, SendReportsWhatBecameOfTheMessage) {
    LoopbackConnection connection;
    ASSERT_TRUE(connection.client->IsConnected(connection.toServer));
    NetworkMessageRaw message;
    message.Write(uint8_t{62});
    message.Write(uint8_t{2});
    const auto send = [&](const NetworkMessageRaw& m) {
        return m.Send(connection.device, *connection.client, Channel::Reliable, connection.toServer);
    };

    connection.device.reachable = false;
    EXPECT_EQ(send(message), SendResult::Offline);
    // An offline send must leave nothing in flight, or the window filled below would be full too
    // early.
    EXPECT_EQ(connection.client->ReliableInFlight(connection.toServer), 0);
    connection.device.reachable = true;

    // A copy is broken because the flag is sticky and `message` is still needed for the sends
    // below.
    NetworkMessageRaw broken = message;
    broken.failed = true;
    Testing::LogCapture log;
    EXPECT_EQ(send(broken), SendResult::Invalid);
    EXPECT_TRUE(log.Contains("not sent"));
    EXPECT_EQ(connection.client->ReliableInFlight(connection.toServer), 0);

    // Nothing was in flight before, and no Update runs between these sends, so the window fills
    // exactly and the next send is refused.
    for (int i = 0; i < Transport::kReliableWindow; ++i) ASSERT_EQ(send(message), SendResult::Sent) << i;
    EXPECT_EQ(send(message), SendResult::Refused) << "a full window refuses, and the caller keeps the message";

    const auto arrived = connection.WaitFor(TransportEventType::Data, *connection.server);
    ASSERT_TRUE(arrived);
    EXPECT_EQ(arrived->channel, Channel::Reliable);
    EXPECT_EQ(arrived->data, (Bytes{62, 2})) << "exactly content[0 .. size)";
}

}  // namespace
}  // namespace Tarvex::Database
