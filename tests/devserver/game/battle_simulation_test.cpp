/*
 * Drives BattleSimulation directly, without a network: Begin spawns the units, Step advances the
 * battle, and the tests read Units, Instance, Player and Result in between. They cover placing
 * squads from either side, what the computer spends, and the phases up to a winner. Loops are
 * bounded by a number of steps, not by real time. Slots count from 0 and card_index from 1, so
 * slot 4 holds card 5; card_index 0 marks units outside the hand, such as heroes.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <functional>
#include <map>

#include "data/battle/unit_stats.h"
#include "devserver/game/battle_simulation.h"
#include "tests/devserver/game/game_fixture.h"

namespace Tarvex::Server {
namespace {

using Database::BattleInstanceStatus;
using Database::MinionState;
using Testing::ArrangedBattle;
using Testing::Design;

/// The middle of the human's squad of a hand slot (the human's side and card), or nothing when it has no units.
std::optional<Vec2> SquadCentre(const BattleSimulation& battle, uint16_t card) {
    Vec2 sum{0};
    int count = 0;
    for (const auto& unit : battle.Units()) {
        // Both sides are dealt the same cards, so the card alone would mix the two squads.
        if (unit.minion.card_index != card || unit.minion.side != battle.HumanSide()) continue;
        sum += unit.minion.mposition;
        ++count;
    }
    // Leaving before the division also keeps a vanished squad distinct from one that stands at the
    // origin.
    if (count == 0) return std::nullopt;
    return sum / static_cast<float>(count);
}

// Checks done before each step, so a condition that already holds costs none. The ASSERT leaves
// only this function: the failure is recorded, but the calling test goes on.
void StepUntil(BattleSimulation& battle, const std::function<bool()>& done, int limit = 10'000) {
    for (int step = 0; step < limit && !done(); ++step) battle.Step();
    ASSERT_TRUE(done());
}

// Plays the same moves for both sides. Moves and stored positions describe the human as if on the
// left, while the units' world x is negated for a human on the right: a stored x of -6 puts the
// squad at -6 or at 6.
TEST(BattleSimulationTest, PreparationSpawnsEverySquadAndTakesMovesInLeftHalfCoordinates) {
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "right" : "left");
        BattleSetup setup = ArrangedBattle();
        setup.humanOnRight = right;
        BattleSimulation battle(Design(), setup);
        battle.Begin();
        // Applies to the expected world x alone; y is the same for both sides.
        const float mirror = right ? -1.f : 1.f;

        for (uint16_t card = 1; card <= 8; ++card) ASSERT_TRUE(SquadCentre(battle, card)) << "card " << card;
        EXPECT_LT(glm::distance(*SquadCentre(battle, 5), Vec2(-30.f * mirror, 0.f)), 1e-3f)
            << "unplaced: in formation on the parking point";
        EXPECT_LT(glm::distance(*SquadCentre(battle, 1), Vec2(-6.f * mirror, 3.f)), 2.5f) << "start position";

        const Vec2 before = *SquadCentre(battle, 5);
        // The arguments are a slot and an offset, not a target: from (-30, 0), the offset (24, 1)
        // leads to (-6, 1).
        battle.MoveSquad(4, {24.f, 1.f});
        EXPECT_LT(glm::distance(*SquadCentre(battle, 5), before + Vec2(24.f * mirror, 1.f)), 1e-3f);
        EXPECT_LT(glm::distance(*SquadCentre(battle, 5), Vec2(-6.f * mirror, 1.f)), 1e-3f) << "where the move put it";
        EXPECT_FLOAT_EQ(battle.Player(true).positions.Get(4).x, -6.f) << "the unplaced origin plus the move";

        // Withdrawn: back among the unplaced, yet a late move still places it, counted from the position sent last.
        battle.WithdrawSquad(0);
        EXPECT_LT(std::abs(SquadCentre(battle, 1)->x + 30.f * mirror), 2.5f);
        // An unplaced slot is marked by an enormous negative x, about -3.4e38 for the lowest
        // float, so any bound far outside the field tells it apart.
        EXPECT_LT(battle.Player(true).positions.Get(0).x, -1e30f);
        // The mark cannot serve as a starting point, so the offset is added to the last position
        // sent: (-6, 3) plus (2, -3) gives (-4, 0).
        battle.MoveSquad(0, {2.f, -3.f});
        EXPECT_LT(glm::distance(*SquadCentre(battle, 1), Vec2(-4.f * mirror, 0.f)), 2.5f);
        EXPECT_FLOAT_EQ(battle.Player(true).positions.Get(0).y, 0.f);

        // Slot 1 began placed and is withdrawn here, slot 2 was never placed: both squads go when
        // the timer reaches 2000, while those of slots 0 and 4 stay.
        battle.WithdrawSquad(1);
        StepUntil(battle, [&] { return battle.Instance().timer <= 2000; });
        EXPECT_FALSE(SquadCentre(battle, 2)) << "withdrawn squads leave at the cut-off";
        EXPECT_FALSE(SquadCentre(battle, 3)) << "so do squads never placed";
        EXPECT_TRUE(SquadCentre(battle, 1));
        EXPECT_TRUE(SquadCentre(battle, 5));
        // Slot 2 has no earlier position, so its move counts from the unplaced origin: -30 + 20 =
        // -10.
        battle.MoveSquad(2, {20.f, 0.f});
        ASSERT_TRUE(SquadCentre(battle, 3)) << "a late move brings a squad back";
        EXPECT_LT(glm::distance(*SquadCentre(battle, 3), Vec2(-10.f * mirror, 0.f)), 2.5f);

        StepUntil(battle, [&] { return battle.Instance().status == BattleInstanceStatus::Playing; });
        // Playing has only just begun and the move still counts, -10 + 1 = -9. Thirty steps later
        // the same move is ignored and the stored x remains -9.
        battle.MoveSquad(2, {1.f, 0.f});
        EXPECT_FLOAT_EQ(battle.Player(true).positions.Get(2).x, -9.f) << "a move sent as the preparation ended";
        for (int step = 0; step < 30; ++step) battle.Step();
        battle.MoveSquad(2, {1.f, 0.f});
        EXPECT_FLOAT_EQ(battle.Player(true).positions.Get(2).x, -9.f) << "no move once the play is under way";
    }
}

// Keys the squads by card, so each is paid for once however many units it has, and compares the
// sum with the starting mana.
TEST(BattleSimulationTest, TheComputerPlacesAHandWithinItsMana) {
    BattleSimulation battle(Design(), ArrangedBattle());
    battle.Begin();
    StepUntil(battle, [&] { return battle.Instance().status == BattleInstanceStatus::Playing; });
    std::map<uint16_t, int> squads;
    for (const auto& unit : battle.Units()) {
        if (unit.minion.side == battle.HumanSide() || unit.minion.card_index == 0) continue;
        // The arranged battle leaves the human on the left, so the computer's half has positive x.
        EXPECT_GT(unit.minion.mposition.x, 0.f) << "in its own half";
        EXPECT_LT(unit.minion.mposition.x, 12.f);
        ++squads[unit.minion.card_index];
    }
    int spent = 0;
    // card_index can look up the card record because the fixture deals card n + 1 into slot n.
    for (const auto& [card, count] : squads) spent += Design().cards.Find(card)->manaCost;
    EXPECT_GE(squads.size(), 2u);
    EXPECT_LE(spent, Design().components.First<Database::BaseGameSettings>().start_mana);
}

/// Without squads the heroes never meet: the timer runs out into additional time, then the heroes are worn down.
TEST(BattleSimulationTest, AShortPlayReachesAdditionalTimeWithinSeconds) {
    BattleSetup setup = ArrangedBattle(0);
    setup.shortPlay = true;
    BattleSimulation battle(Design(), setup);
    battle.Begin();
    battle.ReadyToBattle();
    StepUntil(battle, [&] { return battle.Instance().status == BattleInstanceStatus::Playing; });
    EXPECT_EQ(battle.Instance().timer, BattleSimulation::kMinimumPlayTimer);
    EXPECT_FALSE(battle.Instance().isAdditionalTime);
    // Taken after the timer was read at the first step of play, so the time that passes until
    // additional time cannot exceed that timer.
    const int64_t playFrom = battle.time();
    StepUntil(battle, [&] { return battle.Instance().isAdditionalTime; });
    EXPECT_LE(battle.time() - playFrom, BattleSimulation::kMinimumPlayTimer);
    EXPECT_EQ(battle.Instance().timer, Design().components.First<Database::BaseBattleSettings>().additionalTime)
        << "additional time keeps its length";
}

// With no cards on either side, the heroes decide the battle. The loop records every change of
// phase and every hero's state and health, and the checks after it replay that record.
TEST(BattleSimulationTest, TimerPhasesRunToTheEnd) {
    BattleSimulation battle(Design(), ArrangedBattle(0));
    battle.Begin();
    // Record 101 at level 1 must give the health of the first unit listed; the simulation rounds
    // the formula's result up to a whole number.
    const auto full = Database::_health(*Design().components.Store<Database::MinionDefence>().Find(101),
                                        Design().components.First<Database::BaseBattleSettings>().minions.health, 1);
    EXPECT_FLOAT_EQ(battle.Units().front().minion.health, std::ceil(full)) << "the client's level formula";
    EXPECT_EQ(battle.Instance().status, BattleInstanceStatus::Prepare);
    // Being ready does not end the preparation; it sets the remaining time to 5000.
    battle.ReadyToBattle();
    EXPECT_EQ(battle.Instance().timer, 5000);

    // The first step of a phase: from is the battle time and timer the value shown then.
    struct Phase {
        BattleInstanceStatus status;
        bool additional;
        int64_t from;
        int32_t timer;
    };
    std::vector<Phase> phases;
    // Keyed by repl.index with one entry per step, so distances within a history count steps.
    std::map<uint8_t, std::vector<std::pair<MinionState, float>>> heroes;
    for (int step = 0; step < 10'000 && !battle.Finished(); ++step) {
        battle.Step();
        const auto instance = battle.Instance();
        // Either value starts a new phase, which is why Playing is expected twice, without and
        // with additional time.
        if (phases.empty() || phases.back().status != instance.status ||
            phases.back().additional != instance.isAdditionalTime)
            phases.push_back({instance.status, instance.isAdditionalTime, battle.time(), instance.timer});
        // Only the heroes: the units that their skills bring come and go on their own.
        for (const auto& unit : battle.Units()) {
            // The layer is a set of flags, so the hero bit is masked out instead of comparing the
            // whole value.
            if ((static_cast<uint8_t>(unit.minion.layer) & static_cast<uint8_t>(Database::MinionLayerType::Hero)) != 0)
                heroes[unit.repl.index].emplace_back(unit.minion.state, unit.minion.health);
        }
    }
    ASSERT_TRUE(battle.Finished());
    using S = BattleInstanceStatus;
    const std::vector<std::pair<S, bool>> expected{
        {S::Prepare, false}, {S::Playing, false}, {S::Playing, true}, {S::FastKillingHeroes, true},
        {S::Result, true},   {S::Dispose, true},  {S::Finished, true}};
    // Must hold before the loop and the fixed indexes below read from phases.
    ASSERT_EQ(phases.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(phases[i].status, expected[i].first) << i;
        EXPECT_EQ(phases[i].additional, expected[i].second) << i;
    }
    EXPECT_GE(phases[1].timer, 3000);
    // A phase lasts until the next one starts: 4 is Result, 5 Dispose and 6 Finished.
    EXPECT_GE(phases[5].from - phases[4].from, 1000) << "Result lasts a second";
    EXPECT_GE(phases[6].from - phases[5].from, 1000) << "so does Dispose";

    const auto result = battle.Result();
    ASSERT_NE(result.winner, 0);
    int fallen = 0;
    for (const auto& [index, history] : heroes) {
        const auto firstZero = std::ranges::find_if(history, [](const auto& entry) { return entry.second == 0; });
        const auto firstDeath =
            std::ranges::find_if(history, [](const auto& entry) { return entry.first == MinionState::Death; });
        // A hero without a Death entry is the survivor and must have celebrated at some step.
        if (firstDeath == history.end()) {
            EXPECT_TRUE(
                std::ranges::any_of(history, [](const auto& e) { return e.first == MinionState::Celebrating; }));
            continue;
        }
        ++fallen;
        // If health first reads 0 at step 40, Death may come at step 43 at the earliest.
        EXPECT_GE(firstDeath - firstZero, 3) << "health 0 shows before Death";
        EXPECT_GE(std::count_if(firstDeath, history.end(), [](const auto& e) { return e.first == MinionState::Death; }),
                  9)
            << "Death repeats for about 500 ms";
    }
    EXPECT_EQ(fallen, 1);
    EXPECT_EQ(result.winner, static_cast<uint8_t>(Database::BattlePlayerSide::Left)) << "the stronger hero stands";
    EXPECT_EQ(result.left.takestars, 3);
    EXPECT_EQ(result.left.losestars, 2) << "stages lost by the worn-down winner";
}

}  // namespace
}  // namespace Tarvex::Server
