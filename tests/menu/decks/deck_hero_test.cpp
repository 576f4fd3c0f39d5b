/*
 * Drives the hero switcher of the deck screen and checks it against the profile. Each step changes
 * the hero of the active deck, and the item then shows that hero's id and level. The tests compare
 * the two sides after each step.
 */
#include "menu/decks/deck_hero.h"

#include "client/profile/profile_instance.h"
#include "data/database/unit_tables.h"
#include "engine/ui/text.h"
#include "tests/menu/menu_fixture.h"

namespace Tarvex::Client {
namespace {

/// The hero switcher with a level text, on the game's hero table and the built profile.
class HeroSwitcher : public Testing::MenuFixture {
protected:
    HeroSwitcher() {
        item = PlaceYaml(R"(
name: Switcher
with: {HeroDeckItem: {level_text: Level}}
children: [{name: Level, with: {Text: {text: ""}}}]
)")
                   .Get<HeroDeckItem>()
                   .Get();
        // The item needs frames to start; only then does it hold the deck's hero.
        Run(0.1f);
    }
    // Read afresh from the profile, so it shows what a step wrote there and not what the item
    // believes.
    uint16_t DeckHero() { return world.Profile().Decks().ActiveSet()->HeroID(); }

    HeroDeckItem* item = nullptr;
};

TEST_F(HeroSwitcher, StepsThroughTheHeroTableBothWaysAndWraps) {
    const std::vector<Database::BinaryHero> heroes = Database::Heroes::Instance().Get();
    // With a single hero a step would lead back to itself and prove nothing.
    ASSERT_GE(heroes.size(), 2u);
    const uint16_t start = DeckHero();
    EXPECT_EQ(item->heroID, start);
    std::vector<uint16_t> seen;
    for (size_t i = 0; i < heroes.size(); ++i) {
        item->NextHero();
        seen.push_back(DeckHero());
        EXPECT_EQ(item->heroID, DeckHero());
    }
    EXPECT_EQ(seen.back(), start) << "a full round comes back to the first hero";
    for (size_t i = 0; i + 1 < heroes.size(); ++i) {
        EXPECT_NE(seen[i], seen[i + 1]);
    }
    // With heroes A, B, C and a start at A, the round gives B, C, A; one step back gives C, the
    // entry before the last.
    item->PreviousHero();
    EXPECT_EQ(DeckHero(), seen[seen.size() - 2]) << "back one step";
}

TEST_F(HeroSwitcher, ShowsTheOwnedLevelOfTheDecksHeroAndNothingForOthers) {
    Database::PlayerProfileHero owned;
    ASSERT_TRUE(world.Profile().GetPlayerHero(DeckHero(), owned));
    EXPECT_EQ(item->level_text->text, std::to_string(owned.level()));
    const std::vector<Database::BinaryHero> heroes = Database::Heroes::Instance().Get();
    for (size_t i = 0; i < heroes.size(); ++i) {
        item->NextHero();
        const bool has = world.Profile().GetPlayerHero(DeckHero(), owned);
        // `owned` is read only when the lookup succeeded, since it may otherwise hold an earlier
        // hero.
        EXPECT_EQ(item->level_text->text, has ? std::to_string(owned.level()) : std::string()) << DeckHero();
    }
}

}  // namespace
}  // namespace Tarvex::Client
