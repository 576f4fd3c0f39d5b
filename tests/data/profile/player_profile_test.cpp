/*
 * Builds the byte stream of a player profile by hand, reads it into a profile object and checks
 * the fields, the refusals and the bytes written back. ProfileBytes holds the stream in sections,
 * so a test swaps one section or patches one byte, joins them with All and feeds the message to
 * Deserialize. One test fills the lists and demands that Serialize returns the same bytes, which
 * ties reader and writer to one layout. Other tests cover what survives a read, which trees are
 * refused and which limits make writing fail.
 */
#include "data/profile/player_profile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/data/wire_bytes.h"

namespace Tarvex::Database {
namespace {

using testing::ElementsAre;
using Testing::WireBytes;
using Testing::Written;

// Raw ticks, to which the tests add a small offset for each timestamp (-1, +1, +2, +3). The times
// in the stream then all differ, so times swapped by the reader come out as a wrong value.
constexpr int64_t kNoon = VirtualClock::kDefaultStart.ticks;

/// The profile's wire form up to the decks, with every list empty but the ones a test fills in.
struct ProfileBytes {
    WireBytes head;  // id to battle statistic
    WireBytes campaigns = WireBytes{}.u16(0);
    WireBytes cards = WireBytes{}.u16(0);
    // The box count, then two single bytes that close the section, the first of which index()
    // returns.
    WireBytes loots = WireBytes{}.u8(0).u8(0).u8(0);
    // One deck of hero 1 with no cards and no positions. This list cannot start empty, because
    // Deserialize refuses a profile without decks.
    WireBytes decks = WireBytes{}.u16(1).u16(1).u8(0).u8(0);
    WireBytes heroes = WireBytes{}.u16(0);
    WireBytes viewed = WireBytes{}.u16(0);

    ProfileBytes() {
        // Fixes the offsets that tests patch: id in bytes 0 to 3, the name's two-byte length and
        // three letters in 4 to 8, payer in 9, sort in 10, deck in 11, next box in 12. A longer
        // name, or a field put before these, would move the bytes that those tests overwrite.
        head.u32(77).str("Ann").u8(1);                   // id, name, payer
        head.u8(2).u8(0).u8(3);                          // sort, deck, next box
        head.u8(1).u8(2).u8(3).i32(10).i32(20).i32(30);  // advertising
        head.u32(5).u32(400).u32(450).u8(0).u16(0);      // rating, no rewards
        head.u32(100).u32(7);                            // soft, hard
        head.u16(3).i32(0x15).u8(0);                     // tutorial, no steps
        head.u8(4).u32(99);                              // level, experience
        head.i64(kNoon).u8(0).u16(1).u16(2);             // daily quests: none active, a hero quest
        head.u8(0);                                      // actions
        head.str("1.0.0");                               // client version
        head.i64(kNoon - 1).i64(kNoon + 1).u8(0);        // daily deals
        head.u8(0).u8(1).i32(25).u16(2);                 // battle pass
        head.i64(kNoon + 2);                             // booster end
        head.u8(1);                                      // language
        head.i64(3).i64(5);                              // analytics masks
        head.u32(10).u32(6).u8(1).u8(1).u8(0);           // battle statistic
    }

