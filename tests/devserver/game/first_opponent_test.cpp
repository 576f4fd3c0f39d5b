#include <gtest/gtest.h>

#include <iostream>
#include <limits>
#include <set>

#include "devserver/game/battle_simulation.h"
#include "devserver/observer/battle_arrangement.h"
#include "devserver/observer/starting_profiles.h"
#include "engine/core/clock.h"
#include "engine/core/files.h"
#include "tests/devserver/game/game_fixture.h"

namespace Tarvex::Server {
namespace {

using Database::BattleInstanceStatus;
using Database::BattlePlayerSide;

struct Outcome {
    bool humanWon = false;
    int humanStars = 0;
    int computerStars = 0;
    int seconds = 0;
    /// The computer's hand slots that had a squad on the field during the play, and the most squads at once.
    size_t computerSquads = 0;
    size_t mostAtOnce = 0;
    /// The longest stretch of the play, in seconds, in which the computer had no squad on the field.
    int longestIdle = 0;
};

/// The tutorial battle that a search arranges for a starting profile, with its saved hand (a new player's whole hand,
/// placed), Fight pressed at once and nothing played in the fight (the hand leaves the screen when the fight starts).
Outcome PlayFirstBattle(const char* profileName, uint64_t seed, bool placeNothing = false) {
    const VirtualClock clock;
    const auto profile = LoadStartingProfile(ProjectFolder() / "devserver" / "observer" / "profiles", profileName,
                                             StandInDesign(), clock.UtcNow());
    auto setup = ArrangeBattle(profile, StandInDesign(), seed, true);
    if (!setup) return {};
    if (placeNothing) {
        for (uint8_t slot = 0; slot < 8; ++slot)
            setup->human.positions.Set(slot, {std::numeric_limits<float>::lowest(), 0});
    }
    BattleSimulation battle(StandInDesign(), *setup);
    battle.Begin();
    battle.ReadyToBattle();
    Outcome outcome;
    std::set<int> fielded;
    int64_t idleSince = -1;
    for (int step = 0; step < 20'000 && !battle.Finished(); ++step) {
        battle.Step();
        if (battle.Instance().status != BattleInstanceStatus::Playing) continue;
        std::set<uint16_t> now;
        for (const auto& unit : battle.Units()) {
            if (unit.minion.side == battle.HumanSide() || unit.minion.card_index == 0 || unit.minion.health <= 0)
                continue;
            now.insert(unit.minion.card_index);
            fielded.insert(unit.minion.card_index);
        }
        outcome.mostAtOnce = std::max(outcome.mostAtOnce, now.size());
        if (!now.empty()) {
            idleSince = -1;
        } else if (idleSince < 0) {
            idleSince = battle.time();
        } else {
            outcome.longestIdle = std::max(outcome.longestIdle, static_cast<int>((battle.time() - idleSince) / 1000));
        }
    }
    const auto result = battle.Result();
    const bool left = battle.HumanSide() == BattlePlayerSide::Left;
    outcome.humanWon = result.winner == static_cast<uint8_t>(battle.HumanSide());
    outcome.humanStars = left ? result.left.takestars : result.right.takestars;
    outcome.computerStars = left ? result.right.takestars : result.left.takestars;
    outcome.seconds = result.battleLasting;
    outcome.computerSquads = fielded.size();
    return outcome;
}

/// A new player's placed starting hand beats the first opponent most of the time, yet the opponent fields a real
/// army: more than one squad, two at once, and never a moment of the play without one.
TEST(FirstOpponentTest, ANewPlayersStartingHandMostlyWinsAgainstARealArmy) {
    constexpr int kSeeds = 12;
    int wins = 0;
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const Outcome outcome = PlayFirstBattle("fresh", seed);
        std::cout << "seed " << seed << ": " << (outcome.humanWon ? "won " : "lost ") << outcome.humanStars << "-"
                  << outcome.computerStars << " in " << outcome.seconds << " s; the computer fielded "
                  << outcome.computerSquads << " squads, at most " << outcome.mostAtOnce << " at once\n";
        wins += outcome.humanWon ? 1 : 0;
        EXPECT_GE(outcome.computerSquads, 2u);
        EXPECT_GE(outcome.mostAtOnce, 2u);
        EXPECT_EQ(outcome.longestIdle, 0) << "seconds without a squad of the computer on the field";
    }
    EXPECT_GE(wins, kSeeds * 2 / 3);
}

/// The opponent's restraint answers a placed hand: a player who places nothing is beaten before the time runs out.
TEST(FirstOpponentTest, APlayerWhoPlacesNothingLoses) {
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        const Outcome outcome = PlayFirstBattle("fresh", seed, true);
        EXPECT_FALSE(outcome.humanWon) << "seed " << seed;
        EXPECT_LT(outcome.seconds, 180) << "seed " << seed;
    }
}

}  // namespace
}  // namespace Tarvex::Server
