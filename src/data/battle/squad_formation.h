#pragma once

#include <cstdint>
#include <string>

#include "data/profile/simple_update.h"
#include "engine/core/math.h"

// Where the units of a squad stand around the point at which its card was placed. Offsets are on the field plane, in
// field units; `collider` is a unit's collision radius, so neighbours stand one diameter apart.
namespace Tarvex::Database {

/// The start position of a deck slot's squad, as the profile keeps it.
class StartPosition : public SimpleUpdate {
public:
    double x = 0;
    double y = 0;

    StartPosition() = default;
    StartPosition(float x, float y) : x(x), y(y) {}

    std::string ToString() const;

    /// Two f32 on the wire.
    template <class Io>
    static void Fields(Io& io, StartPosition& position) {
        float wireX = static_cast<float>(position.x);
        float wireY = static_cast<float>(position.y);
        io(wireX);
        io(wireY);
        position.x = wireX;
        position.y = wireY;
    }
};

namespace SquadPosUtils {

/// Unit `numberInSquad` of a square formation: rows run backwards along x, each row centred on y.
Vec2 GetSquareSquadUnitPosition(uint8_t TotalUnitsCount, uint8_t numberInSquad, float collider);

/// The middle of a square formation, relative to the formation's origin.
Vec2 GetSquareSquadCenterPosition(uint8_t TotalUnitsCount, float collider);

/// Unit `numberInSquad` on a ring; the enemy's ring starts half a turn round. The step is in whole degrees, so some
/// rings do not close evenly.
Vec2 GetPoligonSquadUnitPosition(uint8_t totalUnitsCount, uint8_t numberInSquad, bool isEnemy, float collider);

}  // namespace SquadPosUtils

}  // namespace Tarvex::Database
