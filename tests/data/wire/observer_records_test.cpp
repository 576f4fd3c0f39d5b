/*
 * Pins the wire form of the observer records and messages. Most tests spell a message out by hand,
 * decode it, compare the fields and check that the cursor stops right behind the record, since a
 * field too many or too few would shift whatever follows. Several then serialize the record and
 * compare bytes, which also shows where writing is meant to differ from what was received. Two
 * helpers build the head of a battle and a whole player, so that tests can join them into longer
 * messages.
 */
#include "data/wire/observer_records.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/wire/observer_messages.h"
#include "tests/data/wire_bytes.h"

namespace Tarvex::Database {
namespace {

using testing::ElementsAre;
using Testing::WireBytes;
using Testing::Written;

// Player `id` with a one-card deck, named "P" + the id's last digit.
WireBytes PlayerBytes(uint32_t id) {
    // The id also becomes the count of the single card, so a test can tell from name and deck
    // whose bytes it got: 14 gives "P4" and the card {3, 14}.
    WireBytes bytes;
    bytes.u32(id);
    // The two ratings differ so that a swap shows: the second, 800, is the current one.
    bytes.u8(0).u8(0).u8(0).u8(0).u8(0).str("P" + std::to_string(id % 10)).u32(900).u32(800);  // profile
    bytes.u16(1).u8(2).u16(0).u8(0).u16(0).u8(0);                                              // hero
    bytes.u8(1).u8(3).u16(static_cast<uint16_t>(id));                                          // deck
    // All eight positions are on the wire even though the deck has one card. Each y equals its
    // slot, so slot 7 must give 7.
    for (int slot = 0; slot < 8; ++slot) bytes.f32(-4).f32(static_cast<float>(slot));          // positions
    return bytes;
}

// Fifteen bytes: sandbox flag, rating (DC 05 00 00 is 1500), number of players, battle type, then
// two numbers for the campaign, its tutorial index and the tutorial, two bytes each.
WireBytes BattleHead(uint8_t players) {
    return WireBytes{{0x01, 0xDC, 0x05, 0x00, 0x00, players, 0x02, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00}};
}

TEST(ObserverRecords, BattleWithoutPlayersEndsAfterTheTutorial) {
    WireBytes bytes = BattleHead(0);
    // A byte that does not belong to the battle. With a count of 0 no player is read, so the
    // cursor must stop at 15, in front of it.
    bytes.u8(0xEE);
    NetworkMessageRaw message = bytes.Message();
    ObserverBattle battle;
    ASSERT_TRUE(Deserialize(message, battle));
    EXPECT_EQ(message.size, 15);
    EXPECT_EQ(battle.isSandbox, 1);
    EXPECT_EQ(battle.group.rating, 1500u);
    EXPECT_EQ(battle.group.type, MatchmakingType::BattlePvE1x1);
    EXPECT_EQ(battle.group.need, 0);
    EXPECT_EQ(battle.campaign.ToString(), "BattleCampaign[1][2]");
    EXPECT_EQ(battle.campaign.tutorialIndex, 3);
    EXPECT_EQ(battle.tutorial.ToString(), "BattleTutorial[4]");
    EXPECT_EQ(battle.player1.playerID, 0u);
}

// The count says five but the record has room for four. The fifth player must still be decoded and
// thrown away, or the next read would start in the middle of the message.
TEST(ObserverRecords, BattleKeepsFourPlayersAndReadsPastTheRest) {
    WireBytes bytes = BattleHead(5);
    for (uint32_t id = 11; id <= 15; ++id) bytes.Append(PlayerBytes(id));
    NetworkMessageRaw message = bytes.Message();
    ObserverBattle battle;
    ASSERT_TRUE(Deserialize(message, battle));
    EXPECT_EQ(message.size, bytes.bytes.size());
    // `need` keeps the count as sent, so it can be larger than the number of players held.
    EXPECT_EQ(battle.group.need, 5);
    EXPECT_EQ(battle.player1.playerID, 11u);
    EXPECT_EQ(battle.player4.playerID, 14u);
    EXPECT_EQ(battle.player4.profile.name.view(), "P4");
    EXPECT_EQ(battle.player4.deck.Get(0), (BinaryBattleCard{3, 14}));
    EXPECT_EQ(battle.player2.positions.Get(7).y, 7.f);
    EXPECT_EQ(battle.player2.profile.rating.current, 800u);
    // The text names the first two players even when four are held.
    EXPECT_EQ(battle.ToString(),
              "\r\nPlayer1 : PlayerID: 11. Profile - is_bot: False. name - P1.\r\n Player2 : "
              "PlayerID: 12. Profile - is_bot: False. name - P2.\r\n");
}

// The parts take 8 + 9 + 5 + 7 + 4 bytes. Neighbouring fields mostly carry different values, so
// that a swap shows.
TEST(ObserverRecords, ResultIs33Bytes) {
    const WireBytes bytes{{0xF4, 0x01, 0x00, 0x00, 0x78, 0x00, 0x01, 0x02,        // rating, soft, winner, stars
                           0x02, 0x00, 0x06, 0x03, 0x00, 0x01, 0x04, 0x00, 0x02,  // hero
                           0x01, 0x03, 0x00, 0x02, 0x00,                          // loot box
                           0x01, 0x02, 0x00, 0x00, 0x02, 0xB4, 0x00,              // result
                           0x05, 0x00, 0x0A, 0x00}};                              // cards
    NetworkMessageRaw message = bytes.Message();
    BattleRatingResultReward reward;
    ASSERT_TRUE(Deserialize(message, reward));
    EXPECT_EQ(message.size, 33);
    EXPECT_EQ(reward.rating, 500u);
    EXPECT_EQ(reward.soft, 120);
    EXPECT_TRUE(reward.isWinner);
    EXPECT_EQ(reward.StarsInBattle, 2);
    EXPECT_EQ(reward.hero.index, 2);
    EXPECT_EQ(reward.hero.level, 6);
    EXPECT_EQ(reward.hero.skill2.index, 4);
    EXPECT_EQ(reward.lootbox.slot, 1);
    EXPECT_EQ(reward.lootbox.index, 3);
    EXPECT_EQ(reward.lootbox.battlefield, 2);
    EXPECT_EQ(reward.result.winner, 1);
    EXPECT_EQ(reward.result.left.takestars, 2);
    EXPECT_EQ(reward.result.right.losestars, 2);
    EXPECT_EQ(reward.result.battleLasting, 180);
    EXPECT_EQ(reward.cards.index, 5);
    EXPECT_EQ(reward.cards.count, 10);
    // The maximum rating is not on the wire: it keeps its default after decoding, and the bytes
    // written below have no place for it.
    EXPECT_EQ(reward.maxRating, 0u);

    NetworkMessageRaw out;
    Serialize(out, reward);
    EXPECT_EQ(Written(out), bytes.bytes);
}

// The cards stand between the source id and the source type, so the type's offset depends on their
// number. With none, the record is 4 + 4 + 2 + 1 + 1 = 12 bytes.
TEST(ObserverRecords, LootKeepsCardOrderAndAddsRepeats) {
    NetworkMessageRaw message = WireBytes{}.u32(50).u32(3).u16(7).u8(0).u8(1).Message();
    PlayerUpdateLootEvent loot;
    ASSERT_TRUE(Deserialize(message, loot));
    EXPECT_EQ(message.size, 12);
    EXPECT_EQ(loot.cards.Count(), 0);
    EXPECT_EQ(loot.lootSourceType, LootSourceType::LootBox);
    EXPECT_EQ(loot.lootSourceID, 7);
    EXPECT_EQ(loot.currency.soft(), 50u);

    // Three entries for two cards: 9 with 2, 5 with 1, then 9 with 3. The repeat adds to the first
    // entry, giving 5, and card 9 keeps its place in front.
    const WireBytes repeated = WireBytes{}.u32(0).u32(0).u16(0).u8(3).u16(9).u16(2).u16(5).u16(1).u16(9).u16(3).u8(4);
    message = repeated.Message();
    // The same record is decoded into again, and the currency of 50 from the first message must
    // not survive.
    ASSERT_TRUE(Deserialize(message, loot));
    EXPECT_THAT(loot.cards.Keys(), ElementsAre("9", "5"));
    EXPECT_EQ(loot.cards.At(9), 5);
    EXPECT_EQ(loot.lootSourceType, LootSourceType::Battle);
    EXPECT_EQ(loot.ToString(), "currency[soft:0 hard:0 shard:] >> cards[card:9 count:5,card:5 count:1]");

    // Writing does not restore the received bytes here: the merged cards go out as two entries, 9
    // with 5 and 5 with 1.
    NetworkMessageRaw out;
    Serialize(out, loot);
    EXPECT_EQ(Written(out), (WireBytes{}.u32(0).u32(0).u16(0).u8(2).u16(9).u16(5).u16(5).u16(1).u8(4).bytes));
}

TEST(ObserverRecords, PaymentReadsTheProductIdLast) {
    constexpr int64_t kPurchase = 639'000'000'000'000'000;
    WireBytes payment;
    // The product id is the last of the five strings, although ToString prints it third. Time,
    // quantity and price follow it.
    payment.str("T1").str("O").str("Gems").str("EUR").str("gems.small").i64(kPurchase).u8(1).f32(0.99f);
    WireBytes bytes = WireBytes{}.i32(-5).u8(1).Append(payment);
    NetworkMessageRaw message = bytes.Message();
    ObserverPlayerPaymentResult result;
    ASSERT_TRUE(Deserialize(message, result));
    EXPECT_EQ(message.size, bytes.bytes.size());
    EXPECT_EQ(result.receiptHash, -5);
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.payment.transactionID.view(), "T1");
    EXPECT_EQ(result.payment.orderID.view(), "O");
    EXPECT_EQ(result.payment.title.view(), "Gems");
    EXPECT_EQ(result.payment.ISOCurrencyCode.view(), "EUR");
    EXPECT_EQ(result.payment.productID.view(), "gems.small");
    EXPECT_EQ(result.payment.purchaseTime.ticks, kPurchase);
    EXPECT_EQ(result.payment.quantity, 1);
    EXPECT_EQ(result.payment.price, 0.99f);
    EXPECT_EQ(result.payment.ToString(),
              "transcactionID: T1, orderID: O, productID: gems.small, title: Gems, price: 0.99, ISOCurrencyCode: EUR, "
              "purchaseTime: 639000000000000000, quantity: 1.");
    NetworkMessageRaw out;
    Serialize(out, result);
    EXPECT_EQ(Written(out), bytes.bytes);

