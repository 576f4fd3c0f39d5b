/*
 * Compares two profiles, the mirror and the stored one, through ProfileDifferences, which returns
 * one line of text for each difference. Each test starts from equal copies and then edits the
 * stored side, so the expected lines follow from those edits.
 */
#include "tests/harness/profile_comparison.h"

#include <gmock/gmock.h>

#include "data/profile/player_profile.h"

namespace Tarvex::Harness {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

Database::PlayerProfileCard Card(uint8_t level, uint16_t count) {
    Database::PlayerProfileCard card;
    card.level(level);
    card.count(count);
    return card;
}

TEST(ProfileDifferences, NamesEachRecordAndEntryThatDiffersWithBothReadings) {
    Database::PlayerProfileInstance mirror;
    mirror.rating.stars(351);
    mirror.currency.soft(1200);
    mirror.cards.Set(3, Card(2, 5));
    mirror.cards.Set(7, Card(1, 0));
    Database::PlayerProfileInstance stored = mirror;
    // Guards the starting point: equal profiles give no lines.
    ASSERT_THAT(ProfileDifferences(mirror, stored), IsEmpty());

    stored.rating.stars(355);
    stored.cards.Set(3, Card(2, 6));
    // Removal takes the key as text while Set takes a number; both reach the same card.
    stored.cards.Remove("7");
    stored.cards.Set(9, Card(1, 1));
    // The order matters too: the rating comes before the cards, and the cards go by rising key.
    // The untouched currency gets no line.
    EXPECT_THAT(ProfileDifferences(mirror, stored),
                ElementsAre("rating: value 1 is 351 in the mirror and 355 on the server",
                            "cards[3]: value 2 is 5 in the mirror and 6 on the server", "cards[7]: only in the mirror",
                            "cards[9]: only on the server"));
}

TEST(ProfileDifferences, CountsAndItemsOfListsDiffer) {
    Database::PlayerProfileInstance mirror;
    mirror.viewedHeroes.Add(1);
    mirror.viewedHeroes.Add(2);
    Database::PlayerProfileInstance stored = mirror;
    // List positions count from 0 but values from 1, so the second entry turning from 2 to 4 is
    // reported as value 1 of viewedHeroes[1].
    stored.viewedHeroes.Set(1, 4);
    EXPECT_THAT(ProfileDifferences(mirror, stored),
                ElementsAre("viewedHeroes[1]: value 1 is 2 in the mirror and 4 on the server"));
    // Once the lengths differ, the counts alone are reported, although entry 1 still differs.
    stored.viewedHeroes.Add(5);
    EXPECT_THAT(ProfileDifferences(mirror, stored), ElementsAre("viewedHeroes: 2 in the mirror and 3 on the server"));
}

}  // namespace
}  // namespace Tarvex::Harness