    // Joins the sections in wire order, so a new section belongs at its place in this chain. The
    // chain starts from a copy of head, which leaves the fields as they were and lets a test call
    // All again for the expected bytes.
    WireBytes All() const {
        return WireBytes(head).Append(campaigns).Append(cards).Append(loots).Append(decks).Append(heroes).Append(
            viewed);
    }
};

TEST(PlayerProfile, AProfileWithEmptyListsIs150BytesAndTheTexts) {
    ProfileBytes bytes;
    bytes.decks = WireBytes{}.u16(0);
    // 150 counts the fixed fields, the two-byte lengths of both texts and the counts of the empty
    // lists; 3 and 5 are the letters of "Ann" and "1.0.0". Without those letters head takes 137
    // bytes and the six other sections 13.
    EXPECT_EQ(bytes.All().bytes.size(), 150u + 3 + 5);

    NetworkMessageRaw message = bytes.All().Message();
    PlayerProfileInstance profile;
    EXPECT_FALSE(profile.Deserialize(message)) << "a profile without decks is refused";
}

TEST(PlayerProfile, ReadsEveryRecordInWireOrder) {
    ProfileBytes bytes;
    // Written afresh rather than patched, because the lists inside head now hold entries and shift
    // what follows them.
    bytes.head = WireBytes{};
    // The deck byte is 1, the last valid index for the two decks below; with a single deck it
    // would be reset to 0.
    bytes.head.u32(77).str("Ann").u8(1).u8(2).u8(1).u8(3);
    bytes.head.u8(1).u8(2).u8(3).i32(10).i32(20).i32(30);
    // The two reward lists count differently: the first has a one-byte count, the second a
    // two-byte one. Here 2 maps to 5 in the first and 4 to 12 in the second.
    bytes.head.u32(5).u32(400).u32(450).u8(1).u16(2).u16(0x0005).u16(1).u16(4).u16(12);
    bytes.head.u32(100).u32(7);
    bytes.head.u16(3).i32(0x15).u8(1).u16(2).u16(6);
    bytes.head.u8(4).u32(99);
    // Each quest is its progress followed by its index. The count 2 stands before the active ones,
    // (1, 11) and (0, 12); the hero quest (2, 13) follows without a count.
    bytes.head.i64(kNoon).u8(2).u16(1).u16(11).u16(0).u16(12).u16(2).u16(13);
    bytes.head.u8(1).u16(9).u16(2);
    bytes.head.str("1.0.0");
    bytes.head.i64(kNoon - 1).i64(kNoon + 1).u8(1).u8(1).u32(50).u32(0).u8(2).u16(3).u32(1);
    bytes.head.u8(1).u16(3).u8(1).u8(0).u8(1).i32(25).u16(2);
    bytes.head.i64(kNoon + 2).u8(1).i64(3).i64(5).u32(10).u32(6).u8(1).u8(1).u8(0);
    bytes.campaigns = WireBytes{}.u16(1).u16(1).u8(2).u8(3).u8(1).u16(2).u16(101).u16(102);
    bytes.cards = WireBytes{}.u16(2).u16(30).u8(3).u16(4).u8(1).u16(5).u8(1).u16(0).u8(0);
    // A box takes 20 bytes. The second one is all zeros and runs on into the next statement, up to
    // the last two bytes, which belong to the section itself. Its zero timer is the lowest the
    // reader accepts.
    bytes.loots = WireBytes{}.u8(2).u16(4).u16(1).i64(kNoon + 3).u8(1).u8(0).u32(600).u16(0).u16(0).u16(0).i64(0);
    bytes.loots.u8(0).u8(0).u32(0).u16(0).u8(1).u8(0);
    bytes.decks = WireBytes{}.u16(2);
    bytes.decks.u16(1).u8(2).u16(30).u16(5).u8(1).f32(-4.f).f32(1.5f);
    bytes.decks.u16(2).u8(0).u8(0);
    bytes.heroes = WireBytes{}.u16(1).u16(2).u8(3);
    bytes.viewed = WireBytes{}.u16(3).u16(1).u16(2).u16(7);

    NetworkMessageRaw message = bytes.All().Message();
    PlayerProfileInstance profile;
    ASSERT_TRUE(profile.Deserialize(message));
    // After Deserialize, size is the read position, so this shows that the reader consumed the
    // whole message and nothing beyond it.
    EXPECT_EQ(message.size, bytes.All().bytes.size());

    EXPECT_EQ(profile.id(), 77u);
    EXPECT_EQ(profile.name(), "Ann");
    EXPECT_TRUE(profile.payer());
    EXPECT_EQ(profile.config.ToString(), "Deck[1], Sort[2], NextBox[3]");
    EXPECT_TRUE(profile.advertising.free_offer());
    EXPECT_EQ(profile.advertising.loot_count(), 2);
    EXPECT_EQ(profile.advertising.soft_count(), 3);
    EXPECT_EQ(profile.advertising.AdShopBoxSecondsLeft, 10);
    EXPECT_EQ(profile.advertising.BoxTimeSkipSecondsLeft, 20);
    EXPECT_EQ(profile.advertising.SoftExchangeSecondsLeft, 30);
    EXPECT_EQ(profile.rating.current(), 400u);
    EXPECT_EQ(profile.rating.max(), 450u);
    EXPECT_EQ(profile.rating.rewards().At(2), 5);
    EXPECT_EQ(profile.rating.collectedRewards().At(4), 12);
    EXPECT_EQ(profile.currency.ToString(), "soft:100 hard:7 shard:");
    EXPECT_EQ(profile.tutorial.hard_tutorial_state(), 3);
    EXPECT_EQ(profile.tutorial.menu_tutorial_state(), 0x15);
    EXPECT_EQ(profile.tutorial.tutorials_steps().At(2), 6);
    EXPECT_EQ(profile.level.level(), 4);
    EXPECT_EQ(profile.level.exp(), 99u);
    EXPECT_EQ(profile.daylics.NextUpdateTime.ticks, kNoon);
    ASSERT_EQ(profile.daylics.ActiveDaylics.size(), 2u);
    EXPECT_EQ(profile.daylics.ActiveDaylics[1].db_index, 12);
    EXPECT_EQ(profile.daylics.HeroQuest.completed, 2);
    EXPECT_EQ(profile.daylics.HeroQuest.db_index, 13);
    EXPECT_EQ(profile.actions.actions().At(9), 2);
    EXPECT_EQ(profile.customRewards.ClientAppVersion(), "1.0.0");
    ASSERT_EQ(profile.dailyDeals.offers.size(), 1u);
    EXPECT_TRUE(profile.dailyDeals.offers[0].buyed);
    EXPECT_EQ(profile.dailyDeals.offers[0].hard, 50u);
    EXPECT_EQ(profile.dailyDeals.offers[0].type, DailyDealsTreasureType::LootBoX);
    EXPECT_EQ(profile.dailyDeals.offers[0].treasure.tid, 3);
    EXPECT_EQ(profile.dailyDeals.nextGeneration.ticks, kNoon + 1);
    EXPECT_TRUE(profile.battlePass.battlePasses().At(3).free());
    EXPECT_TRUE(profile.battlePass.isPremiumBought());
    EXPECT_EQ(profile.battlePass.stars(), 25);
    EXPECT_EQ(profile.battlePass.currentBattlePass(), 2);
    EXPECT_EQ(profile.arenaBoosterTime.BoosterEndTime().ticks, kNoon + 2);
    EXPECT_EQ(profile.playerSettings.language(), Language::ru);
    EXPECT_EQ(profile.analyticEvents.tutorial(), 3);
    EXPECT_EQ(profile.analyticEvents.events(), 5);
    EXPECT_EQ(profile.battleStatistic.battles(), 10u);
    EXPECT_EQ(profile.battleStatistic.wins(), 6u);
    EXPECT_EQ(profile.battleStatistic.tutor_defeat_3(), 1);
    EXPECT_TRUE(profile.battleStatistic.rateUsWindowShown());
    EXPECT_FALSE(profile.battleStatistic.rateUsWindowRated());

    const PlayerBattleCampaign& campaign = profile.campaigns.At(1);
    EXPECT_EQ(campaign.attempts, 2);
    EXPECT_EQ(campaign.max_progress, 3);
    EXPECT_EQ(campaign.difficulty, CampainDifficulty::Easy);
    EXPECT_THAT(campaign.complete, ElementsAre(101, 102));
    EXPECT_THAT(profile.cards.Keys(), ElementsAre("30", "5")) << "the order in which the cards came";
    EXPECT_EQ(profile.cards.At(30).level(), 3);
    EXPECT_EQ(profile.cards.At(30).count(), 4);
    EXPECT_TRUE(profile.cards.At(30).isNew());
    ASSERT_EQ(profile.loots.boxes().Count(), 2);
    const PlayerProfileLootBox& box = profile.loots.boxes().At(0);
    EXPECT_EQ(box.index(), 4);
    EXPECT_EQ(box.battlefield(), 1);
    EXPECT_EQ(box.timer().ticks, kNoon + 3);
    EXPECT_TRUE(box.started());
    EXPECT_EQ(box.secondsToOpen, 600u);
    EXPECT_EQ(profile.loots.index(), 1);
    ASSERT_EQ(profile.sets.Count(), 2);
    EXPECT_EQ(profile.sets.At(0).heroID(), 1);
    EXPECT_THAT(profile.sets.At(0).list(), ElementsAre(30, 5));
    ASSERT_EQ(profile.sets.At(0).positions().Count(), 1);
    EXPECT_EQ(profile.sets.At(0).positions().At(0).y, 1.5);
    EXPECT_EQ(profile.sets.At(1).heroID(), 2);
    EXPECT_EQ(profile.heroes.At(2).level(), 3);
    EXPECT_THAT(profile.viewedHeroes, ElementsAre(1, 2, 7));

    NetworkMessageRaw out;
    ASSERT_TRUE(profile.Serialize(out));
    // Covers values that no getter above looks at, such as the first time of the daily deals: what
    // the reader drops cannot be written back.
    EXPECT_EQ(Written(out), bytes.All().bytes);
}

TEST(PlayerProfile, KeepsWhatTheWireDoesNotCarry) {
    PlayerProfileInstance profile;
    profile.session.time(UtcTime{kNoon});
    profile.devices.Add(PlayerProfileDevice{});
    // 600'000'000 ticks are 60 seconds, at 10,000,000 ticks a second. The setter also takes the
    // current time and fills SoftExchangeSecondsLeft from the difference. The stream carries those
    // seconds but not the timer, so the timer has to outlive the read.
    profile.advertising.soft_timer(UtcTime{kNoon + 600'000'000}, UtcTime{kNoon});
    EXPECT_EQ(profile.advertising.SoftExchangeSecondsLeft, 60);
    NetworkMessageRaw message = ProfileBytes().All().Message();
    // Reads into a profile that is already in use: fields with no place in the stream must keep
    // their value instead of being reset.
    ASSERT_TRUE(profile.Deserialize(message));
    EXPECT_EQ(profile.session.time().ticks, kNoon);
    EXPECT_EQ(profile.devices.Count(), 1);
    EXPECT_EQ(profile.advertising.soft_timer().ticks, kNoon + 600'000'000);
    EXPECT_EQ(profile.currency.shard(), 0u);
    EXPECT_EQ(profile.battleStatistic.defeats(), 0u);
    EXPECT_EQ(profile.email(), "");
}

TEST(PlayerProfile, BrokenTreesAreRefused) {
    struct Case {
        const char* what;
        std::function<void(ProfileBytes&)> change;
    };
    // Each case changes one section of an otherwise valid stream, so a refusal has one cause. The
    // two heroes share an index but not a level, which is still a repeat. The last list announces
    // 4000 entries, 8000 bytes, with nothing behind its count.
    const std::vector<Case> cases{
        {"a card that repeats",
         [](auto& b) { b.cards = WireBytes{}.u16(2).u16(5).u8(1).u16(0).u8(0).u16(5).u8(1).u16(0).u8(0); }},
        {"a hero that repeats", [](auto& b) { b.heroes = WireBytes{}.u16(2).u16(1).u8(1).u16(1).u8(2); }},
        {"a loot timer before the year 1",
         [](auto& b) { b.loots = WireBytes{}.u8(1).u16(1).u16(1).i64(-1).u8(0).u8(0).u32(0).u16(0).u8(0).u8(0); }},
        {"a loot timer after the year 9999",
         [](auto& b) {
             // The first tick of the year 10000, one past the last tick of 9999.
             b.loots = WireBytes{}.u8(1).u16(1).u16(1).i64(3'155'378'976'000'000'000).u8(0).u8(0).u32(0).u16(0);
             b.loots.u8(0).u8(0);
         }},
        {"no deck", [](auto& b) { b.decks = WireBytes{}.u16(0); }},
        {"a list that runs past the buffer", [](auto& b) { b.viewed = WireBytes{}.u16(4000); }},
    };
    for (const Case& item : cases) {
        ProfileBytes bytes;
        item.change(bytes);
        NetworkMessageRaw message = bytes.All().Message();
        PlayerProfileInstance profile;
        EXPECT_FALSE(profile.Deserialize(message)) << item.what;
    }

    ProfileBytes longName;
    // Cuts out the old name with its length, bytes 4 to 8, and puts the encoded long one in the
    // same place, so the rest of the stream stays valid.
    longName.head.bytes.erase(longName.head.bytes.begin() + 4, longName.head.bytes.begin() + 9);
    WireBytes name;
    name.str(std::string(62, 'n'));
    longName.head.bytes.insert(longName.head.bytes.begin() + 4, name.bytes.begin(), name.bytes.end());
    NetworkMessageRaw message = longName.All().Message();
    PlayerProfileInstance profile;
    EXPECT_FALSE(profile.Deserialize(message)) << "a name over 61 bytes";
}

TEST(PlayerProfile, ASelectedDeckPastTheDecksBecomesTheFirst) {
    ProfileBytes bytes;
    // Index 5 with one deck in the stream. Such an index is corrected to 0, unlike an empty deck
    // list, which fails the read.
    bytes.head.bytes[11] = 5;  // the deck byte of the config
    NetworkMessageRaw message = bytes.All().Message();
    PlayerProfileInstance profile;
    ASSERT_TRUE(profile.Deserialize(message));
    EXPECT_EQ(profile.config.deck(), 0);
}

TEST(PlayerProfile, CountsAreUnsignedAndBattlePassLevelsReplace) {
    WireBytes rating;
    // A count of 200 taken as a signed byte would be -56, and the entries behind it would be lost.
    rating.u32(0).u32(0).u32(0).u8(200);
    for (uint16_t arena = 1; arena <= 200; ++arena) rating.u16(arena).u16(1);
    rating.u16(0);
    NetworkMessageRaw message = rating.Message();
    PlayerProfileRating record;
    ASSERT_TRUE(Deserialize(message, record));
    EXPECT_EQ(record.rewards().Count(), 200);

    // Level 3 comes twice, first free and then premium. The later entry replaces the earlier one
    // whole, without merging the flags, and unlike a repeated card it does not fail the read.
    message = WireBytes{}.u8(2).u16(3).u8(1).u8(0).u16(3).u8(0).u8(1).u8(0).i32(0).u16(0).Message();
    PlayerProfileBattlePass battlePass;
    ASSERT_TRUE(Deserialize(message, battlePass));
    EXPECT_EQ(battlePass.battlePasses().Count(), 1);
    EXPECT_FALSE(battlePass.battlePasses()[3].free());
    EXPECT_TRUE(battlePass.battlePasses()[3].premium());
}

TEST(PlayerProfile, WhatHasNoWireFormIsNotWritten) {
    PlayerProfileInstance profile;
    // The baseline: with one empty deck the profile can be written, so each failure below comes
    // from the change made just before it.
    profile.sets.Add(PlayerProfileDeck{});
    NetworkMessageRaw message;
    ASSERT_TRUE(profile.Serialize(message));

    profile.cards.Add("x", PlayerProfileCard{});
    message = {};
    EXPECT_FALSE(profile.Serialize(message)) << "a key that is no number";

    // The previous obstacle goes first; otherwise the bad key would still fail the write and hide
    // what the deck does.
    profile.cards.Clear();
    PlayerProfileDeck full;
    // One more than 255, the largest count that fits the byte in front of the cards.
    for (int card = 0; card < 256; ++card) full.list().Add(1);
    profile.sets.Add(full);
    message = {};
    EXPECT_FALSE(profile.Serialize(message)) << "more cards than a one-byte count can say";

    profile.sets.Clear();
    profile.sets.Add(PlayerProfileDeck{});
    profile.name(std::string(62, 'n'));
    message = {};
    EXPECT_FALSE(profile.Serialize(message)) << "a name over 61 bytes";
}

TEST(PlayerProfile, PayerOnlyEverRises) {
    ProfileBytes bytes;
    bytes.head.bytes[9] = 0;  // payer flag after id and the name "Ann"
    NetworkMessageRaw message = bytes.All().Message();
    PlayerProfileInstance profile;
    ASSERT_TRUE(profile.Deserialize(message));
    EXPECT_FALSE(profile.payer());
    // The setter takes a change to true and ignores one to false, so a later call with false
    // cannot strip the flag.
    profile.payer(true);
    profile.payer(false);
    EXPECT_TRUE(profile.payer());
}

}  // namespace
}  // namespace Tarvex::Database
