/*
 * Feeds prepared battle states to a BattleTimerSystem and checks the clock values and one-time
 * signals that Advance returns. The system remembers what it has already announced, so the order
 * of calls within a test matters, and ResetBattle comes before the first Advance in each. Timers
 * are milliseconds that count down.
 */
#include <gmock/gmock.h>

#include "battle/presentation/field/battle_timer_system.h"

namespace Tarvex::Testing {
namespace {

using Client::BattleTimerSystem;
using Database::BattleInstance;
using Database::BattleInstanceStatus;

BattleInstance Battle(BattleInstanceStatus status, int32_t timer, bool additional = false) {
    BattleInstance battle;
    battle.status = status;
    battle.timer = timer;
    battle.isAdditionalTime = additional;
    return battle;
}

// The clock is the timer less 2000 and never below 0: 12000 gives 10000, 1500 gives 0. The battle
// time beside it still carries the full timer.
TEST(BattleTimerSystemTest, ThePreparationClockLeavesOutTheLastTwoSeconds) {
    BattleTimerSystem system;
    system.ResetBattle();
    struct Case {
        int32_t timer;
        int32_t clock;
    };
    for (const Case c : {Case{1500, 0}, Case{2000, 0}, Case{12000, 10000}}) {
        const auto step = system.Advance(Battle(BattleInstanceStatus::Prepare, c.timer));
        ASSERT_TRUE(step.clock);
        EXPECT_EQ(*step.clock, c.clock) << c.timer;
        ASSERT_TRUE(step.battleTime);
        EXPECT_EQ(step.battleTime->first, c.timer);
        EXPECT_TRUE(step.battleTime->second);
    }
}

TEST(BattleTimerSystemTest, TheBattleStartsOnceAndOnlyAfterAPreparationWasSeen) {
    BattleTimerSystem joined;
    joined.ResetBattle();
    EXPECT_FALSE(joined.Advance(Battle(BattleInstanceStatus::Playing, 90000)).battleStarted)
        << "a client that joins a running fight raises no start";

    // The preparation seen here arms the start signal and the first Playing state uses it up, so
    // the second one stays silent.
    BattleTimerSystem system;
    system.ResetBattle();
    system.Advance(Battle(BattleInstanceStatus::Prepare, 3000));
    EXPECT_TRUE(system.Advance(Battle(BattleInstanceStatus::Playing, 150000)).battleStarted);
    EXPECT_FALSE(system.Advance(Battle(BattleInstanceStatus::Playing, 149000)).battleStarted);
}

TEST(BattleTimerSystemTest, OnlyTheLastMarkSpeaksAndBelowItEveryThirdUpdateDoes) {
    BattleTimerSystem system;
    system.ResetBattle();
    std::vector<std::optional<uint32_t>> spoken;
    // 11000 is the first timer here to speak, with 11000 / 1000 = 11. The next two updates are
    // silent, and the third, 10850, speaks again with its seconds rounded down to 10. It is
    // updates that are counted, not time.
    for (const int32_t timer : {130000, 121000, 70000, 61000, 11000, 10950, 10900, 10850, 10800}) {
        spoken.push_back(system.Advance(Battle(BattleInstanceStatus::Playing, timer)).secondsAlert);
    }
    const std::optional<uint32_t> none;
    EXPECT_THAT(spoken, testing::ElementsAre(none, none, none, none, 11u, none, none, 10u, none));
}

TEST(BattleTimerSystemTest, AlertsOfAdditionalTimeAndTheRecountShowOnceAndComeBackForANextBattle) {
    BattleTimerSystem system;
    system.ResetBattle();
    EXPECT_FALSE(system.Advance(Battle(BattleInstanceStatus::FastKillingHeroes, 5000)).recountAlert)
        << "no recount without the additional-time alert first";
    EXPECT_TRUE(system.Advance(Battle(BattleInstanceStatus::Playing, 30000, true)).additionalTimeAlert);
    EXPECT_FALSE(system.Advance(Battle(BattleInstanceStatus::Playing, 29000, true)).additionalTimeAlert);
    // The recount needs the additional-time alert before it and also ends that round: afterwards
    // the alert can show again without a reset, as the check below it expects.
    EXPECT_TRUE(system.Advance(Battle(BattleInstanceStatus::FastKillingHeroes, 5000)).recountAlert);
    EXPECT_FALSE(system.Advance(Battle(BattleInstanceStatus::FastKillingHeroes, 4000)).recountAlert);

    // A battle that ends in additional time without a recount: the next one shows its alert again.
    EXPECT_TRUE(system.Advance(Battle(BattleInstanceStatus::Playing, 30000, true)).additionalTimeAlert);
    system.ResetBattle();
    EXPECT_TRUE(system.Advance(Battle(BattleInstanceStatus::Playing, 30000, true)).additionalTimeAlert);
}

TEST(BattleTimerSystemTest, PauseAndLaterStatusesStopTheAlerts) {
    BattleTimerSystem system;
    system.ResetBattle();
    EXPECT_FALSE(system.Advance(Battle(BattleInstanceStatus::Playing, 1000)).stopAlerts);
    // The timer stays at 1000 throughout, so the status alone decides whether the alerts stop.
    for (const auto status : {BattleInstanceStatus::Pause, BattleInstanceStatus::Result, BattleInstanceStatus::Exit}) {
        EXPECT_TRUE(system.Advance(Battle(status, 1000)).stopAlerts);
    }
}

}  // namespace
}  // namespace Tarvex::Testing
