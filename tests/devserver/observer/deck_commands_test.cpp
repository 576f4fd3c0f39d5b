#include <gtest/gtest.h>

#include "devserver/observer/deck_commands.h"
#include "devserver/observer/profile_commands.h"
#include "devserver/observer/starting_profiles.h"
#include "tests/devserver/observer/stand_in_design.h"

namespace Tarvex::Server {
namespace {

using Database::NetworkMessageRaw;
using Database::PlayerProfileInstance;

class DeckCommandsTest : public testing::Test {
protected:
    static PlayerProfileInstance Starting(std::string_view name) {
        return LoadStartingProfile(StartingProfiles(), name, StandInDesign(), Engine::VirtualClock().UtcNow());
    }

    /// Deck command 62 {0, ...}, as the observer hands it on after the type byte.
    CommandOutcome Apply(PlayerProfileInstance& profile, std::initializer_list<uint8_t> bytes) {
        NetworkMessageRaw command;
        command.Write(uint8_t{0});
        for (const uint8_t byte : bytes) command.Write(byte);
        command.size = 0;
        CommandOutcome outcome = ApplyUserCommand(command, profile, StandInDesign(), "test", random, {});
        EXPECT_TRUE(outcome.understood);
        return outcome;
    }

    static std::vector<uint16_t> Deck(const PlayerProfileInstance& profile, int32_t number) {
        const auto& list = profile.sets.At(number).list();
        return {list.begin(), list.end()};
    }

    Engine::Random random{3};
};

TEST_F(DeckCommandsTest, PutsInAtTheFirstEmptySlotAndTakesOutTheNamedCardOnly) {
    PlayerProfileInstance profile = Starting("builder");
    ASSERT_EQ(Deck(profile, 0), (std::vector<uint16_t>{1, 0, 2, 3, 0, 4, 0, 5}));
    EXPECT_FALSE(Apply(profile, {1, 0, 0, 12, 0}).answerLater);
    EXPECT_EQ(Deck(profile, 0), (std::vector<uint16_t>{1, 12, 2, 3, 0, 4, 0, 5}));
    // Out with 3: its own slot empties, whatever empty slot lies before it.
    Apply(profile, {1, 3, 0, 0, 0});
    EXPECT_EQ(Deck(profile, 0), (std::vector<uint16_t>{1, 12, 2, 0, 0, 4, 0, 5}));
    // A swap: 5 out, 9 in, in 5's slot; its answer waits for the client's move.
    EXPECT_TRUE(Apply(profile, {1, 5, 0, 9, 0}).answerLater);
    EXPECT_EQ(Deck(profile, 0), (std::vector<uint16_t>{1, 12, 2, 0, 0, 4, 0, 9}));
}

TEST_F(DeckCommandsTest, TheEmptyPairPadsEveryShortDeckToEightSlots) {
    PlayerProfileInstance profile = Starting("shortdeck");
    ASSERT_EQ(Deck(profile, 1).size(), 6u);
    Apply(profile, {1, 0, 0, 0, 0});
    for (int32_t number = 0; number < profile.sets.Count(); ++number) {
        EXPECT_EQ(Deck(profile, number), (std::vector<uint16_t>{1, 2, 3, 4, 5, 6, 0, 0})) << number;
    }
    // Then a card goes into the first new slot.
    Apply(profile, {1, 0, 0, 12, 0});
    EXPECT_EQ(Deck(profile, 0)[6], 12);
}

TEST_F(DeckCommandsTest, UpgradeTakesCopiesAndCoinsAndRollsTheAccountLevelButNotPastTheTop) {
    // Card 12 is Epic, which starts at level 6: at level 6 with 20 copies, the step to 7 takes the copies of
    // level row 2 (2), the coins of row 7 (1000) and gives the experience of row 7 (50).
    PlayerProfileInstance profile = Starting("midgame");
    ASSERT_EQ(profile.cards.Find(12)->level(), 6);
    ASSERT_EQ(profile.cards.Find(12)->count(), 20);
    ASSERT_EQ(profile.level.level(), 6);
    ASSERT_EQ(profile.level.exp(), 680u);
    Apply(profile, {3, 12, 0});
    EXPECT_EQ(profile.cards.Find(12)->level(), 7);
    EXPECT_EQ(profile.cards.Find(12)->count(), 18);
    EXPECT_EQ(profile.currency.soft(), 19000u);
    // 680 + 50 passes the 700 that level 6 needs: level 7 with 30 left over.
    EXPECT_EQ(profile.level.level(), 7);
    EXPECT_EQ(profile.level.exp(), 30u);

    PlayerProfileInstance top = Starting("maxlevel");
    Apply(top, {3, 12, 0});
    EXPECT_EQ(top.cards.Find(12)->level(), 15);
    EXPECT_EQ(top.currency.soft(), 900000u);
}

TEST_F(DeckCommandsTest, ViewAndSortAndChooseAreKept) {
    PlayerProfileInstance profile = Starting("midgame");
    ASSERT_TRUE(profile.cards.Find(13)->isNew());
    Apply(profile, {6, 13, 0});
    EXPECT_FALSE(profile.cards.Find(13)->isNew());
    Apply(profile, {5, 1});
    EXPECT_EQ(profile.config.sort(), 1);
    Apply(profile, {0, 1});
    EXPECT_EQ(profile.config.deck(), 1);
    EXPECT_EQ(profile.sets.At(1).heroID(), 2);
}

}  // namespace
}  // namespace Tarvex::Server
