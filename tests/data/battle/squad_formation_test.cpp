/*
 * Compares computed unit positions with hand-worked ones for the square and ring formations, then
 * checks the default start positions and the clamping of a placement to the field. Formations are
 * laid out around their own origin, and zero units give that origin instead of a division by zero.
 * Formation results are compared with a tolerance, clamped placements exactly.
 */
#include "data/battle/squad_formation.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "data/battle/battle_records.h"

namespace Tarvex::Database {
namespace {

// Half the distance between neighbours in a square: units stand 2 × 0.5 = 1 apart.
constexpr float c = 0.5f;

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

TEST(SquadFormation, SquareRowsRunBackAndCentreAShortRow) {
    struct Case {
        uint8_t count;
        std::vector<Vec2> units;
        Vec2 centre;
    };
    // Rows are as wide as the square root of the count, rounded up: five units make a row of three
    // and a row of two. The centre lies halfway between the first and last row and is not the
    // average of the units: for three units x is -0.5, not -0.33.
    const std::vector<Case> cases{
        {1, {{0, 0}}, {0, 0}},
        {3, {{0, c}, {0, -c}, {-2 * c, 0}}, {-c, 0}},
        {4, {{0, c}, {0, -c}, {-2 * c, c}, {-2 * c, -c}}, {-c, 0}},
        {5, {{0, 2 * c}, {0, 0}, {0, -2 * c}, {-2 * c, c}, {-2 * c, -c}}, {-c, 0}},
    };
    for (const Case& item : cases) {
        for (uint8_t unit = 0; unit < item.count; ++unit) {
            ExpectNear(SquadPosUtils::GetSquareSquadUnitPosition(item.count, unit, c), item.units[unit],
                       fmt::format("unit {} of {}", unit, item.count).c_str());
        }
        ExpectNear(SquadPosUtils::GetSquareSquadCenterPosition(item.count, c), item.centre, "centre");
    }
    // An empty squad has no square to divide.
    ExpectNear(SquadPosUtils::GetSquareSquadUnitPosition(0, 0, c), {0, 0}, "empty squad");
    ExpectNear(SquadPosUtils::GetSquareSquadCenterPosition(0, c), {0, 0}, "empty squad centre");
}

TEST(SquadFormation, RingStepsInWholeDegrees) {
    // The radius grows with the count: 4 × 0.5 / 3.926991 is about 0.509, and seven units get
    // about 0.891.
    const float radius = 4 * c / 3.926991f;
    ExpectNear(SquadPosUtils::GetPoligonSquadUnitPosition(4, 0, false, c), {radius, 0}, "0 degrees");
    ExpectNear(SquadPosUtils::GetPoligonSquadUnitPosition(4, 1, false, c), {0, radius}, "90 degrees");
    ExpectNear(SquadPosUtils::GetPoligonSquadUnitPosition(4, 3, false, c), {0, -radius}, "270 degrees");
    ExpectNear(SquadPosUtils::GetPoligonSquadUnitPosition(4, 0, true, c), {-radius, 0}, "the enemy starts at 180");

    const float ring7 = 7 * c / 3.926991f;
    // The step of 51.43 degrees is cut to 51, so the last of seven units stands at 306 degrees
    // rather than 308.6.
    const Vec2 last = SquadPosUtils::GetPoligonSquadUnitPosition(7, 6, false, c);
    const float degrees = 306.f;  // 6 × 51: 360 / 7 in whole degrees
    ExpectNear(last, {ring7 * std::cos(degrees * 0.017453292f), ring7 * std::sin(degrees * 0.017453292f)}, "7 units");
    ExpectNear(SquadPosUtils::GetPoligonSquadUnitPosition(0, 0, false, c), {0, 0}, "no units");
}

TEST(SquadFormation, DefaultPositionsMarkUnplacedSlots) {
    const std::vector<StartPosition> positions = BattleMinionStartPositions::GetDefaultPositions();
    ASSERT_EQ(positions.size(), 8u);
    EXPECT_EQ(positions[0].x, -4.0);
    // The coordinate is a float widened to double, and 1.8f widened does not equal the double 1.8.
    EXPECT_EQ(positions[0].y, double{1.8f});
    EXPECT_EQ(positions[1].x, -6.5);
    EXPECT_EQ(positions[1].y, double{-2.2f});
    for (size_t slot = 2; slot < 8; ++slot) {
        // An unplaced slot carries the lowest finite float in x, compared bit for bit.
        EXPECT_EQ(std::bit_cast<uint32_t>(static_cast<float>(positions[slot].x)), 0xFF7FFFFFu);
        EXPECT_EQ(positions[slot].y, 0.0);
    }
    EXPECT_EQ(positions[0].ToString(), fmt::format("X: {}, Y: {}", -4.0, double{1.8f}));
}

TEST(SquadFormation, PlacementStaysInTheOwnHalf) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vec3 in;
        Vec3 out;
    };
    for (const Case& item :
         {Case{{0, 1, 0}, {-3.25f, 1, 0}}, Case{{-20, 0, 0}, {-10.3f, 0, 0}}, Case{{-5, 0, 9}, {-5, 0, 5.25f}},
          Case{{-5, 0, -9}, {-5, 0, -5.25f}}, Case{{nan, 0, nan}, {-3.25f, 0, 5.25f}}, Case{{-5, 1, 2}, {-5, 1, 2}}}) {
        // x is held between -10.3 and -3.25 and z between -5.25 and 5.25, while y passes through.
        // NaN becomes the upper limit of its axis.
        const Vec3 out = BattleMinionStartPositions::TrimPositionByField(item.in);
        EXPECT_EQ(out, item.out) << item.in.x << ", " << item.in.z;
    }
}

}  // namespace
}  // namespace Tarvex::Database
