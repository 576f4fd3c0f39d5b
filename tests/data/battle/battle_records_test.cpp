/*
 * Feeds hand-built little-endian bytes to the battle record readers, checks the fields they fill
 * and, in several tests, writes the record back and expects the same bytes. A message keeps its
 * cursor in size, which counts the bytes read or written so far and so gives the length of a
 * record right after Deserialize. Identity of the players arrives in a description and their
 * changing values in snapshots; reading the one must not disturb the other. The remaining tests
 * work mostly on records set up in memory: slot limits, bonuses, ordering, blending and log texts.
 */
#include "data/battle/battle_records.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "data/wire/wire_io.h"
#include "tests/data/wire_bytes.h"

namespace Tarvex::Database {
namespace {

using Testing::WireBytes;
using Testing::Written;

// Hero 0x0102 at level 5 with skills {3, 1} and {4, 2}.
WireBytes HeroBytes() { return WireBytes{{0x02, 0x01, 0x05, 0x03, 0x00, 0x01, 0x04, 0x00, 0x02}}; }

TEST(BattleRecords, ProfileReadsItsFirstTwoBytesSwapped) {
    // Five single bytes come first, then the name behind a two-byte length and two four-byte
    // ratings: 5 + 4 + 8 = 17, and the nine hero bytes make 26. The first two bytes differ, so
    // reading them in the other order fails the test.
    WireBytes bytes{
        {0x01, 0x02, 0x03, 0x01, 0x00, 0x02, 0x00, 'A', 'l', 0x0A, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00}};
    bytes.Append(HeroBytes());
    NetworkMessageRaw message = bytes.Message();
    BattlePlayerProfile profile;
    ASSERT_TRUE(Deserialize(message, profile));
    EXPECT_EQ(message.size, 26);
    EXPECT_EQ(profile.canUseTankAndRange, 1);
    EXPECT_EQ(profile.bot_frequency, 2);
    EXPECT_EQ(profile.freeslot, 3);
    EXPECT_TRUE(profile.is_bot);
    EXPECT_FALSE(profile.bot_disabled);
    EXPECT_EQ(profile.name.view(), "Al");
    EXPECT_EQ(profile.rating.max, 10u);
    EXPECT_EQ(profile.rating.current, 7u);
    EXPECT_EQ(profile.hero.index, 0x0102);
    EXPECT_EQ(profile.hero.level, 5);
    EXPECT_EQ(profile.hero.skill1.index, 3);
    EXPECT_EQ(profile.hero.skill2.level, 2);

    NetworkMessageRaw out;
    Serialize(out, profile);
    EXPECT_EQ(Written(out), bytes.bytes);
}

TEST(BattleRecords, BattleAndSnapshotPlayerHaveFixedForms) {
    // One status byte, a four-byte timer (0x1388 = 5000), two bridge sides and three flags make
    // ten bytes. The players are no part of this form.
    const WireBytes battleBytes{{0x02, 0x88, 0x13, 0x00, 0x00, 0x01, 0x02, 0x01, 0x00, 0x01}};
    NetworkMessageRaw message = battleBytes.Message();
    BattleInstance battle;
    ASSERT_TRUE(Deserialize(message, battle));
    EXPECT_EQ(message.size, 10);
    EXPECT_EQ(battle.status, BattleInstanceStatus::Playing);
    EXPECT_EQ(battle.timer, 5000);
    EXPECT_EQ(battle.bridges.top, BattlePlayerSide::Left);
    EXPECT_EQ(battle.bridges.down, BattlePlayerSide::Right);
    EXPECT_TRUE(battle.isAdditionalTime);
    EXPECT_FALSE(battle.isTutorial);
    EXPECT_TRUE(battle.isSandbox);

    WireBytes playerBytes;
    // Mana and skills take 12 bytes, eight cards 8 × 3 = 24 and eight positions 8 × 8 = 64,
    // together 100. Each slot gets its own values, so a shifted slot shows up: position 3 is (-4 -
    // 3, 0.5 × 3) = (-7, 1.5).
    playerBytes.f32(2.5f).i32(1200).i32(0);
    for (uint8_t card = 0; card < 8; ++card) playerBytes.u8(card + 1).u16(100 + card);
    for (uint8_t slot = 0; slot < 8; ++slot) playerBytes.f32(-4.f - slot).f32(0.5f * slot);
    ASSERT_EQ(playerBytes.bytes.size(), 100u);
    message = playerBytes.Message();
    BattlePlayer player;
    ASSERT_TRUE(Deserialize(message, player));
    EXPECT_EQ(message.size, 100);
    EXPECT_EQ(player.mana, 2.5f);
    EXPECT_EQ(player.skill1, 1200);
    EXPECT_EQ(player.hand.Get(7), (BinaryBattleCard{8, 107}));
    EXPECT_EQ(player.positions.Get(3), (BattleMinionStartPosition{-7.f, 1.5f}));

    NetworkMessageRaw out;
    Serialize(out, battle);
    Serialize(out, player);
    EXPECT_EQ(Written(out), WireBytes(battleBytes).Append(playerBytes).bytes);
}

TEST(BattleRecords, DeckReadsItsCountAndDropsSurplusCards) {
    BattlePlayerDeck deck;
    // Fills all eight places first, so that a place left alone by the reader can be told from one
    // reset to empty.
    for (uint8_t position = 0; position < 8; ++position) deck.Set(position, {9, 999});

    NetworkMessageRaw message = WireBytes{{0x03, 1, 11, 0, 2, 12, 0, 3, 13, 0}}.Message();
    ASSERT_TRUE(Deserialize(message, deck));
    EXPECT_EQ(deck.real_length, 3);
    EXPECT_EQ(deck.Get(2), (BinaryBattleCard{3, 13}));
    EXPECT_EQ(deck.Get(3), (BinaryBattleCard{9, 999})) << "positions past the count keep their cards";
    EXPECT_EQ(deck.ToString(), "11,12,13");

    // Two of the ten cards have no place in the deck but must still be consumed, or the next field
    // would start six bytes early. The 0xEE behind them shows where the cursor ended up.
    WireBytes ten;
    ten.u8(10);
    for (uint8_t card = 0; card < 10; ++card) ten.u8(1).u16(card + 1);
    ten.u8(0xEE);
    message = ten.Message();
    ASSERT_TRUE(Deserialize(message, deck));
    EXPECT_EQ(deck.real_length, 8);
    EXPECT_EQ(deck.Get(7).index, 8);
    EXPECT_EQ(message.ReadByte(), 0xEE) << "all ten cards are read";
    EXPECT_EQ(deck.Get(8), BinaryBattleCard{});
}

// Message 7 for two players: own slot 1, then per player hero, name, side, id and deck.
WireBytes DescriptionBytes(uint8_t count) {
    // The ids count up from 1000 and the card indexes from 40, so a value read back tells which
    // entry it came from.
    WireBytes bytes{{0x01, count}};
    for (uint8_t slot = 0; slot < count; ++slot) {
        bytes.Append(HeroBytes()).str(slot == 0 ? "Ann" : "Bob").u8(slot + 1).u32(1000 + slot);
        bytes.u8(1).u8(2).u16(40 + slot);
    }
    return bytes;
}

TEST(BattleRecords, DescriptionReplacesIdentityAndKeepsSnapshotFields) {
    NetworkMessageRaw message = DescriptionBytes(0).Message();
    BattlePlayers players;
    players.player1.mana = 4;
    ASSERT_TRUE(Deserialize(message, players));
    EXPECT_EQ(message.size, 2);
    EXPECT_EQ(players.player1.mana, 4.f);

    WireBytes bytes = DescriptionBytes(2);
    bytes.Append(WireBytes{{0x01, 0x10, 0x27, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}});
    message = bytes.Message();
    BattleDescriptionMessage description;
    // Hand and skill2 are not in the description, so these values must survive the read while
    // name, side, id and deck are replaced.
    description.instance.players.player2.hand.Set(0, {3, 77});
    description.instance.players.player2.skill2 = 5;
    ASSERT_TRUE(Deserialize(message, description));
    const BattleInstance& battle = description.instance;
    EXPECT_EQ(battle.players.player, 1);
    EXPECT_EQ(battle.players.count, 2);
    EXPECT_EQ(battle.players.player1.profile.name.view(), "Ann");
    EXPECT_EQ(battle.players.player2.side, BattlePlayerSide::Right);
    EXPECT_EQ(battle.players.player2.player, 1001u);
    EXPECT_EQ(battle.players.player2.deck.Get(0), (BinaryBattleCard{2, 41}));
    EXPECT_EQ(battle.players.player2.hand.Get(0), (BinaryBattleCard{3, 77}));
    EXPECT_EQ(battle.players.player2.skill2, 5);
    EXPECT_EQ(battle.status, BattleInstanceStatus::Prepare);
    EXPECT_EQ(battle.timer, 10000);

    NetworkMessageRaw out;
    Serialize(out, description);
    EXPECT_EQ(Written(out), bytes.bytes);
}

TEST(BattleRecords, PlayerSlotsOutsideFourAreEmptyAndIgnored) {
    BattlePlayers players;
    BattlePlayer player;
    player.mana = 3;
    players.Set(3, player);
    players.Set(4, player);
    EXPECT_EQ(players.Get(3).mana, 3.f);
    EXPECT_EQ(players.Get(4), BattlePlayer{});
    EXPECT_EQ(players.Get(255), BattlePlayer{});

    // Ids 1000 to 1003 fill player1 to player4; the entry with id 1004 has no place, yet its bytes
    // must be consumed or whatever follows would be misread.
    NetworkMessageRaw message = DescriptionBytes(5).Message();
    ASSERT_TRUE(Deserialize(message, players));
    EXPECT_EQ(players.player4.player, 1003u);
    EXPECT_EQ(message.size, DescriptionBytes(5).bytes.size()) << "the fifth entry is read and dropped";
}

TEST(BattleRecords, SkillBonusCountsTheBridgesHeld) {
    // Each bridge held by the asked side adds the second settings value, 7: two bridges give 14,
    // one gives 7, none gives 0.
    const BaseBridgesSettings settings{9, 7};
    const BattleInstanceBridges both{BattlePlayerSide::Left, BattlePlayerSide::Left};
    const BattleInstanceBridges split{BattlePlayerSide::Left, BattlePlayerSide::Right};
    EXPECT_EQ(both.GetSkillBonus(BattlePlayerSide::Left, settings), 14);
    EXPECT_EQ(split.GetSkillBonus(BattlePlayerSide::Right, settings), 7);
    EXPECT_EQ(both.GetSkillBonus(BattlePlayerSide::Right, settings), 0);
}

TEST(BattleRecords, SnapshotsSortNewestFirstAndBlendToTheOlder) {
    std::vector<BattleSnapshot> snapshots(3);
    snapshots[0].time = 100;
    snapshots[1].time = 300;
    snapshots[2].time = 200;
    // CompareTo is negative when the left snapshot is the later one, so an ascending sort yields
    // 300, 200, 100.
    std::ranges::sort(snapshots, [](const auto& a, const auto& b) { return a.CompareTo(b) < 0; });
    EXPECT_EQ(snapshots[0].time, 300);
    EXPECT_EQ(snapshots[2].time, 100);

    BattleInstance older;
    older.status = BattleInstanceStatus::Prepare;
    older.timer = 900;
    older.isSandbox = true;
    BattleInstance newer;
    newer.status = BattleInstanceStatus::Playing;
    newer.timer = 100;
    BattleInstance shown;
    shown.battlefield = 3;
    // Nothing is mixed here despite the factor: status and timer come whole from the first
    // argument, so the timer is 900 and not the blended 300. Battlefield is not taken over and
    // keeps the receiver's value.
    shown.Interpolate(older, newer, 0.75f);
    EXPECT_EQ(shown.status, BattleInstanceStatus::Prepare);
    EXPECT_EQ(shown.timer, 900);
    EXPECT_EQ(shown.battlefield, 3);
    EXPECT_FALSE(shown.isSandbox) << "the sandbox flag stays the receiver's";

    BattlePlayer first;
    first.mana = 1;
    first.hand.Set(2, {1, 5});
    BattlePlayer second;
    second.mana = 9;
    BattlePlayer player;
    player.player = 42;
    // Halfway between mana 1 and 9 would be 5; the result 1 shows that the first argument wins
    // here too, while the id stays the receiver's.
    player.Interpolate(first, second, 0.5f);
    EXPECT_EQ(player.mana, 1.f);
    EXPECT_EQ(player.hand, first.hand);
    EXPECT_EQ(player.player, 42u);
}

TEST(BattleRecords, LogTexts) {
    BattlePlayer player;
    player.side = BattlePlayerSide::Left;
    player.mana = 1.5f;
    player.skill2 = 3;
    EXPECT_EQ(player.ToString(), "status Undefined; side Left; Mana 1.5; Skill1 0; Skill2 3");
    BattleMinionStartPositions positions;
    positions.Set(0, {-4, 1.5f});
    EXPECT_TRUE(positions.ToString().starts_with("Position number: 0: X: -4, Y: 1.5Position number: 1: X: 0, Y: 0"));
}

}  // namespace
}  // namespace Tarvex::Database
