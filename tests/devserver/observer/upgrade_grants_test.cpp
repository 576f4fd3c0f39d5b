/*
 * Checks that GrantFirstUpgrades gives a fresh profile enough cards and coins to upgrade a deck
 * card and then the hero. The fixture loads the "fresh" starting profile, the tests alter it, call
 * the grant and then spend what it gave through real upgrade commands. The last test ties the
 * stored "graduate" profile to the grant's result.
 */
#include <gtest/gtest.h>

#include "devserver/observer/profile_commands.h"
#include "devserver/observer/starting_profiles.h"
#include "devserver/observer/upgrade_grants.h"
#include "tests/devserver/observer/stand_in_design.h"

namespace Tarvex::Server {
namespace {

using Database::NetworkMessageRaw;
using Database::PlayerProfileInstance;

class UpgradeGrantsTest : public testing::Test {
protected:
    PlayerProfileInstance profile =
        LoadStartingProfile(StartingProfiles(), "fresh", StandInDesign(), Engine::VirtualClock().UtcNow());

    // Reads the deck that the profile's config selects. The tests take index 0 for an empty slot
    // and assert against it before they use the card.
    uint16_t DeckCard(int32_t slot) const { return profile.sets.At(profile.config.deck()).list().At(slot); }
    uint16_t DeckHero() const { return profile.sets.At(profile.config.deck()).heroID(); }

    /// Command 62 of `group`: the sub-operation and a card or hero index.
    void Upgrade(uint8_t group, uint8_t operation, uint16_t index) {
        NetworkMessageRaw command;
        command.Write(group);
        command.Write(operation);
        command.Write(index);
        // Writing moved the cursor to the end; back at 0, the reader starts with the group. No
        // type byte was written here, so there is none to skip.
        command.size = 0;
        EXPECT_TRUE(ApplyUserCommand(command, profile, StandInDesign(), "test", random, {}).understood);
    }

    Engine::Random random{3};
};

TEST_F(UpgradeGrantsTest, ANewPlayerCanThenUpgradeItsFirstDeckCardAndThenItsHero) {
    const uint16_t card = DeckCard(0);
    ASSERT_NE(card, 0);
    // Set by hand so that the grant has a mark to clear.
    profile.cards.GetByIndex(card)->isNew(true);
    const uint8_t cardLevel = profile.cards.Find(card)->level();
    const uint8_t heroLevel = profile.heroes.Find(DeckHero())->level();

    GrantFirstUpgrades(profile, StandInDesign());
    EXPECT_FALSE(profile.cards.Find(card)->isNew()) << "the card was played in the tutorial";

    // The card goes first because its upgrade spends coins too: the hero's upgrade then shows that
    // the grant covered both prices and not just the dearer one.
    Upgrade(0, 3, card);
    EXPECT_EQ(profile.cards.Find(card)->level(), cardLevel + 1);
    Upgrade(1, 0, DeckHero());
    EXPECT_EQ(profile.heroes.Find(DeckHero())->level(), heroLevel + 1) << "the coins left pay for the hero";
}

TEST_F(UpgradeGrantsTest, KeepsWhatThePlayerHoldsBeyondTheNeed) {
    const uint16_t card = DeckCard(0);
    // Both amounts lie above what the upgrades need, so the grant must neither add to them nor cut
    // them down to the need.
    profile.cards.GetByIndex(card)->count(500);
    profile.currency.soft(100000);
    GrantFirstUpgrades(profile, StandInDesign());
    EXPECT_EQ(profile.cards.Find(card)->count(), 500);
    EXPECT_EQ(profile.currency.soft(), 100000u);
}

TEST_F(UpgradeGrantsTest, PassesOverADeckCardAtTheTopLevel) {
    const uint16_t top = DeckCard(0);
    const uint16_t next = DeckCard(1);
    ASSERT_NE(next, 0);
    Database::Levels& levels = StandInDesign().levels;
    // A card at the top level has no upgrade left to pay for, so the grant has to move on to the
    // card in slot 1.
    profile.cards.GetByIndex(top)->level(levels.MaxLevel());
    const uint16_t topCount = profile.cards.Find(top)->count();

    GrantFirstUpgrades(profile, StandInDesign());
    EXPECT_EQ(profile.cards.Find(top)->count(), topCount);
    const uint8_t level = profile.cards.Find(next)->level();
    Upgrade(0, 3, next);
    EXPECT_EQ(profile.cards.Find(next)->level(), level + 1);
}

// A change to the grant, to the upgrade prices or to the "fresh" profile can call for new values
// in the "graduate" profile, or this test fails.
TEST_F(UpgradeGrantsTest, TheGraduateProfileHoldsWhatTheGrantGivesANewPlayer) {
    GrantFirstUpgrades(profile, StandInDesign());
    const PlayerProfileInstance graduate =
        LoadStartingProfile(StartingProfiles(), "graduate", StandInDesign(), Engine::VirtualClock().UtcNow());
    EXPECT_EQ(graduate.currency.soft(), profile.currency.soft());
    for (const auto& [key, card] : profile.cards) {
        // The profile keys its cards by the index written as text, while Find takes the number.
        const Database::PlayerProfileCard* same = graduate.cards.Find(static_cast<uint16_t>(std::stoi(key)));
        ASSERT_NE(same, nullptr) << key;
        EXPECT_EQ(same->count(), card.count()) << key;
        EXPECT_EQ(same->level(), card.level()) << key;
    }
}

}  // namespace
}  // namespace Tarvex::Server
