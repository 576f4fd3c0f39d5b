/*
 * Pins the plain functions behind skill aiming: the dragged icon's size and place, the delays,
 * timers and faders, the battle statuses that take input, and where previews put traps and which
 * totem they show. No scene or world is needed, as the expectations check direct calls with fixed
 * arguments.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/interface/skills/drag_previews.h"
#include "battle/interface/skills/skill_aim.h"
#include "data/battle/squad_formation.h"

namespace Tarvex::Client {
namespace {

using Database::BattleInstanceStatus;

TEST(SkillAimTest, TheDraggedIconShrinksOverTheBandBelowTheBorderAndNeverMovesDown) {
    constexpr float border = 500;
    EXPECT_FLOAT_EQ(SkillAim::DragScale(300, border), 1) << "below the band";
    // The band is 80 pixels high: (500 - 460) / 80 = 0.5. At 300 the quotient is 2.5 and is held
    // at 1; above the border it is negative and is held at 0.
    EXPECT_FLOAT_EQ(SkillAim::DragScale(460, border), 0.5f) << "40 pixels below the border: half";
    EXPECT_FLOAT_EQ(SkillAim::DragScale(500, border), 0) << "on the border the preview shows";
    EXPECT_FLOAT_EQ(SkillAim::DragScale(700, border), 0);
    // The arguments are the icon's start, the pointer's start and the pointer now. x becomes 100 +
    // 30 = 130, while the -100 in y is dropped; the upward move below gives 50 + 60 = 110.
    const Vec2 down = SkillAim::DragPosition({100, 50}, {400, 300}, {430, 200});
    EXPECT_FLOAT_EQ(down.x, 130);
    EXPECT_FLOAT_EQ(down.y, 50) << "a pointer moved down leaves the icon where the drag began";
    EXPECT_FLOAT_EQ(SkillAim::DragPosition({100, 50}, {400, 300}, {400, 360}).y, 110);
}

TEST(SkillAimTest, ReturnDelaysTimersFadersAndTheStatusesThatTakeInput) {
    // Milliseconds are cut to whole seconds, not rounded, so 1999 counts as 1.
    EXPECT_FLOAT_EQ(SkillAim::ReturnDelay(1999), 1);
    EXPECT_FLOAT_EQ(SkillAim::ReturnDelay(999), 0);
    EXPECT_EQ(SkillAim::TimerText(2999), "2");
    EXPECT_EQ(SkillAim::TimerText(999), "0");
    // 300 does not fit a byte and wraps: 300 - 256 = 44.
    EXPECT_EQ(SkillAim::TimerText(300000), "44") << "300 s as one byte";
    EXPECT_FLOAT_EQ(SkillAim::Fader(5000, 10000), 0.5f);
    EXPECT_FLOAT_EQ(SkillAim::Fader(20000, 10000), 1);
    EXPECT_FLOAT_EQ(SkillAim::Fader(5000, 0), 0) << "no cooldown divides nothing";
    EXPECT_TRUE(SkillAim::TakesInput(BattleInstanceStatus::Playing, false));
    EXPECT_TRUE(SkillAim::TakesInput(BattleInstanceStatus::Pause, false));
    EXPECT_FALSE(SkillAim::TakesInput(BattleInstanceStatus::Prepare, false));
    EXPECT_FALSE(SkillAim::TakesInput(BattleInstanceStatus::AdditionalTIme, false));
    // The second argument marks a rejoined battle and widens the statuses that take input, but
    // Result stays refused.
    EXPECT_TRUE(SkillAim::TakesInput(BattleInstanceStatus::Waiting, true)) << "a rejoined battle: all before Result";
    EXPECT_FALSE(SkillAim::TakesInput(BattleInstanceStatus::Result, true));
}

TEST(DragPreviewsTest, TrapsSpreadWithTheDistanceToTheHeroWithinTheirCaps) {
    constexpr float width = 30, height = 12;
    const Vec3 at{0, 0.1f, 0};
    // Near the hero both factors are 1: the traps stand as a squad of three at unit spacing.
    for (int i = 0; i < 3; ++i) {
        // The expected shape comes from the squad formation itself, so this test fixes only the
        // spread. The formation's y maps to the world's z.
        const Vec2 u = Database::SquadPosUtils::GetPoligonSquadUnitPosition(3, static_cast<uint8_t>(i), false, 1);
        const Vec3 near = TrapPosition(at, 0, width, height, 3, i);
        EXPECT_FLOAT_EQ(near.x, u.x);
        EXPECT_FLOAT_EQ(near.z, u.y);
        EXPECT_FLOAT_EQ(near.y, at.y);
        // Far away: across capped at width / height, along at height / 2.
        const Vec3 far = TrapPosition(at, 1000, width, height, 3, i);
        // With a grid of 30 by 12 the caps are 30 / 12 = 2.5 across and 12 / 2 = 6 along.
        EXPECT_FLOAT_EQ(far.x, u.x * width / height);
        EXPECT_FLOAT_EQ(far.z, u.y * height / 2);
    }
    // With both sizes 0 the plain quotient 0 / 0 would be NaN.
    EXPECT_TRUE(std::isfinite(TrapPosition(at, 5, 0, 0, 3, 1).x)) << "no grid divides nothing";
}

TEST(DragPreviewsTest, TheTotemFollowsTheGroundUnderThePoint) {
    // The flag wins over the number, so even 3 gives index 0. Without it exactly 0 gives 1, and as
    // little as 0.01 gives 2.
    EXPECT_EQ(TotemIndex(true, 3), 0);
    EXPECT_EQ(TotemIndex(false, 0), 1);
    EXPECT_EQ(TotemIndex(false, 0.01f), 2);
}

}  // namespace
}  // namespace Tarvex::Client
