/*
 * Throws malformed input at the message decoders and checks that each one fails by its flag and
 * keeps its cursor in the buffer. Random content goes through a table that gives every decoder the
 * same signature, and a packet of the greatest accepted size goes through framing and then the
 * profile decoder.
 */
#include <gtest/gtest.h>

#include <random>

#include "data/battle/minion_records.h"
#include "data/wire/observer_messages.h"
#include "data/wire/observer_records.h"

namespace Tarvex::Database {
namespace {

/// Decodes one record type from a message; whatever the bytes, it must stay inside the buffer.
using Decoder = bool (*)(NetworkMessageRaw&);

template <class Record>
bool Decode(NetworkMessageRaw& message) {
    Record record;
    return Deserialize(message, record);
}

// The profile decodes through a member function, so it needs a lambda; having no capture, the
// lambda converts to the plain function pointer.
const std::vector<std::pair<const char*, Decoder>>& Decoders() {
    static const std::vector<std::pair<const char*, Decoder>> decoders{
        {"profile", [](NetworkMessageRaw& m) { return PlayerProfileInstance().Deserialize(m); }},
        {"authorization reply", Decode<AuthorizationReply>},
        {"battle ready", Decode<BattleReady>},
        {"arranged battle", Decode<ObserverBattle>},
        {"result", Decode<BattleRatingResultReward>},
        {"loot", Decode<PlayerUpdateLootEvent>},
        {"payment", Decode<ObserverPlayerPaymentResult>},
        {"battle description", Decode<BattleDescriptionMessage>},
        {"battle snapshot", Decode<BattleSnapshotMessage>},
        {"minion snapshots", Decode<MinionSnapshotMessage>},
        {"effect snapshots", Decode<EffectSnapshotMessage>},
    };
    return decoders;
}

TEST(HostileInput, RandomBytesNeverLeaveTheBuffer) {
    // The fixed seed repeats the same 300 messages on each run, so a failure can be reproduced.
    std::mt19937 random(20261229);
    for (int round = 0; round < 300; ++round) {
        NetworkMessageRaw noise;
        // Mostly large bytes, so that counts and lengths come out large.
        const size_t length = random() % NetworkMessageRaw::Length;
        for (size_t i = 0; i < length; ++i) noise.content[i] = static_cast<uint8_t>(random() % 3 ? 0xFF : random());
        for (const auto& [name, decode] : Decoders()) {
            // Decoding moves the cursor and may set the sticky failed flag, so each decoder gets
            // its own copy of the noise.
            NetworkMessageRaw message = noise;
            const bool decoded = decode(message);
            EXPECT_EQ(decoded, !message.failed) << name;
            EXPECT_LE(message.size, NetworkMessageRaw::Length) << name;
        }
    }
}

TEST(HostileInput, APacketAsLargeAsItGetsIsFramedOrDropped) {
    std::vector<uint8_t> packet(NetworkMessageRaw::Length + 1, 0xFF);
    // One type byte and exactly Length content bytes: the largest packet that framing accepts.
    packet[0] = 72;
    auto received = FrameReceivedPacket(packet);
    ASSERT_TRUE(received);
    EXPECT_FALSE(PlayerProfileInstance().Deserialize(received->message));
}

}  // namespace
}  // namespace Tarvex::Database
