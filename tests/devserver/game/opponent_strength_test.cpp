#include <gtest/gtest.h>

#include <iostream>
#include <limits>
#include <set>
#include <string>

#include "devserver/game/battle_simulation.h"
#include "devserver/observer/battle_arrangement.h"
#include "devserver/observer/opponents.h"
#include "devserver/observer/starting_profiles.h"
#include "engine/core/clock.h"
#include "engine/core/files.h"
#include "tests/devserver/game/game_fixture.h"

namespace Tarvex::Server {
namespace {

using Database::BattlePlayerSide;

/// How the human places its hand before pressing Fight.
enum class Placing {
    /// As a player who spends the placing budget: squads in hand order while the budget lasts, in turns on the two
    /// lanes, near the river.
    Spent,
    /// The profile's saved start positions (two squads).
    Saved,
    /// Only the first saved squad: most of the hand left out.
    OneSquad,
    /// Every saved squad, piled at the back of the upper lane.
    PiledAtTheBack,
};

/// Whether the human wins a search's battle for a starting profile at a rating, placed so and with nothing played
/// in the fight.
bool HumanWins(const char* profileName, uint32_t rating, uint64_t seed, Placing placing) {
    const VirtualClock clock;
    auto profile = LoadStartingProfile(ProjectFolder() / "devserver" / "observer" / "profiles", profileName,
                                       StandInDesign(), clock.UtcNow());
    profile.rating.current(rating);
    auto setup = ArrangeBattle(profile, StandInDesign(), seed);
    if (!setup) return false;
    if (placing == Placing::Spent) {
        const auto base = StandInDesign().components.First<Database::BaseGameSettings>();
        int budget = Database::PlayerProfileInstance::MaxMana(profile.level.level(), base);
        for (uint8_t slot = 0; slot < setup->human.deck.real_length; ++slot) {
            const Database::BinaryCard* card = StandInDesign().cards.Find(setup->human.deck.Get(slot).index);
            if (!card || card->manaCost > budget) {
                setup->human.positions.Set(slot, {std::numeric_limits<float>::lowest(), 0});
                continue;
            }
            budget -= card->manaCost;
            setup->human.positions.Set(slot, {slot % 4 < 2 ? -4.5f : -7.5f, slot % 2 == 0 ? 3.f : -3.f});
        }
    }
    bool first = true;
    for (uint8_t slot = 0; slot < 8 && placing != Placing::Spent; ++slot) {
        const auto saved = setup->human.positions.Get(slot);
        if (saved.x <= -1e30f) continue;
        if (placing == Placing::OneSquad && !first)
            setup->human.positions.Set(slot, {std::numeric_limits<float>::lowest(), 0});
        if (placing == Placing::PiledAtTheBack) setup->human.positions.Set(slot, {-10.f, 4.5f});
        first = false;
    }
    BattleSimulation battle(StandInDesign(), *setup);
    battle.Begin();
    battle.ReadyToBattle();
    for (int step = 0; step < 20'000 && !battle.Finished(); ++step) battle.Step();
    return battle.Result().winner == static_cast<uint8_t>(battle.HumanSide());
}

int Wins(const char* profileName, uint32_t rating, int seeds, Placing placing) {
    int wins = 0;
    for (uint64_t seed = 1; seed <= static_cast<uint64_t>(seeds); ++seed)
        wins += HumanWins(profileName, rating, seed, placing) ? 1 : 0;
    return wins;
}

/// Opponents come from the design data by arena: names from the bot names, and other heroes and decks at rating 470
/// than at 30; the tutorial battle keeps its training opponent.
TEST(OpponentStrengthTest, OpponentsAreDrawnByArena) {
    std::set<std::string> names;
    std::set<uint16_t> lowHeroes, highHeroes;
    int lowLevels = 0, highLevels = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        const auto low = FindOpponent(30, false, StandInDesign(), seed);
        const auto high = FindOpponent(470, false, StandInDesign(), seed);
        ASSERT_TRUE(low && high);
        names.insert(low->name.str());
        names.insert(high->name.str());
        EXPECT_TRUE(low->name.str().starts_with("locale:")) << low->name.str();
        lowHeroes.insert(low->hero.index);
        highHeroes.insert(high->hero.index);
        for (uint8_t slot = 0; slot < 8; ++slot) {
            lowLevels += low->deck.Get(slot).level;
            highLevels += high->deck.Get(slot).level;
        }
        EXPECT_NEAR(static_cast<double>(high->rating), 470, 47);
        EXPECT_EQ(low->skill, 0.f) << "the first arena's opponent holds back";
        EXPECT_GT(high->skill, 0.f);
    }
    EXPECT_GE(names.size(), 4u);
    EXPECT_GE(lowHeroes.size(), 2u);
    for (const uint16_t hero : highHeroes) EXPECT_FALSE(lowHeroes.contains(hero)) << "hero " << hero;
    EXPECT_GT(highLevels, lowLevels);

    const auto tutorial = FindOpponent(0, true, StandInDesign(), 3);
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(tutorial->name.str(), "bots:1:title");
    EXPECT_EQ(tutorial->skill, 0.f);
}

TEST(OpponentStrengthTest, SkillGrowsWithTheRating) {
    EXPECT_EQ(OpponentSkill(0, StandInDesign()), 0.f);
    EXPECT_EQ(OpponentSkill(99, StandInDesign()), 0.f);
    EXPECT_GT(OpponentSkill(150, StandInDesign()), 0.f);
    EXPECT_GT(OpponentSkill(470, StandInDesign()), OpponentSkill(150, StandInDesign()));
    EXPECT_LE(OpponentSkill(5000, StandInDesign()), 1.f);
}

/// At the third arena a player who places well still wins most battles, and one who places badly loses some: the
/// outcome is the simulation's, decided by the placing.
TEST(OpponentStrengthTest, AtTheThirdArenaBadPlacingLosesBattles) {
    constexpr int kSeeds = 8;
    const int spent = Wins("veteran", 350, kSeeds, Placing::Spent);
    const int saved = Wins("veteran", 350, kSeeds, Placing::Saved);
    const int oneSquad = Wins("veteran", 350, kSeeds, Placing::OneSquad);
    const int piled = Wins("veteran", 350, kSeeds, Placing::PiledAtTheBack);
    std::cout << "at rating 350 of " << kSeeds << ": budget spent " << spent << ", two saved squads " << saved
              << ", one squad " << oneSquad << ", piled at the back " << piled << " won\n";
    EXPECT_GE(spent, kSeeds / 2);
    EXPECT_LT(saved, kSeeds);
    EXPECT_LT(oneSquad, kSeeds);
    EXPECT_LT(piled, kSeeds);
    EXPECT_LT(oneSquad + piled, 2 * spent);
}

}  // namespace
}  // namespace Tarvex::Server
