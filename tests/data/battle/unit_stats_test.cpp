/*
 * Checks how unit stats are derived from design records and how a tutorial instance looks up its
 * events. Lookups outside a record or table give an empty result, and those with an output
 * argument also clear it. The tutorial test fills the shared Tutorial table itself and disposes of
 * it at the end.
 */
#include "data/battle/unit_stats.h"

#include <gtest/gtest.h>

#include "data/battle/minion_records.h"

namespace Tarvex::Database {
namespace {

TEST(UnitStats, StatsGrowWithLevel) {
    const MinionDefence defence{100, 0};
    // Level 1 is the base value; each further level adds the percentage to the value reached so
    // far.
    EXPECT_EQ(_health(defence, 10, 1), 100.f);
    EXPECT_EQ(_health(defence, 10, 3), 121.f);  // 100, +10, +11

    MinionOffence offence;
    offence.damage = 40;
    EXPECT_EQ(_damage(offence, 10, 2, 150), 66.f);  // 44 × 150 %
    // Double strike halves the damage of a hit: 66 / 2 = 33.
    offence.isDoubleStrike = true;
    EXPECT_EQ(_damage(offence, 10, 2, 150), 33.f);
    EXPECT_EQ(_customDamage(offence, 20, 0, 5, 100), 20.f) << "never halved";
}

TEST(UnitStats, HitTimeScalesWithSpeed) {
    MinionOffence offence;
    offence.hit = 500;
    EXPECT_EQ(_hittime(offence, 100), 500);
    EXPECT_EQ(_hittime(offence, 200), 250);
    offence.hit = 10;
    // The time is hit × 100 / speed, so 10 × 100 / 3 is cut to 333. Speed 0 gives the largest
    // 16-bit value instead of a division by zero.
    EXPECT_EQ(_hittime(offence, 3), 333);
    EXPECT_EQ(_hittime(offence, 0), UINT16_MAX);
}

TEST(UnitStats, SlotsOutsideTheRecordAreEmpty) {
    const MinionSkills skills{4, 5, 6};
    uint16_t skill = 9;
    EXPECT_TRUE(Get(skills, 2, skill));
    EXPECT_EQ(skill, 6);
    EXPECT_FALSE(Get(skills, 3, skill));
    EXPECT_EQ(skill, 0);

    EffectEventEffects effects;
    effects.effect1.effect = 1;
    effects.effect3.effect = 3;
    const auto events = Events(effects);
    EXPECT_EQ(events[0].effect, 1);
    EXPECT_EQ(events[2].effect, 3);
    EXPECT_EQ(EventAt(effects, 2).effect, 3);
    EXPECT_EQ(EventAt(effects, 3).effect, 0);
    EXPECT_EQ(EventAt(effects, -1).effect, 0);
}

TEST(TutorialInstance, FindsItsEventsInTheTutorialTable) {
    BinaryTutorial tutorial;
    tutorial.index = 5;
    tutorial.events.resize(2);
    tutorial.events[0].timer = 100;
    tutorial.events[1].timer = 200;
    Tutorial::Instance().Read(tutorial);

    TutorialInstance instance{5, 1};
    EXPECT_EQ(instance.GetCurrentTriggerEvent().timer, 200);
    BinaryTutorialEvent event;
    uint8_t position = 9;
    ASSERT_TRUE(instance.TryGetPreviousCurrentTriggerEvent(event, position));
    EXPECT_EQ(event.timer, 100);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(instance.GetPreviousCurrentTriggerEventByIndex(0).timer, 100);
    EXPECT_EQ(instance.GetPreviousCurrentTriggerEventByIndex(2).timer, 0);

    // There is no previous event for trigger 0, for trigger 2 past the two events, or for an
    // unknown tutorial. The event still holds timer 100 from the call that succeeded, so the first
    // pass proves that it is cleared.
    for (const TutorialInstance none : {TutorialInstance{5, 0}, TutorialInstance{5, 2}, TutorialInstance{6, 1}}) {
        EXPECT_FALSE(none.TryGetPreviousCurrentTriggerEvent(event, position));
        EXPECT_EQ(position, 0);
        EXPECT_EQ(event.timer, 0);
    }
    EXPECT_EQ((TutorialInstance{5, 2}).GetCurrentTriggerEvent().timer, 0);
    EXPECT_EQ((TutorialInstance{6, 0}).GetCurrentTriggerEvent().timer, 0);
    Tutorial::Instance().Dispose();
}

}  // namespace
}  // namespace Tarvex::Database
