/*
 * Drives a tutorial script against a simulated battle and checks which position it tells the
 * client, what moves it on, and what its events do to the battle. A test builds a record of
 * events, a battle over the arranged setup and a script made from the record. Time is passed in by
 * hand as milliseconds, first to Start and then to Step, Tap, PlayerSpawned and Due. The battle
 * has a clock of its own that moves by its own Step, so a test that needs both advances them in
 * one loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "devserver/game/battle_simulation.h"
#include "devserver/game/tutorial_script.h"
#include "tests/devserver/game/game_fixture.h"

namespace Tarvex::Server {
namespace {

using Database::BattleInstanceStatus;
using Database::BinaryTutorial;
using Database::BinaryTutorialEvent;
using Database::TutorialEvent;
using Database::TutorialEventTrigger;
using Testing::ArrangedBattle;
using Testing::Design;

// Three events that end in three different ways: after 500 ms, on a tap, on a placed squad. The
// last has no message but still has to be passed before the script is finished.
BinaryTutorial Record() {
    BinaryTutorial record;
    record.index = 1;
    record.events = {
        BinaryTutorialEvent{.timer = 500, .trigger = TutorialEventTrigger::OnTimerEnd, .message = "First"},
        BinaryTutorialEvent{.trigger = TutorialEventTrigger::OnTap, .message = "Second"},
        BinaryTutorialEvent{.trigger = TutorialEventTrigger::OnPlayerMinionSpawn},
    };
    return record;
}

/// The positions told from `from` to `to` ms, polled every 50 ms.
std::vector<uint8_t> Told(TutorialScript& script, int64_t from, int64_t to) {
    // Due may answer differently on the same state, since it remembers what it has told, so the
    // windows given here must follow each other in time. Both ends count: 1500 to 1700 makes five
    // polls.
    std::vector<uint8_t> told;
    for (int64_t now = from; now <= to; now += 50) {
        if (const std::optional<uint8_t> position = script.Due(now)) told.push_back(*position);
    }
    return told;
}

TEST(TutorialScript, TellsEachPositionInOrderAndRepeatsTheCurrentOne) {
    const BinaryTutorial record = Record();
    BattleSimulation battle(Design(), ArrangedBattle());
    TutorialScript script(1, record);
    EXPECT_EQ(script.Due(0), std::nullopt) << "nothing before the client is ready";
    script.Start(1000);
    // At 1200 only 200 of the 500 ms have run. At 1500 the timer is exactly used up, and that is
    // enough to advance.
    script.Step(1200, battle);
    EXPECT_EQ(script.current(), 0);
    script.Step(1500, battle);
    EXPECT_EQ(script.current(), 1) << "the timer of event 0 ran out";
    // The script already stands at 1, yet 0 was never told and still goes first. One poll gives
    // one position at most, so 0 and 1 take two of the five polls and the other three are empty.
    EXPECT_EQ(Told(script, 1500, 1700), (std::vector<uint8_t>{0, 1}));
    EXPECT_EQ(Told(script, 1750, 3600), (std::vector<uint8_t>{})) << "no news for a while";
    // Position 1 was told by 1700 at the latest and is repeated about two seconds later, once in
    // these two polls.
    EXPECT_EQ(Told(script, 3650, 3700), (std::vector<uint8_t>{1})) << "then the current position again";
}

TEST(TutorialScript, TapsCountOnlyWhileATapIsAwaitedAndNotRightAfterAnAdvance) {
    const BinaryTutorial record = Record();
    BattleSimulation battle(Design(), ArrangedBattle());
    TutorialScript script(1, record);
    script.Start(0);
    script.Tap(100, battle);
    EXPECT_EQ(script.current(), 0) << "event 0 waits for its timer";
    // This advance at 500 starts the grace period in which a further tap is ignored.
    script.Step(500, battle);
    ASSERT_EQ(script.current(), 1);
    // The limit is tested from both sides: one millisecond short of kTapGrace the tap is dropped,
    // at exactly kTapGrace it counts.
    script.Tap(500 + TutorialScript::kTapGrace - 1, battle);
    EXPECT_EQ(script.current(), 1) << "the second tap of one card drop";
    script.Tap(500 + TutorialScript::kTapGrace, battle);
    EXPECT_EQ(script.current(), 2);
    script.Tap(5000, battle);
    EXPECT_EQ(script.current(), 2) << "event 2 waits for a placed squad";
    script.PlayerSpawned(5000, battle);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(script.Awaited(), std::nullopt);
}

TEST(TutorialScript, TheHeldPreparationStopsAboveTheReadyTimerAndRunsOnOnceLetGo) {
    BattleSimulation battle(Design(), ArrangedBattle());
    battle.Begin();
    battle.HoldPreparation(true);
    const int32_t start = battle.Instance().timer;
    for (int step = 0; step < 2000; ++step) battle.Step();
    EXPECT_EQ(battle.Instance().status, BattleInstanceStatus::Prepare);
    // Strictly above: while held, the clock must not get down to kReadyTimer, however many steps
    // are run.
    EXPECT_GT(battle.Instance().timer, BattleSimulation::kReadyTimer);
    // The clock may lose the way from its start down to kHeldTimer, or 2500 where that way is
    // shorter, with 50 to spare.
    EXPECT_LE(start - battle.Instance().timer, std::max(start - BattleSimulation::kHeldTimer, 2500) + 50);
    battle.HoldPreparation(false);
    // The status ends the loop. The 2000 steps are only a ceiling, so that a preparation that
    // never ends fails the test and does not hang it.
    for (int step = 0; step < 2000 && battle.Instance().status == BattleInstanceStatus::Prepare; ++step) battle.Step();
    EXPECT_NE(battle.Instance().status, BattleInstanceStatus::Prepare);
}

TEST(TutorialScript, ThePreparationWaitsForTheTapOrTheSquadThatTheScriptAwaitsButNotForItsTimer) {
    const BinaryTutorial record = Record();
    // Steps the battle and the script for `ms` milliseconds from `now`; whether the preparation is still on.
    const auto stillPreparing = [](TutorialScript& script, BattleSimulation& battle, int64_t& now, int64_t ms) {
        // The caller's clock is advanced through the reference, so the next call goes on where
        // this one stopped and the script never sees time run back. The script steps first, so
        // that what it awaits at this moment is settled before the battle's clock moves.
        for (const int64_t end = now + ms; now < end; now += BattleSimulation::kStep) {
            script.Step(now, battle);
            battle.Step();
        }
        return battle.Instance().status == BattleInstanceStatus::Prepare;
    };
    BattleSimulation battle(Design(), ArrangedBattle());
    battle.Begin();
    TutorialScript script(1, record);
    script.Start(0);
    int64_t now = 0;
    // Within these 60000 ms the 500 ms timer of event 0 runs out, so the script spends nearly all
    // of them awaiting the tap.
    ASSERT_TRUE(stillPreparing(script, battle, now, 60000)) << "event 1 waits for the tap of its message";
    script.Tap(now, battle);
    ASSERT_EQ(script.Awaited(), TutorialEventTrigger::OnPlayerMinionSpawn);
    EXPECT_TRUE(stillPreparing(script, battle, now, 60000)) << "the player has all the time to place the squad";
    script.PlayerSpawned(now, battle);
    EXPECT_FALSE(stillPreparing(script, battle, now, 60000)) << "the script has run: the clock runs out";

    // A script that waits for its timer holds nothing.
    BinaryTutorial timed;
    // The timer outlasts the 59000 ms stepped below, so the preparation ends while the script
    // still waits. The end can't be put down to a finished script.
    timed.events = {BinaryTutorialEvent{.timer = 60000, .trigger = TutorialEventTrigger::OnTimerEnd}};
    BattleSimulation other(Design(), ArrangedBattle());
    other.Begin();
    TutorialScript waiting(1, timed);
    waiting.Start(0);
    int64_t then = 0;
    EXPECT_FALSE(stillPreparing(waiting, other, then, 59000));
}

TEST(TutorialScript, FiredEventsSetTheManaFreeTheComputerAndPlaceItsSquads) {
    BattleSimulation battle(Design(), ArrangedBattle());
    // Taken from the computer's own deck, because only a card it holds can be spawned for it, as
    // the refused 60000 further down shows.
    const uint16_t computerCard = battle.setup().opponent.deck.Get(0).index;
    BinaryTutorial record;
    record.index = 2;
    // Three taps pass the first three events. The fourth keeps the script unfinished after them.
    record.events = {
        BinaryTutorialEvent{.type = TutorialEvent::SetMana, .trigger = TutorialEventTrigger::OnTap, .param_0 = 3},
        BinaryTutorialEvent{.type = TutorialEvent::SpawnUnit,
                            .trigger = TutorialEventTrigger::OnTap,
                            .param_0 = computerCard,
                            .param_x = -6,
                            .param_y = 2},
        BinaryTutorialEvent{.type = TutorialEvent::EnableBot, .trigger = TutorialEventTrigger::OnTap},
        BinaryTutorialEvent{.trigger = TutorialEventTrigger::OnTap},
    };
    TutorialScript script(2, record);
    // Called before Begin, so that the computer is held back from the first step of the battle.
    // Whether it is held depends on the record having an EnableBot event.
    script.Prepare(battle);
    EXPECT_FALSE(battle.ComputerPlays()) << "a script that frees the computer holds it back until then";
    battle.Begin();
    script.Start(0);
    // The taps lie 1000 ms apart so that none falls into the grace period after the one before.
    for (int64_t now : {1000, 2000, 3000}) script.Tap(now, battle);
    EXPECT_EQ(battle.HumanMana(), 3);
    EXPECT_TRUE(battle.ComputerPlays());
    // The computer plays the right half: the step's point is mirrored there.
    const auto units = battle.Units();
    // Only x changes its sign: the step's (-6, 2) is looked for at (6, 2). One unit within 2.5 is
    // enough, as the units of a squad need not stand on the point itself.
    const bool standsThere = std::ranges::any_of(units, [&](const Database::MinionSnapshot& unit) {
        return unit.minion.card_index == computerCard && unit.minion.side != battle.HumanSide() &&
               glm::distance(unit.minion.mposition, Vec2(6, 2)) < 2.5f;
    });
    EXPECT_TRUE(standsThere) << "the squad of the spawned card stands where the step says";
    EXPECT_FALSE(battle.SpawnComputerSquad(uint16_t{60000}, Vec2(-6, 2))) << "a card the computer lacks";

    BattleSimulation free(Design(), ArrangedBattle());
    TutorialScript(1, Record()).Prepare(free);
    EXPECT_TRUE(free.ComputerPlays()) << "without EnableBot the computer plays as ever";
}

}  // namespace
}  // namespace Tarvex::Server
