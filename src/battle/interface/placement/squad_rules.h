#pragma once

#include <limits>
#include <optional>

#include "engine/core/math.h"

// The arithmetic of placing squads in the preparation phase, apart from any scene object. Positions are field
// points (x, 0, z); the own half is the left one.
namespace Tarvex::Client::SquadRules {

/// The start x of a hand slot whose card is not on the field.
inline constexpr float kNotOnField = std::numeric_limits<float>::lowest();
/// Where a squad stands while its card is in the hand row; moves sent to the game server start from here.
inline constexpr Vec2 kParking{-30, 0};
/// A squad grabbed or dropped closer than this fraction of its spacing to another may replace it.
inline constexpr float kSwapReachShare = 0.45f;
/// What two squads on the very same point push the other by.
inline constexpr float kCoincidentPush = 0.5f;
/// The point that a squad standing exactly on another is pushed towards.
inline constexpr Vec3 kCoincidentGoal{-7, 0, 0};
/// Squared distances below this count as the same point.
inline constexpr float kSamePoint = 1e-6f;

bool IsNotOnField(float x);

/// Where the ray from the camera at `camera` through `farPoint` meets the ground plane y = 0; none when the ray
/// runs parallel to it.
std::optional<Vec3> GroundPoint(Vec3 camera, Vec3 farPoint);

/// How far `other` moves so that it stands exactly `spacing` from `own`. When the two coincide it moves
/// kCoincidentPush towards kCoincidentGoal, or along +x when it stands on that point as well.
Vec3 Push(Vec3 own, Vec3 other, float spacing);

/// Whether `other` stands close enough to `own` to be replaced by it.
bool WithinSwapReach(Vec3 own, Vec3 other, float spacing);

/// Whether the budget still holds after a squad costing `manaBack` leaves and one costing `manaForChange` comes.
bool EnoughManaForChange(int maxMana, int usedMana, int manaForChange, int manaBack);

/// The hand card's scale while dragged: 1 while the finger is at least half a card below the field's near border,
/// shrinking to 0 at the border. `border` is the border's height and `finger` the finger's, both in canvas units
/// from the bottom; a card without height is 0.
float CardScale(float border, float finger, float cardHeight);

}  // namespace Tarvex::Client::SquadRules
