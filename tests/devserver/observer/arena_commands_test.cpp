/*
 * Claims rewards of the rating ladder for a profile that has reached some of them but not all, and
 * checks what is given, marked and refused. Each claim fills a fresh outcome, so what it lists
 * comes from that claim alone, while the profile carries its marks and coins over to the next
 * claim in the same test.
 */
#include <gtest/gtest.h>

#include "devserver/observer/arena_commands.h"
#include "devserver/observer/starting_profiles.h"
#include "tests/devserver/observer/stand_in_design.h"

namespace Tarvex::Server {
namespace {

// The ladder's first arena (battlefield 1, from 0) gives 50 coins at 20, a box at 80; the second (battlefield 2,
// from 100) three random rare cards at 180 and 20 gems at 260.
class ArenaClaimTest : public testing::Test {
protected:
    Database::PlayerProfileInstance profile =
        LoadStartingProfile(StartingProfiles(), "promotion", StandInDesign(), Engine::VirtualClock().UtcNow());
    Engine::Random random{7};

    CommandOutcome Claim(uint16_t arena, uint8_t number) {
        CommandOutcome outcome;
        ClaimArenaReward(arena, number, profile, StandInDesign(), random, outcome);
        return outcome;
    }
};

TEST_F(ArenaClaimTest, AReachedRewardIsGivenOnceAndMarkedInItsArenasMask) {
    const uint32_t soft = profile.currency.soft();
    const CommandOutcome first = Claim(1, 0);
    EXPECT_EQ(profile.currency.soft(), soft + 50);
    ASSERT_EQ(first.currencyChanges.size(), 1u);
    EXPECT_EQ(first.currencyChanges[0].changeSourceType, Database::CurrencyChangeSourceType::ArenaReward);
    EXPECT_TRUE(profile.rating.HasReward(1, 0));
    // Coins are reported as a currency change only; loot is kept for cards and boxes.
    EXPECT_FALSE(first.loot.has_value());
    // A second claim, one not reached yet and one that does not exist change nothing.
    EXPECT_TRUE(Claim(1, 0).currencyChanges.empty());
    EXPECT_EQ(profile.currency.soft(), soft + 50);
    EXPECT_TRUE(Claim(3, 0).currencyChanges.empty());
    EXPECT_FALSE(profile.rating.HasReward(3, 0));
    Claim(1, 9);
    EXPECT_FALSE(profile.rating.HasReward(1, 9));
}

TEST_F(ArenaClaimTest, ARandomCardIsDrawnKeptAndAnsweredWithItsLoot) {
    const CommandOutcome outcome = Claim(2, 1);
    ASSERT_TRUE(outcome.loot.has_value());
    EXPECT_EQ(outcome.loot->lootSourceType, Database::LootSourceType::ArenaReward);
    uint16_t card = 0, copies = 0;
    // The reward is a single kind of card, so the values left after the loop are those of the one
    // entry.
    outcome.loot->cards.Each([&](uint16_t index, const uint16_t& count) {
        card = index;
        copies = count;
    });
    EXPECT_EQ(copies, 3);
    // The card is drawn at random, so the mask alone could not tell which one was given. The
    // profile keeps its index as well, under 5 for this reward.
    const uint16_t* kept = profile.rating.collectedRewards().Find(5);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(*kept, card);
    EXPECT_EQ(StandInDesign().cards.Find(card)->rarity, Database::CardRarity::Rare);
    ASSERT_NE(profile.cards.Find(card), nullptr);
}

TEST_F(ArenaClaimTest, ABoxIsOpenedAtOnce) {
    // Numbers count from 0 within the arena: the coins at 20 are number 0, the box at 80 is number
    // 3.
    const CommandOutcome outcome = Claim(1, 3);
    ASSERT_TRUE(outcome.loot.has_value());
    EXPECT_EQ(outcome.loot->lootSourceType, Database::LootSourceType::ArenaReward);
    EXPECT_GT(outcome.loot->total, 0u);
}

}  // namespace
}  // namespace Tarvex::Server
