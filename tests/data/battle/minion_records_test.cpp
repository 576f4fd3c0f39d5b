/*
 * Checks the minion, effect and tutorial records: their exact byte forms, how snapshot lists guard
 * their count, how two records blend, and the limits of the sandbox deck. The thirty bytes of
 * MinionBytes serve both as a single record and as the payload of a list. A list carries the
 * server time, a record count and the byte length of the records, and the reader must refuse it
 * when the records do not fit that length.
 */
#include "data/battle/minion_records.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/wire/wire_io.h"
#include "tests/data/wire_bytes.h"

namespace Tarvex::Database {
namespace {

using Testing::WireBytes;
using Testing::Written;

// Unit 7 of design record 0x0203: attacking, right side, layer 2, level 4, ... at (1.0, -2.5), rotation -90.
WireBytes MinionBytes() {
    // Multi-byte values are little-endian, so 0xA6, 0xFF is 0xFFA6, which is -90 as a signed
    // 16-bit number. The groups add up to 3 + 4 + 6 + 6 + 5 + 6 = 30 bytes.
    return WireBytes{{0x07, 0x03, 0x02,                      // index, db
                      0x04, 0x02, 0x02, 0x04,                // state, side, layer, level
                      0xE8, 0x03, 0x64, 0x00, 0x05, 0x00,    // appear 1000, chill 100, card 5
                      0xFF, 0xFF, 0x64, 0x00, 0x0C, 0x00,    // health 65535, aspeed 100, adamage 12
                      0x32, 0x00, 0x09, 0x64, 0x00,          // acharge 50, atarget 9, mspeed 100
                      0xAF, 0x83, 0x3D, 0x76, 0xA6, 0xFF}};  // x 33711, y 30269, rotation -90
}

TEST(MinionRecords, MinionSnapshotIsThirtyBytes) {
    NetworkMessageRaw message = MinionBytes().Message();
    MinionSnapshot snapshot;
    ASSERT_TRUE(Deserialize(message, snapshot));
    EXPECT_EQ(message.size, 30);
    EXPECT_EQ(snapshot.repl.index, 7);
    EXPECT_EQ(snapshot.repl.db, 0x0203);
    const MinionData& minion = snapshot.minion;
    EXPECT_EQ(minion.state, MinionState::Attack);
    EXPECT_EQ(minion.side, BattlePlayerSide::Right);
    EXPECT_EQ(minion.layer, MinionLayerType::Hero);
    EXPECT_EQ(minion.level, 4);
    EXPECT_EQ(minion.appearTime, 1000);
    EXPECT_EQ(minion.chillTime, 100);
    EXPECT_EQ(minion.card_index, 5);
    // Health is sent as an unsigned 16-bit number but held as a float; 65535 is the most the wire
    // field can carry.
    EXPECT_EQ(minion.health, 65535.f);
    EXPECT_EQ(minion.aspeed, 100);
    EXPECT_EQ(minion.adamage, 12);
    EXPECT_EQ(minion.acharge, 50);
    EXPECT_EQ(minion.atarget, 9);
    EXPECT_EQ(minion.mspeed, 100);
    // A wire coordinate counts thousandths from 32767: (33711 - 32767) / 1000 = 0.944 and (30269 -
    // 32767) / 1000 = -2.498.
    EXPECT_FLOAT_EQ(minion.mposition.x, 0.944f);
    EXPECT_FLOAT_EQ(minion.mposition.y, -2.498f);
    EXPECT_EQ(minion.mrotation, -90);

    NetworkMessageRaw out;
    Serialize(out, snapshot);
    EXPECT_EQ(Written(out), MinionBytes().bytes);
}

TEST(MinionRecords, CoordinatesSpanTheirRange) {
    struct Case {
        uint16_t wire;
        float value;
    };
    // The zero point 32767 makes the range uneven by one step: 0 is -32.767 and 65535 is 32.768.
    // Each value is also written again and must give the same wire number.
    for (const Case& item : {Case{32767, 0.f}, Case{0, -32.767f}, Case{65535, 32.768f}, Case{33767, 1.f}}) {
        NetworkMessageRaw message = WireBytes{}.u16(item.wire).Message();
        // Starts at 1 so that the first case, whose result is 0, fails if the reader leaves the
        // value alone.
        float value = 1;
        WireReader reader(message);
        reader.Coordinate(value);
        EXPECT_FLOAT_EQ(value, item.value) << item.wire;
        NetworkMessageRaw out;
        WireWriter(out).Coordinate(value);
        ASSERT_EQ(out.size, 2);
        // Moves the cursor back to the start so that the two bytes just written can be read.
        out.size = 0;
        EXPECT_EQ(out.ReadUShort(), item.wire);
    }
}

TEST(MinionRecords, EffectSnapshotIsTwelveBytes) {
    // Index and db take three bytes, state, level, target, source and side one each, and the
    // coordinates two each, together twelve. 0x7FFF is 32767, the wire form of 0.
    const WireBytes bytes{{0x21, 0x1C, 0x00, 0x02, 0x03, 0x04, 0x05, 0x01, 0xFF, 0x7F, 0xFF, 0x7F}};
    NetworkMessageRaw message = bytes.Message();
    EffectSnapshot snapshot;
    ASSERT_TRUE(Deserialize(message, snapshot));
    EXPECT_EQ(message.size, 12);
    EXPECT_EQ(snapshot.database.index, 0x21);
    EXPECT_EQ(snapshot.database.db, 28);
    EXPECT_EQ(snapshot.effect.state, EffectState::Active);
    EXPECT_EQ(snapshot.effect.level, 3);
    EXPECT_EQ(snapshot.effect.target, 4);
    EXPECT_EQ(snapshot.effect.source, 5);
    EXPECT_EQ(snapshot.effect.side, BattlePlayerSide::Left);
    EXPECT_EQ(snapshot.effect.position, Vec2(0.f, 0.f));
}

TEST(MinionRecords, SnapshotListsCheckTheirCount) {
    WireBytes two;
    two.i64(123456).i32(2).u16(60).Append(MinionBytes()).Append(MinionBytes());
    NetworkMessageRaw message = two.Message();
    MinionSnapshotMessage list;
    ASSERT_TRUE(Deserialize(message, list));
    EXPECT_EQ(list.serverTime, 123456);
    ASSERT_EQ(list.records.size(), 2u);
    EXPECT_EQ(list.records[1].minion.card_index, 5);
    EXPECT_EQ(message.size, 8 + 4 + 2 + 60);
    NetworkMessageRaw out;
    Serialize(out, list);
    EXPECT_EQ(Written(out), two.bytes);

    struct Case {
        int32_t count;
        uint16_t nested;
    };
    // Refused are a negative count, three records that need 90 bytes, two that lack one byte, and
    // a huge count. INT32_MAX × 30 wraps to -30 in 32 bits, so a size check in that width would
    // compare the wrong number.
    for (const Case& item : {Case{-1, 60}, Case{3, 60}, Case{2, 59}, Case{INT32_MAX, 4000}}) {
        WireBytes bytes;
        bytes.i64(1).i32(item.count).u16(item.nested).Append(MinionBytes()).Append(MinionBytes());
        message = bytes.Message();
        EXPECT_FALSE(Deserialize(message, list)) << item.count << " records in " << item.nested << " bytes";
    }

    WireBytes effects;
    effects.i64(5).i32(1).u16(12).Append(WireBytes{{1, 2, 0, 0, 0, 0, 0, 0, 0xFF, 0x7F, 0xFF, 0x7F}});
    message = effects.Message();
    EffectSnapshotMessage effectList;
    ASSERT_TRUE(Deserialize(message, effectList));
    EXPECT_EQ(effectList.records.at(0).database.db, 2);
    // Byte 8 is the low byte of the count, right behind the eight bytes of server time.
    effects.bytes[8] = 2;  // two effects claimed in 12 bytes
    message = effects.Message();
    EXPECT_FALSE(Deserialize(message, effectList));
}

TEST(MinionRecords, MinionBlendsChargePositionAndRotation) {
    MinionData first;
    first.acharge = 100;
    first.mposition = {0, 0};
    first.mrotation = 350;
    first.health = 80;
    MinionData second;
    second.acharge = 200;
    second.mposition = {2, -4};
    second.mrotation = 10;
    second.health = 10;

    MinionData shown;
    shown.level = 6;
    // Charge, position and rotation are mixed, health comes from the first record and level stays
    // the receiver's. Rotation is a plain average, (350 + 10) / 2 = 180, not the short way round
    // through 0.
    shown.Interpolate(first, second, 0.5f);
    EXPECT_EQ(shown.acharge, 150);
    EXPECT_EQ(shown.mposition, Vec2(1, -2));
    EXPECT_EQ(shown.mrotation, 180) << "no wrap-around";
    EXPECT_EQ(shown.health, 80.f);
    EXPECT_EQ(shown.level, 6);

    // 100 + 100 × 0.999 = 199.9 is cut to 199, not rounded.
    shown.Interpolate(first, second, 0.999f);
    EXPECT_EQ(shown.acharge, 199);
    shown.Interpolate(second, first, 0.5f);
    EXPECT_EQ(shown.acharge, 150) << "the charge blends downwards too";

    // Zero, a negative factor and NaN all yield the first record. The blend before left position
    // (1, -2) and rotation 180, so the first pass also proves that both are overwritten.
    for (const float still : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN()}) {
        shown.Interpolate(first, second, still);
        EXPECT_EQ(shown.mposition, first.mposition);
        EXPECT_EQ(shown.mrotation, 350);
    }

