#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/battle/battle_records.h"
#include "engine/core/math.h"

namespace Tarvex::Database {
struct DesignData;
}  // namespace Tarvex::Database

namespace Tarvex::Server {

class BattleSimulation;

/// The game server's own use of the heroes' skills in an ordinary battle, for both heroes: no client asks for them.
///
/// Each hero casts its two skills in turns, the first a few seconds into the play (the right-hand hero a little
/// later), a skill as soon as its cooldown has run and the hero has rested since its last cast, so that a minute of
/// play shows each skill at least once. A cast holds the hero in `Skill1` or `Skill2` for the length of its clip,
/// turned to the target, and creates the skill's first effect with the hero as `source`. What follows depends on the
/// shape of that effect in the design data:
/// - spawned units (the traps) appear on a ring around the point once the throw has landed;
/// - a wave without a line of its own (the plague) runs along x from the caster's end to the far end, ∓12.5 to
///   ±12.5, and hurts each enemy once as it passes; one with a line (the magma ball) rolls on from its point;
/// - an axe, an arrow or a touch hurts and stuns what it meets; a heal mends the own units; summons and totems
///   appear at the point; a mass effect leaves its effects on the enemies around the point.
/// Heroes take no damage from skills, so that the heroes' fall stays with the units.
class HeroSkillCasting {
public:
    static constexpr int64_t kFirstCast = 2500;
    /// The right-hand hero begins this much later, so that the two do not cast at once.
    static constexpr int64_t kRightDelay = 1500;
    /// The least time between two casts of one hero.
    static constexpr int64_t kRest = 6000;
    /// How long a cast holds the hero in its skill state: the length of the skill clips.
    static constexpr int64_t kClip = 1600;
    /// From the cast until the thrown traps land: the throw's event, then their 1.25 s flight.
    static constexpr int64_t kTrapLanding = 1800;
    /// From the cast until summoned units appear, at the strike of the clip.
    static constexpr int64_t kSummonDelay = 900;
    /// A field wave runs between these x, and a rolling one stops there.
    static constexpr float kWaveReach = 12.5f;
    /// How long spawned traps, totems and summons stay.
    static constexpr int64_t kSpawnedLife = 15000;
    /// Thrown traps land within these: |x| from kTrapRiverX to kTrapFarX on the enemy bank, |z| up to kTrapFieldZ.
    static constexpr float kTrapRiverX = 2.2f;
    static constexpr float kTrapFarX = 10.5f;
    static constexpr float kTrapFieldZ = 4.6f;
    /// An effect without a duration of its own stays active this long, for its view.
    static constexpr int64_t kShortActive = 1500;

    explicit HeroSkillCasting(const Database::DesignData& design) : design_(design) {}

    /// One play step of the battle: casts that are due, traps that land, waves that move, stuns that follow.
    void Step(BattleSimulation& battle);
    /// The cooldown left of the side's hero skill `slot` (0 or 1), in ms; 0 when ready.
    int32_t CooldownLeft(Database::BattlePlayerSide side, int slot, int64_t now) const;

private:
    struct Caster {
        Database::BattlePlayerSide side{};
        std::array<int64_t, 2> readyAt{};
        int64_t nextCast = -1;
        int next = 0;
    };
    struct Landing {
        int64_t at = 0;
        Database::BattlePlayerSide side{};
        uint8_t level = 1;
        std::vector<std::pair<uint16_t, Vec2>> units;
    };
    /// A stun or mark that stays on its unit.
    struct Follower {
        uint8_t effect = 0;
        uint16_t db = 0;
        uint8_t unit = 0;
    };
    struct Wave {
        uint8_t effect = 0;
        uint16_t db = 0;
        /// Along x: +1 or −1.
        float heading = 1;
        float speed = 0;
        float end = 0;
        float radius = 1;
        float damage = 0;
        std::vector<uint8_t> hit;
    };
    struct Timed {
        uint8_t unit = 0;
        uint16_t db = 0;
        int64_t until = 0;
    };

    struct Shot;

    Caster& CasterOf(Database::BattlePlayerSide side);
    /// Where the traps of a throw from `from` to `point` land, from the point: the ring the client lays out.
    std::vector<Vec2> TrapRing(const BattleSimulation& battle, Vec2 from, Vec2 point, uint8_t count,
                               Database::BattlePlayerSide side) const;
    /// Moves `point` until its ring lies on the enemy bank inside the field, and gives that ring.
    std::vector<Vec2> FitTrapRing(const BattleSimulation& battle, Vec2 from, Vec2& point, uint8_t count,
                                  Database::BattlePlayerSide side) const;
    void Cast(BattleSimulation& battle, Caster& caster, int slot);
    void Land(BattleSimulation& battle);
    void Move(BattleSimulation& battle);
    void Follow(BattleSimulation& battle);
    void Expire(BattleSimulation& battle);

    const Database::DesignData& design_;
    std::array<Caster, 2> casters_{};
    bool started_ = false;
    std::vector<Landing> landings_;
    std::vector<Follower> followers_;
    std::vector<Wave> waves_;
    std::vector<Timed> timed_;
};

}  // namespace Tarvex::Server