    // The price takes the last four bytes and the quantity the one before, so the sixth from the
    // end is the highest byte of the little-endian time. Setting it to FF sets the sign bit.
    bytes.bytes[bytes.bytes.size() - 6] = 0xFF;  // top byte of the purchase time: negative ticks
    message = bytes.Message();
    ASSERT_TRUE(Deserialize(message, result)) << "a time that is no date does not cost the receipt";
    // The bad time becomes 0 and the decoding still succeeds.
    EXPECT_EQ(result.payment.purchaseTime.ticks, 0);
}

// The difference is signed: E2 FF FF FF is -30. The source id behind it is unsigned.
TEST(ObserverRecords, CurrencyChangeAndError) {
    NetworkMessageRaw message = WireBytes{{0xE2, 0xFF, 0xFF, 0xFF, 0x0C, 0x00, 0x00, 0x00, 0x02, 0x08}}.Message();
    ObserverPlayerCurrencyChangeEventInfo change;
    ASSERT_TRUE(Deserialize(message, change));
    EXPECT_EQ(change.difference, -30);
    EXPECT_EQ(change.source_id, 12u);
    EXPECT_EQ(change.currencyType, CurrencyType::Soft);
    EXPECT_EQ(change.changeSourceType, CurrencyChangeSourceType::CardUpgrade);

    message = WireBytes{{0x09, 0x00, 0x00, 0x00, 0x02}}.Message();
    ObserverPlayerErrorMessage error;
    ASSERT_TRUE(Deserialize(message, error));
    EXPECT_EQ(error.index, 9u);
    EXPECT_EQ(error.error, CommandError::NotEnoughSoft);
    // Compose puts the message type in front, here 0x4F, and the record's own bytes follow
    // unchanged.
    EXPECT_EQ(Written(Compose(ObserverPlayerMessage::Error, error)),
              (std::vector<uint8_t>{0x4F, 0x09, 0x00, 0x00, 0x00, 0x02}));
}

TEST(ObserverMessages, BattleReadyAndAuthorizationReply) {
    WireBytes ready;
    // The byte 1 is the number of opponents; each follows as a complete player.
    ready.str("game.localhost").u16(7777).u8(1).Append(PlayerBytes(21));
    NetworkMessageRaw message = ready.Message();
    BattleReady battleReady;
    ASSERT_TRUE(Deserialize(message, battleReady));
    EXPECT_EQ(battleReady.host.view(), "game.localhost");
    EXPECT_EQ(battleReady.port, 7777);
    ASSERT_EQ(battleReady.opponents.size(), 1u);
    EXPECT_EQ(battleReady.opponents[0].playerID, 21u);
    NetworkMessageRaw out;
    Serialize(out, battleReady);
    EXPECT_EQ(Written(out), ready.bytes);

    AuthorizationReply reply;
    reply.serverTime = 99;
    // One deck in the profile lets the decoded copy be told from an empty one.
    reply.profile.sets.Add(PlayerProfileDeck{});
    reply.battleRunning = true;
    reply.host = FixedString64::Clipped("g");
    reply.port = 2;
    NetworkMessageRaw profileOnly;
    // The profile's bytes come from its own Serialize, so this test fixes the order of the fields
    // around the profile and need not change when the profile's layout does.
    ASSERT_TRUE(reply.profile.Serialize(profileOnly));
    // Clears the bytes and the cursor left from the battle above; otherwise the reply would be
    // appended to them.
    out = {};
    ASSERT_TRUE(Serialize(out, reply));
    WireBytes expected = WireBytes{}.i64(99);
    expected.bytes.insert(expected.bytes.end(), profileOnly.content.begin(),
                          profileOnly.content.begin() + profileOnly.size);
    expected.u8(1).str("g").u16(2);
    EXPECT_EQ(Written(out), expected.bytes);

    // Back to the start, so that the written message can be read as a received one.
    out.size = 0;
    AuthorizationReply decoded;
    ASSERT_TRUE(Deserialize(out, decoded));
    EXPECT_EQ(decoded.port, 2);
    EXPECT_EQ(decoded.profile.sets.Count(), 1);
}

}  // namespace
}  // namespace Tarvex::Database