    EffectData from;
    from.position = {1, 1};
    from.state = EffectState::Delay;
    EffectData to;
    to.position = {3, -1};
    EffectData effect;
    // A quarter of the way gives 1 + 2 × 0.25 = 1.5 and 1 - 2 × 0.25 = 0.5. State is not blended
    // and comes from the first record.
    effect.Interpolate(from, to, 0.25f);
    EXPECT_EQ(effect.position, Vec2(1.5f, 0.5f));
    EXPECT_EQ(effect.state, EffectState::Delay);
}

TEST(MinionRecords, SnapshotsSortNewestFirst) {
    std::vector<MinionSnapshot> snapshots(3);
    snapshots[0].time = 5;
    snapshots[1].time = 9;
    snapshots[2].time = 7;
    std::ranges::sort(snapshots, [](const auto& a, const auto& b) { return a.CompareTo(b) < 0; });
    EXPECT_EQ(snapshots[0].time, 9);
    EXPECT_EQ(snapshots[1].time, 7);
    EXPECT_EQ(snapshots[2].time, 5);
}

TEST(MinionRecords, TutorialSnapshotIsThreeBytes) {
    NetworkMessageRaw message = WireBytes{{0x05, 0x00, 0x02}}.Message();
    TutorialInstance tutorial;
    ASSERT_TRUE(Deserialize(message, tutorial));
    EXPECT_EQ(tutorial.index, 5);
    EXPECT_EQ(tutorial.currentTrigger, 2);
    EXPECT_EQ(message.size, 3);
}

TEST(MinionRecords, SandboxDeckHoldsUpTo255Cards) {
    const std::vector<BinaryBattleCard> three{{1, 10}, {2, 20}, {3, 30}};
    SandboxPlayerDeck deck = SandboxPlayerDeck::PrepareDeck(three);
    EXPECT_EQ(deck.real_length, 3);
    EXPECT_EQ(deck.getAll(), three);
    EXPECT_EQ(deck.Get(3), BinaryBattleCard{});
    EXPECT_EQ(deck.Get(254), BinaryBattleCard{});

    // The length stops at 255, so of 300 cards the last one kept is at position 254, marked here
    // to be recognisable. Position 255 is outside: Set changes nothing there and Get returns an
    // empty card.
    std::vector<BinaryBattleCard> many(300, BinaryBattleCard{1, 1});
    many[254] = {7, 254};
    deck = SandboxPlayerDeck::PrepareDeck(many);
    EXPECT_EQ(deck.real_length, 255);
    EXPECT_EQ(deck.Get(254), (BinaryBattleCard{7, 254}));
    deck.Set(255, {9, 9});
    EXPECT_EQ(deck.Get(255), BinaryBattleCard{});
}

TEST(MinionRecords, LogTexts) {
    MinionSnapshot snapshot;
    snapshot.repl = {3, 40};
    snapshot.minion.card_index = 2;
    snapshot.minion.state = MinionState::Run;
    snapshot.minion.side = BattlePlayerSide::Left;
    EXPECT_EQ(snapshot.ToString(),
              "repl --> Index 3; Db 40  ;  minion --> CardIndex 2; State Run; Side Left; Level 0; Health 0; "
              "Position (0.00, 0.00)");
}

}  // namespace
}  // namespace Tarvex::Database
