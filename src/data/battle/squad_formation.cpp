#include "data/battle/squad_formation.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "data/battle/battle_records.h"

namespace Tarvex::Database {
namespace {

constexpr float kDegreesToRadians = 0.017453292f;
/// Divides the squad size times the collider into the ring's radius.
constexpr float kRingDivisor = 3.926991f;

/// The own half of the field, as the placement clamp keeps it.
constexpr float kFieldNearX = -3.25f;
constexpr float kFieldFarX = -10.3f;
constexpr float kFieldHalfDepth = 5.25f;

/// Columns of a square formation of `count` units: the ceiling of the square root.
uint32_t SquareColumns(uint8_t count) { return static_cast<uint32_t>(std::ceil(std::sqrt(static_cast<float>(count)))); }

}  // namespace

std::string StartPosition::ToString() const { return fmt::format("X: {}, Y: {}", x, y); }

Vec2 SquadPosUtils::GetSquareSquadUnitPosition(uint8_t TotalUnitsCount, uint8_t numberInSquad, float collider) {
    // A squad of none or one stands on its point; there is no square to divide.
    if (TotalUnitsCount <= 1) return {0, 0};
    const uint32_t cols = SquareColumns(TotalUnitsCount);
    const auto rows = static_cast<uint32_t>(std::ceil(static_cast<float>(TotalUnitsCount) / static_cast<float>(cols)));
    const uint32_t row = numberInSquad / cols;
    const uint32_t col = numberInSquad % cols;
    const uint32_t inRow = row == rows - 1 ? TotalUnitsCount - (rows - 1) * cols : cols;
    const float x = static_cast<float>(row) * collider * -2.f;
    const float centring =
        static_cast<float>(cols - inRow) * 0.5f + static_cast<float>(col) - static_cast<float>(cols - 1) * 0.5f;
    return {x, centring * collider * -2.f};
}

Vec2 SquadPosUtils::GetSquareSquadCenterPosition(uint8_t TotalUnitsCount, float collider) {
    if (TotalUnitsCount <= 1) return {0, 0};
    const auto lastOfFirstRow = static_cast<uint8_t>(SquareColumns(TotalUnitsCount) - 1);
    const Vec2 first = GetSquareSquadUnitPosition(TotalUnitsCount, 0, collider);
    const Vec2 firstRowEnd = GetSquareSquadUnitPosition(TotalUnitsCount, lastOfFirstRow, collider);
    const Vec2 last = GetSquareSquadUnitPosition(TotalUnitsCount, TotalUnitsCount - 1, collider);
    return {(last.x + (first.x + firstRowEnd.x) * 0.5f) * 0.5f, (first.y + firstRowEnd.y) * 0.5f};
}

Vec2 SquadPosUtils::GetPoligonSquadUnitPosition(uint8_t totalUnitsCount, uint8_t numberInSquad, bool isEnemy,
                                                float collider) {
    const int step = totalUnitsCount == 0 ? 0 : 360 / totalUnitsCount;
    const float degrees = static_cast<float>((isEnemy ? 180 : 0) + numberInSquad * step);
    const float angle = degrees * kDegreesToRadians;
    const float radius = static_cast<float>(totalUnitsCount) * collider / kRingDivisor;
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

std::vector<StartPosition> BattleMinionStartPositions::GetDefaultPositions() {
    // The lowest finite float marks a slot whose squad has no position yet.
    constexpr float kUnplaced = std::numeric_limits<float>::lowest();
    std::vector<StartPosition> positions{{-4.f, 1.8f}, {-6.5f, -2.2f}};
    while (positions.size() < length) positions.emplace_back(kUnplaced, 0.f);
    return positions;
}

Vec3 BattleMinionStartPositions::TrimPositionByField(Vec3 position) {
    if (!(position.x <= kFieldNearX)) position.x = kFieldNearX;
    if (position.x < kFieldFarX) position.x = kFieldFarX;
    if (!(position.z <= kFieldHalfDepth)) position.z = kFieldHalfDepth;
    if (position.z < -kFieldHalfDepth) position.z = -kFieldHalfDepth;
    return position;
}

}  // namespace Tarvex::Database
