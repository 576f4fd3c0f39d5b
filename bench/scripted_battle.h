#pragma once

#include <cstdint>
#include <vector>

#include "data/battle/minion_records.h"

namespace Tarvex::Bench {

/// A made-up fight of a given number of units, as the game server would stream it: the two sides walk towards
/// each other down the lanes, then stand and strike the unit opposite, losing health; every fourth unit shoots a
/// projectile at its target every two seconds, which lands and expires as the game server's do (each shooter takes
/// its few effect indexes in turn, so that an index rests before it is used again); a unit whose health runs out
/// dies and comes back at its start.
///
/// Unit kinds and projectile kinds are the design data's own (entity and effect indexes), used in turn.
class ScriptedBattle {
public:
    ScriptedBattle(int units, std::vector<uint16_t> unitKinds, std::vector<uint16_t> projectileKinds);

    /// The units at `time` milliseconds into the script, stamped with the server time `serverTime`.
    std::vector<Database::MinionSnapshot> Units(int64_t time, int64_t serverTime) const;
    /// The projectiles in flight at `time`.
    std::vector<Database::EffectSnapshot> Effects(int64_t time, int64_t serverTime) const;

    /// Replication index of unit `unit` (0-based): the highest indexes, so that fewer meet the server's own.
    uint8_t IndexOf(int unit) const { return static_cast<uint8_t>(256 - count_ + unit); }

private:
    /// Where unit `unit` stands at `time`, in field coordinates, and whether it has reached its foe.
    Engine::Vec2 PositionOf(int unit, int64_t time, bool& arrived) const;
    /// The unit opposite `unit` on the other side.
    int FoeOf(int unit) const;

    int count_;
    std::vector<uint16_t> unitKinds_;
    std::vector<uint16_t> projectileKinds_;
};

}  // namespace Tarvex::Bench
