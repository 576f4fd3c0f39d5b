/*
 * Checks the arithmetic behind squad placement, the mana display, the pendulum and the hand row.
 * Everything here is a pure function called with plain numbers: no scene, clock or fixture is
 * involved. The cases concentrate on limits and on inputs that would otherwise divide by zero or
 * normalise a zero vector.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "battle/interface/placement/hand_row_fit.h"
#include "battle/interface/placement/interface_effects.h"
#include "battle/interface/placement/mana_displays.h"
#include "battle/interface/placement/squad_rules.h"

namespace Tarvex::Client {
namespace {

using namespace SquadRules;

TEST(SquadRulesTest, APushLeavesTheOtherSquadExactlyOneSpacingAway) {
    struct Case {
        const char* name;
        Vec3 own, other, moved;
    };
    const Case cases[] = {
        {"one unit apart", {-7, 0, 0}, {-6, 0, 0}, {-4.5f, 0, 0}},
        {"diagonal", {-7, 0, 0}, {-6, 0, 1}, Vec3(-7, 0, 0) + glm::normalize(Vec3(1, 0, 1)) * 2.5f},
        {"on the same point", {-5, 0, 2}, {-5, 0, 2}, Vec3(-5, 0, 2) + glm::normalize(Vec3(-2, 0, -2)) * 0.5f},
        // Two squads on the goal point itself would make a zero direction: they part along +x.
        {"both on the goal", {-7, 0, 0}, {-7, 0, 0}, {-6.5f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Push returns an offset for the other squad, not a position. For squads at different
        // points it ends 2.5 from `own`: from (-7, 0, 0) towards (-6, 0, 0) that is x -4.5. Squads
        // on one point have no direction between them, so the step is 0.5 towards the goal point
        // (-7, 0, 0) instead.
        const Vec3 moved = c.other + Push(c.own, c.other, 2.5f);
        EXPECT_NEAR(moved.x, c.moved.x, 1e-5f);
        EXPECT_NEAR(moved.z, c.moved.z, 1e-5f);
        EXPECT_TRUE(std::isfinite(moved.x));
    }
}

TEST(SquadRulesTest, SwapReachManaAndTheCardScale) {
    EXPECT_TRUE(WithinSwapReach({-7, 0, 0}, {-7, 0, 1.125f}, 2.5f)) << "0.45 of the spacing, inclusive";
    EXPECT_FALSE(WithinSwapReach({-7, 0, 0}, {-7, 0, 1.13f}, 2.5f));

    // A budget of 6 with 4 spent: a 6-cost card fits once a squad of 4 or more leaves.
    EXPECT_TRUE(EnoughManaForChange(6, 4, 6, 4));
    EXPECT_FALSE(EnoughManaForChange(6, 4, 6, 3));

    // The card keeps full size half a card below the border, shrinks to 0 at it and stays 0 above.
    EXPECT_FLOAT_EQ(CardScale(300, 200, 200), 1);
    // The distance below the border is divided by half the card's height: (300 - 250) / 100 = 0.5.
    // The result is held between 0 and 1.
    EXPECT_FLOAT_EQ(CardScale(300, 250, 200), 0.5f);
    EXPECT_FLOAT_EQ(CardScale(300, 300, 200), 0);
    EXPECT_FLOAT_EQ(CardScale(300, 400, 200), 0);
    EXPECT_FLOAT_EQ(CardScale(300, 100, 0), 0) << "a card without height";

    EXPECT_TRUE(IsNotOnField(kNotOnField));
    EXPECT_FALSE(IsNotOnField(-30));
}

TEST(SquadRulesTest, TheGroundPointUnderARay) {
    // The second argument is another point on the ray, not a direction. From height 10 the ray
    // falls 5 per step, so it meets the ground after two steps, at x 2 and z 0.
    const auto point = GroundPoint({0, 10, -10}, {1, 5, -5});
    ASSERT_TRUE(point);
    EXPECT_FLOAT_EQ(point->x, 2);
    EXPECT_FLOAT_EQ(point->y, 0);
    EXPECT_FLOAT_EQ(point->z, 0);
    EXPECT_FALSE(GroundPoint({0, 10, 0}, {5, 10, 5})) << "parallel to the ground";
}

TEST(ManaDisplaysTest, TheLiquidFollowsTheFreeManaAndAnEmptyBudgetReadsEmpty) {
    EXPECT_FLOAT_EQ(BattleManaLeftBehaviour::FluidHeight(10, 10), -35);
    EXPECT_FLOAT_EQ(BattleManaLeftBehaviour::FluidHeight(0, 10), -372);
    // Full is -35 and empty -372, a span of 337. The share is not held at 0, so -2 of 10 lowers
    // the liquid by a further 0.2 * 337 = 67.4.
    EXPECT_FLOAT_EQ(BattleManaLeftBehaviour::FluidHeight(-2, 10), -372 - 67.4f) << "below empty when overspent";
    EXPECT_FLOAT_EQ(BattleManaLeftBehaviour::FluidHeight(5, 0), -372) << "no division by an empty budget";
}

TEST(InterfaceEffectsTest, ThePendulumSwingsWithinItsLimitAndTheRowFitsItsRoom) {
    EXPECT_NEAR(Pendulum::Angle(std::numbers::pi / 2, 1, 100), 100, 1e-3f);
    EXPECT_NEAR(Pendulum::Angle(3 * std::numbers::pi / 2, 1, 100), -100, 1e-3f);
    EXPECT_NEAR(Pendulum::Angle(2 * std::numbers::pi, 1, 100), 0, 1e-3f);

    EXPECT_FLOAT_EQ(HandRowFit::ScaleFor(1298, 1320), 1) << "never enlarged";
    // The scale is the room divided by the row's width, 800 / 1000, and is capped at 1. A row
    // without width gets 1 instead of a division by zero.
    EXPECT_FLOAT_EQ(HandRowFit::ScaleFor(1000, 800), 0.8f);
    EXPECT_FLOAT_EQ(HandRowFit::ScaleFor(0, 800), 1);
}

}  // namespace
}  // namespace Tarvex::Client
