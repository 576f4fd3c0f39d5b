/*
 * Drives sandbox battles through the handlers of the client's editor messages and through the
 * battle's own sandbox methods, then reads the snapshots. Each test begins a battle and steps it
 * to Playing before it sends a command. Commands act at once, so their results are read without
 * another step. The last test sends them to an ordinary battle, which must refuse them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/database/sandbox_skill_row.h"
#include "devserver/game/battle_simulation.h"
#include "devserver/game/sandbox_messages.h"
#include "tests/devserver/game/game_fixture.h"

namespace Tarvex::Server {
namespace {

using Database::BattleInstanceStatus;
using Testing::ArrangedBattle;
using Testing::Design;

BattleSetup SandboxSetup() {
    BattleSetup setup = ArrangedBattle();
    setup.sandbox = true;
    // An empty deck leaves the opponent its hero but no squads of cards.
    setup.opponent.deck.real_length = 0;
    return setup;
}

// Returns void because a fatal gtest assertion needs it. The assertion leaves only this helper,
// not the test that called it.
void StepTo(BattleSimulation& battle, BattleInstanceStatus status) {
    for (int step = 0; step < 2000 && battle.Instance().status != status; ++step) battle.Step();
    ASSERT_EQ(battle.Instance().status, status);
}

size_t UnitsOf(const BattleSimulation& battle, uint16_t db) {
    const auto units = battle.Units();
    return static_cast<size_t>(std::ranges::count_if(units, [&](const auto& unit) { return unit.repl.db == db; }));
}

/// The health of the hero of this side.
float HeroHealth(const BattleSimulation& battle, Database::BattlePlayerSide side) {
    for (const auto& unit : battle.Units()) {
        const bool hero =
            (static_cast<uint8_t>(unit.minion.layer) & static_cast<uint8_t>(Database::MinionLayerType::Hero)) != 0;
        if (hero && unit.minion.side == side) return unit.minion.health;
    }
    // A function that returns a value cannot use ASSERT, so the failure is recorded and -1
    // returned, which also fails the callers' checks for 0 or above 0.
    ADD_FAILURE() << "no hero on side " << static_cast<int>(side);
    return -1;
}

Database::BattlePlayerSide EnemySide(const BattleSimulation& battle) {
    return battle.HumanSide() == Database::BattlePlayerSide::Left ? Database::BattlePlayerSide::Right
                                                                  : Database::BattlePlayerSide::Left;
}

/// 19 as the client's editor sends it.
Database::GameCommand::SandboxMinionRequest SquadRequest(uint16_t db, float health, uint16_t count, uint8_t level) {
    return {.minion = db,
            .hp = health,
            .damage = 45,
            .duration = 1100,
            .aggro = 5,
            .hit = 450,
            .speed = 1,
            .collider = 0.45f,
            .countInSquad = count,
            .level = level};
}

TEST(SandboxBattleTest, HasNoClockAndSpawnsTheEditedSquadWithItsValues) {
    BattleSimulation battle(Design(), SandboxSetup());
    battle.Begin();
    EXPECT_TRUE(battle.Instance().isSandbox);
    StepTo(battle, BattleInstanceStatus::Playing);
    const int32_t timer = battle.Instance().timer;
    // The timer is read before these steps and must be the same after them, as a sandbox battle
    // does not count down.
    for (int step = 0; step < 400; ++step) battle.Step();
    EXPECT_EQ(battle.Instance().status, BattleInstanceStatus::Playing) << "20 s on: no additional time, no fast kill";
    EXPECT_EQ(battle.Instance().timer, timer);

    // Counted first because the human's own squads may already include this unit.
    const size_t before = UnitsOf(battle, 1);
    SpawnInSandbox(battle, SquadRequest(1, 999, 3, 2));
    EXPECT_EQ(UnitsOf(battle, 1), before + 3);
    const auto units = battle.Units();
    const auto spawned = std::ranges::find_if(units, [&](const auto& unit) {
        // Level and side narrow the search to units that match the request.
        return unit.repl.db == 1 && unit.minion.level == 2 && unit.minion.side == battle.HumanSide();
    });
    ASSERT_NE(spawned, units.end());
    EXPECT_GT(spawned->minion.health, 999.f) << "the edited health, grown by the level";

    SpawnInSandbox(battle, SquadRequest(1, 999, 0, 2));
    SpawnInSandbox(battle, SquadRequest(9999, 999, 3, 2));
    EXPECT_EQ(UnitsOf(battle, 1), before + 3) << "no count, or no such unit, places nothing";
}

TEST(SandboxBattleTest, CastsTheSkillOfItsRowPositionAtThePointAndEndsThroughItsResult) {
    BattleSimulation battle(Design(), SandboxSetup());
    battle.Begin();
    StepTo(battle, BattleInstanceStatus::Playing);
    const std::vector<uint16_t> row = Database::SandboxSkillRow(Design());
    // The cast below uses position 1, so the row needs at least two skills.
    ASSERT_GE(row.size(), 2u);
    const size_t effects = battle.Effects().size();
    // The index is a position in the sandbox row, not a skill's index in the design data: 1 means
    // whatever skill `row[1]` names.
    CastInSandbox(battle, {.index = 1, .x = -4.f, .y = 2.f});
    const auto cast = battle.Effects();
    ASSERT_GT(cast.size(), effects);
    // New effects are added at the end, so the last one belongs to this cast.
    EXPECT_EQ(cast.back().database.db, Design().skills.Find(row[1])->effects.front());
    EXPECT_FLOAT_EQ(cast.back().effect.position.x, -4.f);
    // Positions count from 0, so the row's size is the first one outside it.
    EXPECT_FALSE(battle.CastSandboxSkill(static_cast<uint8_t>(row.size()), {0, 0})) << "past the row's end";

    battle.ExitSandbox();
    // Leaving does not finish the battle at once: it passes through Result, with the human as
    // winner, and needs further steps to finish.
    StepTo(battle, BattleInstanceStatus::Result);
    EXPECT_EQ(battle.Result().winner, static_cast<uint8_t>(battle.HumanSide()));
    for (int step = 0; step < 200 && !battle.Finished(); ++step) battle.Step();
    EXPECT_TRUE(battle.Finished());
}

TEST(SandboxBattleTest, TheDebugKillFellsTheNamedHero) {
    BattleSimulation battle(Design(), SandboxSetup());
    battle.Begin();
    StepTo(battle, BattleInstanceStatus::Playing);
    ASSERT_GT(HeroHealth(battle, EnemySide(battle)), 0.f);
    KillInSandbox(battle, {.side = Database::FastHeroKill::Enemy});
    // The felled hero must still be among the units with health 0; if it were gone, the helper
    // would report a failure.
    EXPECT_EQ(HeroHealth(battle, EnemySide(battle)), 0.f);
    EXPECT_GT(HeroHealth(battle, battle.HumanSide()), 0.f) << "only the side named";
}

TEST(SandboxBattleTest, AnOrdinaryBattleTakesNoneOfTheSandboxsCommands) {
    BattleSimulation battle(Design(), ArrangedBattle());
    battle.Begin();
    StepTo(battle, BattleInstanceStatus::Playing);
    KillInSandbox(battle, {.side = Database::FastHeroKill::Enemy});
    EXPECT_GT(HeroHealth(battle, EnemySide(battle)), 0.f) << "a debug kill would hand a player the win";
    // The direct calls must return false as well, so the refusal lies in the battle and not just
    // in the message handlers.
    EXPECT_FALSE(battle.KillSandboxHero(false));
    // Counts all units, so a squad placed on either side would show.
    const size_t before = battle.Units().size();
    SpawnInSandbox(battle, SquadRequest(1, 999, 3, 2));
    EXPECT_EQ(battle.Units().size(), before);
    EXPECT_FALSE(battle.SpawnSandboxSquad({.db = 1, .health = 10, .count = 3}));
    EXPECT_FALSE(battle.CastSandboxSkill(0, {0, 0}));
}

}  // namespace
}  // namespace Tarvex::Server
