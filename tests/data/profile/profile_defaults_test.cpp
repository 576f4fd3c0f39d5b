/*
 * Checks how a profile is first filled from design data and what its records answer to queries
 * about levels, offers, rewards, adverts, boosters and quests. NewPlayerDesign puts together just
 * enough design data for SetDefault, and a test then removes or disables cards to see how the
 * starting decks react. The query tests build small records, set a few numbers and compare the
 * answers around a limit, such as zero, an empty queue or the exact end of a time span. The
 * present is passed in as an argument, with kNow as its fixed value.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "data/database/design_data.h"
#include "data/profile/player_profile.h"

namespace Tarvex::Database {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

constexpr UtcTime kNow = VirtualClock::kDefaultStart;

// Packs the items the way BinaryList stores them: two bytes each, low byte first, with length
// counting items rather than bytes. An item 300 in first place gives array[0] = 44 and array[1] =
// 1.
BinaryList ListOf(std::initializer_list<uint16_t> items) {
    BinaryList list;
    for (const uint16_t item : items) {
        list.array[2 * list.length] = static_cast<uint8_t>(item);
        list.array[2 * list.length + 1] = static_cast<uint8_t>(item >> 8);
        ++list.length;
    }
    return list;
}

/// A small design: hero 1, starting cards 10 (epic) and 11 (common), three decks, four loot slots.
struct NewPlayerDesign {
    DesignData data;
    BaseGameSettings game;

    NewPlayerDesign() {
        game.hero = 1;
        game.cards = ListOf({10, 11});
        game.decks = 3;
        Store(game);
        LootSettings loot;
        loot.slots = 4;
        Store(loot);
        CardsSettings levels;
        // Indexed by rarity: a common card starts at level 1, a rare one at 3, an epic one at 6.
        levels.startLevel = {1, 3, 6, 9};
        Store(levels);
        BinaryHero hero;
        hero.index = 1;
        data.heroes.Add(hero);
        AddCard(10, CardRarity::Epic, true);
        AddCard(11, CardRarity::Common, true);
    }

    // Hands the record over as the raw bytes of the object, filed under the type's record name
    // with key 0. That works only for types whose memory is their whole value, so a record with
    // pointers or strings cannot go through here.
    template <class Record>
    void Store(const Record& record) {
        data.components.Insert(kRecordName<Record>, 0, {reinterpret_cast<const char*>(&record), sizeof record});
    }
    void AddCard(uint16_t index, CardRarity rarity, bool enabled) {
        BinaryCard card;
        card.index = index;
        card.rarity = rarity;
        card.enabled = enabled;
        data.cards.Add(card);
    }
};

TEST(ProfileDefaults, NewPlayerHasStartingHeroCardsAndDecks) {
    NewPlayerDesign design;
    PlayerProfileInstance profile;
    profile.SetDefault(design.data, kNow);

    EXPECT_EQ(profile.name(), "Player");
    EXPECT_THAT(profile.heroes.Keys(), ElementsAre("1"));
    EXPECT_EQ(profile.heroes.At(1).level(), 1);
    EXPECT_THAT(profile.cards.Keys(), ElementsAre("10", "11"));
    EXPECT_EQ(profile.cards.At(10).level(), 6);
    EXPECT_EQ(profile.cards.At(11).level(), 1);
    EXPECT_EQ(profile.cards.At(11).count(), 1);
    ASSERT_EQ(profile.sets.Count(), 3);
    for (const PlayerProfileDeck& deck : profile.sets) {
        EXPECT_EQ(deck.heroID(), 1);
        // A starting deck has eight places: the starting cards come first and 0 fills the rest.
        EXPECT_THAT(deck.list(), ElementsAre(10, 11, 0, 0, 0, 0, 0, 0));
        ASSERT_EQ(deck.positions().Count(), 8);
        EXPECT_EQ(deck.positions().At(1).x, -6.5);
    }
    // Decks must not share position objects, or moving a card in one deck would move it in the
    // others.
    EXPECT_NE(&profile.sets.At(0).positions().At(0), &profile.sets.At(1).positions().At(0));
    ASSERT_EQ(profile.loots.boxes().Count(), 4);
    EXPECT_EQ(profile.loots.boxes().At(3).timer(), kNow);
    EXPECT_EQ(profile.loots.boxes().At(3).index(), 0);
    EXPECT_EQ(profile.level.level(), 1);
    EXPECT_EQ(profile.daylics.ActiveDaylics.size(), 3u);
    EXPECT_EQ(profile.daylics.NextUpdateTime, kNow + 24h);
    // Not derived from the owned heroes: the design holds hero 1 alone.
    EXPECT_THAT(profile.viewedHeroes, ElementsAre(1, 2, 7));
    EXPECT_EQ(profile.arenaBoosterTime.BoosterEndTime(), kNow);
    EXPECT_EQ(profile.session.time(), kNow);
    EXPECT_EQ(profile.lastVisit(), kNow);
    EXPECT_EQ(profile.config.deck(), 0);
    EXPECT_EQ(profile.playerSettings.language(), Language::en);
}

TEST(ProfileDefaults, MissingOrDisabledStartingCards) {
    NewPlayerDesign missing;
    // Empties the tables while the settings still name hero 1 and cards 10 and 11. An index
    // without a record gives no owned hero or card, but a 0 in the deck, so the list keeps its
    // eight places.
    missing.data.cards.Dispose();
    missing.data.heroes.Dispose();
    PlayerProfileInstance profile;
    profile.SetDefault(missing.data, kNow);
    EXPECT_EQ(profile.cards.Count(), 0);
    EXPECT_EQ(profile.heroes.Count(), 0);
    EXPECT_THAT(profile.sets.At(0).list(), ElementsAre(0, 0, 0, 0, 0, 0, 0, 0));

    NewPlayerDesign disabled;
    // The constructor already added both cards as enabled, so the table is emptied before they are
    // added again.
    disabled.data.cards.Dispose();
    disabled.AddCard(10, CardRarity::Rare, false);
    disabled.AddCard(11, CardRarity::Rare, true);
    // The same profile is filled a second time, and its first deck is the new one, so SetDefault
    // replaces the decks rather than adding to them.
    profile.SetDefault(disabled.data, kNow);
    EXPECT_THAT(profile.cards.Keys(), ElementsAre("11"));
    EXPECT_EQ(profile.cards.At(11).level(), 3);
    // Two starting cards and six zeros would make eight; the disabled card 10 loses its place
    // instead of leaving a 0, so seven remain.
    EXPECT_THAT(profile.sets.At(0).list(), ElementsAre(11, 0, 0, 0, 0, 0, 0)) << "a disabled card shortens the list";
}

TEST(ProfileQueries, ManaAndBattlePassLevels) {
    BaseGameSettings game;
    game.start_mana = 3;
    game.mana_per_level = 1;
    EXPECT_EQ(PlayerProfileInstance::MaxMana(0, game), 3);
    EXPECT_EQ(PlayerProfileInstance::MaxMana(10, game), 13);

    PlayerProfileBattlePass pass;
    // 25 stars at 10 a level give level 2 with 5 left over. With 0 a level there is nothing to
    // divide by: the level is 0 and all 25 count as left over.
    pass.stars(25);
    game.bp_stars_on_level = 10;
    EXPECT_EQ(pass.CurrentLevel(game), 2);
    EXPECT_EQ(pass.StarsInCurrentLevel(game), 5);
    game.bp_stars_on_level = 0;
    EXPECT_EQ(pass.CurrentLevel(game), 0);
    EXPECT_EQ(pass.StarsInCurrentLevel(game), 25);
    game.bp_stars_on_level = 1;
    // 300 stars at 1 a level would give level 300, which wraps to 44 in one byte.
    pass.stars(300);
    EXPECT_EQ(pass.CurrentLevel(game), 255) << "the level stops at 255 instead of wrapping";

    pass.battlePasses().Add(4, PlayerBattlePassItem{});
    pass.battlePasses()[4].premium(true);
    PlayerBattlePassItem item;
    // Set beforehand to show that GetBattlePass overwrites the caller's item with the stored one.
    item.free(true);
    EXPECT_TRUE(pass.GetBattlePass(4, item));
    EXPECT_FALSE(item.free());
    EXPECT_TRUE(pass.HasPremiumReward(4));
    EXPECT_FALSE(pass.HasFreeReward(4));
    EXPECT_FALSE(pass.GetBattlePass(5, item));
    EXPECT_FALSE(pass.HasPremiumReward(5));
}

TEST(ProfileQueries, OffersStayOnSaleUntilTheirLastHour) {
    Actions table;
    const auto offer = [](uint16_t index, TimeSpan left, uint8_t limit) {
        BinaryAction action;
        action.index = index;
        action.buyLimit = limit;
        action.time.end = kNow + left;
        return action;
    };
    // Offer 2 has 24 and a half hours left, whose hours beyond full days are 0, just as for offer
    // 3, so the check has to use the whole time left. Offer 3 is inside its last hour, offer 4 has
    // used up its limit of 1, and offer 5 has exactly one hour and one of two purchases left. A
    // limit of 0 means no limit.
    table.Read(offer(1, 25h + 30min, 0));
    table.Read(offer(2, 24h + 30min, 0));
    table.Read(offer(3, 30min, 0));
    table.Read(offer(4, 48h, 1));
    table.Read(offer(5, 1h, 2));
    PlayerProfileActions actions;
    actions.actions().Add(4, 1);
    actions.actions().Add(5, 1);
    std::vector<uint16_t> onSale;
    for (const auto& [index, action] : actions.GetActualActionsList(table, kNow)) onSale.push_back(index);
    EXPECT_THAT(onSale, ElementsAre(1, 2, 5));
    EXPECT_EQ(actions.GetCountBuy(4), 1);
    EXPECT_EQ(actions.GetCountBuy(9), 0);
}

TEST(ProfileQueries, WinQueueCyclesAndSurvivesAnEmptyQueue) {
    LootSettings loot;
    loot.queue = ListOf({7, 8, 9});
    PlayerProfileConfig config;
    std::vector<uint16_t> boxes;
    for (int win = 0; win < 5; ++win) boxes.push_back(config.GetNextBox(loot));
    EXPECT_THAT(boxes, ElementsAre(7, 8, 9, 7, 8));

    // Position 40 in a queue of three is treated as 0, which gives 7 and leaves the position at 1.
    // An empty queue gives box 0 and puts the position back to 0.
    config.next_box(40);
    EXPECT_EQ(config.GetNextBox(loot), 7) << "a position past the queue starts it over";
    EXPECT_EQ(config.next_box(), 1);
    EXPECT_EQ(config.GetNextBox(LootSettings{}), 0);
    EXPECT_EQ(config.next_box(), 0);
}

TEST(ProfileQueries, RewardsCountModulo32) {
    PlayerProfileRating rating;
    // Each bit is one reward, at its index modulo 32. Bits 0 and 2 are set, so 32 lands on bit 0
    // and is true; 16 has a bit of its own and is false, which a smaller modulus such as 16 would
    // get wrong.
    rating.rewards().Add(2, 0b101);
    EXPECT_TRUE(rating.HasReward(2, 0));
    EXPECT_FALSE(rating.HasReward(2, 1));
    EXPECT_TRUE(rating.HasReward(2, 2));
    EXPECT_TRUE(rating.HasReward(2, 32));
    EXPECT_FALSE(rating.HasReward(2, 16));
    EXPECT_FALSE(rating.HasReward(3, 0));

    PlayerProfileAnalyticEvents events;
    // The analytics masks have 64 bits: step 65 falls on bit 1, so the mask becomes 2. Event 127
    // falls on bit 63, the sign bit of the signed field.
    events.AddTutorialStep(65);
    EXPECT_TRUE(events.HasTutorialStep(1));
    EXPECT_EQ(events.tutorial(), 2);
    events.events(int64_t{1} << 63);
    EXPECT_TRUE(events.HasEvent(127));
}

TEST(ProfileQueries, AdvertLimits) {
    AdvertisingSettings settings;
    // These times are in minutes: 5, 10 and 30 become 300, 600 and 1800 seconds below.
    settings.advert_box.cool_down = 5;
    settings.soft = {10, 0, 3};
    settings.box_timer_skip = {0, 2, 30};
    PlayerProfileAdvertising advertising;
    advertising.loot_count(2);
    advertising.loot_time(kNow - 1h, kNow);
    // The order of these two calls matters. Two skips are used up and the timer ran out an hour
    // ago. With true the method leaves the count alone, but with false it also starts a new
    // period: the count goes to 0 and the timer to 30 minutes from now.
    EXPECT_FALSE(advertising.CanBoxSkip(true, settings.box_timer_skip, kNow)) << "the client keeps the server's count";
    EXPECT_TRUE(advertising.CanBoxSkip(false, settings.box_timer_skip, kNow));
    EXPECT_EQ(advertising.loot_count(), 0);
    EXPECT_EQ(advertising.loot_time(), kNow + 30min);
    EXPECT_EQ(advertising.BoxTimeSkipSecondsLeft, 1800);

    advertising.SetOnClient(AdvertisingType::AdvertBoxInShop, settings);
    advertising.SetOnClient(AdvertisingType::SoftExchange, settings);
    advertising.SetOnClient(AdvertisingType::BoxTimerSkip, settings);
    advertising.SetOnClient(AdvertisingType::FreeDailyDeal, settings);
    EXPECT_EQ(advertising.GetSecondsLeft(AdvertisingType::AdvertBoxInShop), 300);
    EXPECT_EQ(advertising.GetSecondsLeft(AdvertisingType::SoftExchange), 600);
    EXPECT_EQ(advertising.GetSecondsLeft(AdvertisingType::FreeDailyDeal), 0);
    EXPECT_EQ(advertising.soft_count(), 1);
    EXPECT_EQ(advertising.loot_count(), 1);
    EXPECT_FALSE(advertising.CanAdBox());
    EXPECT_FALSE(advertising.CanFreeDailyOffer());
    EXPECT_TRUE(advertising.CanSoftExchange(true, settings.soft, kNow));
    // Past times give negative seconds, cut towards zero: -1.5 becomes -1, not -2.
    EXPECT_EQ(PlayerProfileAdvertising::GetSecondsLeft(kNow - 1500ms, kNow), -1);
}

TEST(ProfileQueries, BoosterSpeedsUpOpeningWhileItRuns) {
    LootSettings loot;
    loot.booster_multiplier = 2;
    PlayerProfileArenaBoosterTime booster;
    booster.BoosterEndTime(kNow + 100s);
    EXPECT_DOUBLE_EQ(booster.SecondsOnActive(kNow), 100.0) << "the end is UTC, like the clock";
    EXPECT_TRUE(booster.IsActive(kNow));
    // 601 divided by 2 is cut to 300. The whole opening time is halved even though the booster has
    // just 100 seconds left.
    EXPECT_EQ(booster.GetSecondsToOpen(601, loot, kNow), 300u);
    // The end itself no longer counts as active.
    EXPECT_FALSE(booster.IsActive(kNow + 100s));
    EXPECT_EQ(booster.GetSecondsToOpen(601, loot, kNow + 200s), 601u);
}

TEST(ProfileQueries, SlotsAndQuests) {
    PlayerProfileLootBox box;
    box.started(true);
    box.secondsToOpen = 5;
    EXPECT_FALSE(box.isOpenedForUI());
    box.secondsToOpen = 0;
    EXPECT_TRUE(box.isOpenedForUI());
    EXPECT_FALSE(box.isBoostered());
    PlayerProfileLoots loots;
    EXPECT_TRUE(loots.CanOpenBox());
    loots.nextIndex(2);
    EXPECT_FALSE(loots.CanOpenNextBox());

    Daylics daylics;
    BinaryDaylic quest;
    quest.index = 4;
    quest.need = 3;
    daylics.Read(quest);
    // PlayerDaylic takes the progress, then the quest index. Quest 4 needs 3, so 2 is short and 3
    // is enough; index 5 has no record to give a goal, so even 9 is not finished.
    EXPECT_FALSE((PlayerDaylic{2, 4}).isFinished(daylics));
    EXPECT_TRUE((PlayerDaylic{3, 4}).isFinished(daylics));
    EXPECT_FALSE((PlayerDaylic{9, 5}).isFinished(daylics)) << "no design record";
}

}  // namespace
}  // namespace Tarvex::Database
