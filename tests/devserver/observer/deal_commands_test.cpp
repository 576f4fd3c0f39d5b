/*
 * Sends hand-built profile commands straight to ApplyUserCommand, and moves the day with
 * RunDealsClock, with no server or connection between. The fixture holds one profile, one time and
 * one random generator, and each command changes that profile in place, so the steps of a test
 * build on each other and their order matters. Balances are set by hand between steps so that the
 * next check shows the effect of one command alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "devserver/observer/deal_commands.h"
#include "devserver/observer/starting_profiles.h"
#include "tests/devserver/observer/stand_in_design.h"

namespace Tarvex::Server {
namespace {

using Database::CommandError;
using Database::NetworkMessageRaw;

/// The poor starting profile: 600 coins, 80 gems and six deals, the free one first.
class DealsTest : public testing::Test {
protected:
    DealsTest() : profile(LoadStartingProfile(StartingProfiles(), "poor", StandInDesign(), now)) {}

    /// A profile command from its bytes after the type byte.
    CommandOutcome Apply(std::initializer_list<uint8_t> bytes, const std::string& version = "test") {
        NetworkMessageRaw command;
        for (const uint8_t byte : bytes) command.Write(byte);
        // The position that Write advanced is also where reading starts, so it goes back to the
        // first byte.
        command.size = 0;
        CommandOutcome outcome = ApplyUserCommand(command, profile, StandInDesign(), version, random, now);
        // A refused command still counts as understood; the refusal stands in its own field.
        EXPECT_TRUE(outcome.understood);
        return outcome;
    }

    // Declared before the profile because members are initialised in this order and the
    // constructor loads the profile with this time.
    Engine::UtcTime now = Engine::VirtualClock().UtcNow();
    Database::PlayerProfileInstance profile;
    Engine::Random random{5};
};

TEST_F(DealsTest, ADealIsBoughtByPositionOnceForItsPrice) {
    const auto& deals = profile.dailyDeals.offers;
    ASSERT_EQ(deals.size(), 6u);
    ASSERT_EQ(deals[1].soft, 900u);
    Apply({5, 2, 0, 0});
    EXPECT_TRUE(deals[0].buyed);
    EXPECT_EQ(profile.currency.hard(), 80u + deals[0].treasure.count) << "the free deal pays its gems";
    profile.currency.hard(80);
    const CommandOutcome poor = Apply({5, 2, 1, 0});
    EXPECT_EQ(poor.refusal, CommandError::NotEnoughSoft);
    EXPECT_FALSE(deals[1].buyed);
    profile.currency.soft(900);
    const uint16_t copies = profile.cards.Find(5)->count();
    Apply({5, 2, 1, 0});
    EXPECT_TRUE(deals[1].buyed);
    EXPECT_EQ(profile.currency.soft(), 0u);
    EXPECT_EQ(profile.cards.Find(5)->count(), copies + deals[1].treasure.count);
    profile.currency.soft(900);
    // The coins are back at 900, the full price, so only the earlier purchase can stop this one.
    Apply({5, 2, 1, 0});
    EXPECT_EQ(profile.currency.soft(), 900u) << "bought already";
    Apply({5, 2, 9, 0});
    EXPECT_EQ(profile.currency.hard(), 80u) << "no deal at that position";
    EXPECT_EQ(Apply({5, 2, 3, 0}).refusal, CommandError::NotEnoughHard);
    profile.currency.hard(160);
    EXPECT_TRUE(Apply({5, 2, 3, 0}).loot) << "a box deal opens its box";
    EXPECT_EQ(profile.currency.hard(), 0u);
}

TEST_F(DealsTest, MissingCoinsCostAGemForEachSixteen) {
    // 44 + 1 * 256 = 300 coins are asked for. 300 / 16 = 18.75 rounds up to 19 gems, and 600 + 300
    // gives 900 coins.
    const CommandOutcome bought = Apply({5, 4, 44, 1, 0, 0});
    EXPECT_EQ(profile.currency.soft(), 900u);
    EXPECT_EQ(profile.currency.hard(), 80u - 19u);
    EXPECT_EQ(bought.currencyChanges.size(), 2u);
    EXPECT_EQ(Apply({5, 4, 0xFF, 0xFF, 0, 0}).refusal, CommandError::NotEnoughHard);
    Apply({5, 4, 1, 0, 0, 0});
    EXPECT_EQ(profile.currency.hard(), 60u) << "a single coin costs a whole gem";
}

TEST_F(DealsTest, TheUpdateIsRewardedOnceForEachVersion) {
    profile.customRewards.ClientAppVersion("0.9.0");
    const auto reward = StandInDesign().components.First<Database::BaseGameSettings>().appVersionUpdateReward;
    Apply({8}, "1.0.0");
    EXPECT_EQ(profile.currency.hard(), 80u + reward);
    EXPECT_EQ(profile.customRewards.ClientAppVersion(), "1.0.0");
    Apply({8}, "1.0.0");
    EXPECT_EQ(profile.currency.hard(), 80u + reward);
}

TEST_F(DealsTest, TheAdvertRepeatsTheFirstDealAndANewDayOffersThemAllAgain) {
    Apply({10, 3});
    EXPECT_EQ(profile.currency.hard(), 80u) << "the free deal is not taken yet";
    Apply({5, 2, 0, 0});
    // Of these two adverts only the first pays: one free deal and one repeat make twice its gems.
    Apply({10, 3});
    Apply({10, 3});
    const uint32_t free = profile.dailyDeals.offers[0].treasure.count;
    EXPECT_EQ(profile.currency.hard(), 80u + 2 * free);
    EXPECT_TRUE(profile.advertising.free_offer());

    RunDealsClock(profile, StandInDesign(), now + std::chrono::hours(1));
    EXPECT_TRUE(profile.dailyDeals.offers[0].buyed) << "the day is not over";
    // Kept before the clock runs, because that run moves it on. A time equal to it already counts
    // as the new day.
    const auto next = profile.dailyDeals.nextGeneration;
    RunDealsClock(profile, StandInDesign(), next);
    EXPECT_FALSE(profile.dailyDeals.offers[0].buyed);
    EXPECT_FALSE(profile.advertising.free_offer());
    EXPECT_GT(profile.dailyDeals.nextGeneration, next);
}

}  // namespace
}  // namespace Tarvex::Server
