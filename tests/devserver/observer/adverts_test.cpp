/*
 * Applies the adverts' user command to a profile and checks what each kind pays, how often, and
 * when it is ready again; a last test opens a loot directly. The fixture writes the bytes,
 * ApplyUserCommand reads them and changes the profile, and the outcome lists currency changes and
 * loot. The byte after the leading 10 picks the kind: 0 the advert box, 1 the soft exchange, 2 the
 * box skip, 3 the repeated free deal. Cooldowns move only when a test calls RunAdvertCooldowns
 * with a number of seconds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "devserver/observer/adverts.h"
#include "devserver/observer/rewards.h"
#include "tests/devserver/observer/stand_in_design.h"

namespace Tarvex::Server {
namespace {

using Database::NetworkMessageRaw;

class AdvertsTest : public testing::Test {
protected:
    AdvertsTest() { profile.SetDefault(StandInDesign(), Engine::VirtualClock().UtcNow()); }

    /// Command 62 {10, ...}, as the observer hands it on after the type byte.
    CommandOutcome Watch(std::initializer_list<uint8_t> bytes) {
        NetworkMessageRaw command;
        command.Write(uint8_t{10});
        for (const uint8_t byte : bytes) command.Write(byte);
        // Writing has moved size to the end of the bytes. Reading goes on from size too, so it is
        // set back for the command to be read from its first byte.
        command.size = 0;
        CommandOutcome outcome = ApplyUserCommand(command, profile, StandInDesign(), "test", random, {});
        // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
        // function that returns one.
        EXPECT_TRUE(outcome.understood);
        return outcome;
    }

    Database::AdvertisingSettings settings = StandInDesign().components.First<Database::AdvertisingSettings>();
    Database::PlayerProfileInstance profile;
    Engine::Random random{7};
};

TEST_F(AdvertsTest, ASoftExchangePaysItsCappedCountSoManyTimesAPeriod) {
    ASSERT_GT(settings.soft.exchanges_count, 0);
    const uint32_t soft = profile.currency.soft();
    // The <= makes one exchange more than allowed: with a limit of 3, four are tried and 300 coins
    // paid. The amount is four bytes, lowest first, so 100, 0, 0, 0 asks for 100.
    for (int exchange = 0; exchange <= settings.soft.exchanges_count; ++exchange) Watch({1, 100, 0, 0, 0});
    EXPECT_EQ(profile.currency.soft(), soft + 100u * settings.soft.exchanges_count) << "the last one is over the limit";
    EXPECT_EQ(profile.advertising.soft_count(), settings.soft.exchanges_count);

    // The design gives the cooldown in minutes, the profile counts seconds. Once it has run out
    // the used exchanges are forgotten, which is why the count below is 1 again.
    RunAdvertCooldowns(profile.advertising, settings.soft.cool_down * 60);
    // 0xFF, 0xFF, 0, 0 asks for 65535, and the design's maximum is paid instead.
    const CommandOutcome capped = Watch({1, 0xFF, 0xFF, 0, 0});
    ASSERT_EQ(capped.currencyChanges.size(), 1u);
    EXPECT_EQ(capped.currencyChanges[0].difference, settings.soft.soft_exchange_max);
    EXPECT_EQ(capped.currencyChanges[0].changeSourceType, Database::CurrencyChangeSourceType::CurrencyExchange);
    EXPECT_EQ(profile.advertising.soft_count(), 1);
}

TEST_F(AdvertsTest, TheAdvertBoxOpensOnceACoolDown) {
    const CommandOutcome first = Watch({0});
    ASSERT_TRUE(first.loot);
    EXPECT_EQ(profile.advertising.AdShopBoxSecondsLeft, settings.advert_box.cool_down * 60);
    first.loot->cards.Each([&](uint16_t card, uint16_t count) {
        ASSERT_TRUE(profile.cards.Find(card));
        // At least, not exactly: the default profile may own copies already.
        EXPECT_GE(profile.cards.Find(card)->count(), count);
    });
    EXPECT_FALSE(Watch({0}).loot) << "cooling down";
    // One second short of the end the box stays shut, and the last second opens it. The refused
    // tries in between don't start the cooldown again.
    RunAdvertCooldowns(profile.advertising, settings.advert_box.cool_down * 60 - 1);
    EXPECT_FALSE(Watch({0}).loot);
    RunAdvertCooldowns(profile.advertising, 1);
    EXPECT_TRUE(Watch({0}).loot);
}

TEST_F(AdvertsTest, ABoxSkipShortensTheUnlockingBoxOnly) {
    Watch({2});
    EXPECT_EQ(profile.advertising.loot_count(), 0) << "no box unlocking: nothing used";
    Database::PlayerProfileLootBox box;
    box.index(1);
    box.started(true);
    box.secondsToOpen = 3600;
    profile.loots.boxes().Set(0, box);
    profile.loots.index(1);
    Watch({2});
    // Minutes become seconds here: a skip of 30 minutes would leave 1800 of the 3600.
    EXPECT_EQ(profile.loots.boxes()[0].secondsToOpen, 3600u - settings.box_timer_skip.minutes * 60u);
    EXPECT_EQ(profile.advertising.loot_count(), 1);
}

TEST_F(AdvertsTest, TheFreeDealIsRepeatedOnceAfterItWasTaken) {
    Database::PlayerDailyDealsItem free{.buyed = false, .type = Database::DailyDealsTreasureType::Soft};
    free.treasure.count = 50;
    profile.dailyDeals.offers = {free};
    const uint32_t soft = profile.currency.soft();
    Watch({3});
    EXPECT_EQ(profile.currency.soft(), soft) << "not taken yet";
    profile.dailyDeals.offers[0].buyed = true;
    // Two adverts after the deal was taken pay 50 once, not 100: free_offer marks the repeat as
    // used.
    Watch({3});
    Watch({3});
    EXPECT_EQ(profile.currency.soft(), soft + 50);
    EXPECT_TRUE(profile.advertising.free_offer());
}

TEST(OpenLoot, GivesItsCardsByOptionAndItsCurrencyWithinBounds) {
    Database::BinaryLoot loot;
    ASSERT_TRUE(StandInDesign().loots.Get(3, loot));  // 24 cards: card 12 once, a quarter rare, the rest common
    Database::PlayerProfileInstance profile;
    Engine::Random random{3};
    CommandOutcome outcome;
    const Database::PlayerUpdateLootEvent opened =
        OpenLoot(loot, profile, StandInDesign(), random, {Database::LootSourceType::LootBox}, outcome);
    EXPECT_EQ(opened.total, loot.cards.total);
    ASSERT_TRUE(opened.cards.Find(12));
    std::map<Database::CardRarity, uint32_t> byRarity;
    opened.cards.Each([&](uint16_t card, uint16_t count) {
        // Card 12 is given by name and not drawn by rarity, so it is left out of the tally. Of the
        // 24 cards, 24 / 4 = 6 must be rare and 24 - 6 - 1 = 17 common.
        if (card != 12) byRarity[StandInDesign().cards.Find(card)->rarity] += count;
        // Exact here, since this profile started without cards.
        EXPECT_EQ(profile.cards.Find(card)->count(), count);
    });
    EXPECT_EQ(byRarity[Database::CardRarity::Rare], loot.cards.total / 4);
    EXPECT_EQ(byRarity[Database::CardRarity::Common], loot.cards.total - loot.cards.total / 4 - 1);
    EXPECT_GE(opened.currency.soft(), loot.currency.soft.min);
    EXPECT_LE(opened.currency.soft(), loot.currency.soft.max);
    EXPECT_EQ(profile.currency.soft(), opened.currency.soft());
    EXPECT_EQ(outcome.currencyChanges.size(), 2u) << "soft and hard";
}

}  // namespace
}  // namespace Tarvex::Server
