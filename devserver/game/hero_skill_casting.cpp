/*
 * Casts the two skills of each side's hero in turn and carries out what they leave behind. Step is
 * the entry: it runs Cast for a hero whose time has come, then Land, Move, Follow and Expire. Cast
 * chooses a branch by the component records of the skill's first effect, strikes or heals at once,
 * and queues the rest in landings_, waves_ and followers_; Land adds the units it creates to
 * timed_. Units and effects are remembered by index and looked up again in each step. Damage and
 * healing pass over heroes.
 */
#include "devserver/game/hero_skill_casting.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "data/battle/squad_formation.h"
#include "data/database/design_data.h"
#include "devserver/game/battle_simulation.h"

namespace Tarvex::Server {
namespace {

using Database::BattlePlayerSide;
using Database::MinionState;

// Move advances a wave by this much time per call, so Step has to run once per simulation step for
// waves to keep their speed.
constexpr float kStepSeconds = static_cast<float>(BattleSimulation::kStep) / 1000.f;
/// Units this near each other count as one group when a skill looks for a point.
constexpr float kGroupRadius = 3.f;
/// Where a skill without enemies to aim at lands: this far short of the enemy hero.
constexpr float kShortOfHero = 5.f;
/// Where summons stand without a better point: this far ahead of the own hero.
constexpr float kAheadOfHero = 6.f;
/// The bridges' half of the field: a point this near x = 0 lies in the bridge zone.
constexpr float kBridgeZone = 2.5f;
/// How far a piercing arrow flies from the hero.
constexpr float kArrowReach = 26.f;
constexpr float kAxeReach = 3.f;
constexpr float kDefaultRadius = 3.f;

// Reads one component of an effect, or of a unit's database id for MinionSkills; empty when there
// is none. Cast tells the kinds of skill apart by which records are present.
template <class Record>
std::optional<Record> Part(const Database::DesignData& design, uint16_t effect) {
    return design.components.Store<Record>().Find(effect);
}

// The x direction towards the enemy. Multiplying an x by it gives a coordinate that grows towards
// the enemy for either side.
float Forward(BattlePlayerSide side) { return side == BattlePlayerSide::Right ? -1.f : 1.f; }

// Degrees from +y towards +x: (0, 1) gives 0, (1, 0) gives 90 and (-1, 0) gives -90.
float Yaw(Vec2 towards) { return std::atan2(towards.x, towards.y) * 180.f / std::numbers::pi_v<float>; }

/// The distance from `point` to the segment from `a` to `b`.
float DistanceToSegment(Vec2 point, Vec2 a, Vec2 b) {
    const Vec2 along = b - a;
    const float length = glm::dot(along, along);
    // The nearest place as a share of the segment, held to its ends: from (0, 0) to (10, 0) a
    // point at (13, 4) gives 1.3, cut to 1, and so a distance of 5. A segment of no length counts
    // as the point a.
    const float t = length > 0 ? std::clamp(glm::dot(point - a, along) / length, 0.f, 1.f) : 0.f;
    return glm::distance(point, a + t * along);
}

}  // namespace

HeroSkillCasting::Caster& HeroSkillCasting::CasterOf(BattlePlayerSide side) {
    return casters_[side == BattlePlayerSide::Right ? 1 : 0];
}

// Milliseconds until the slot is ready: a readyAt of 12000 at 9500 gives 2500, and a time already
// past gives 0. So does a slot other than 0 or 1, or a negative nextCast. The difference is
// clamped before it is narrowed, so it cannot wrap.
int32_t HeroSkillCasting::CooldownLeft(BattlePlayerSide side, int slot, int64_t now) const {
    const Caster& caster = casters_[side == BattlePlayerSide::Right ? 1 : 0];
    if (slot < 0 || slot > 1 || caster.nextCast < 0) return 0;
    return static_cast<int32_t>(std::clamp<int64_t>(caster.readyAt[slot] - now, 0, 0x7FFFFFFF));
}

void HeroSkillCasting::Step(BattleSimulation& battle) {
    // The first call sets the timetable from the battle's current time, with the right side
    // kRightDelay behind the left.
    if (!started_) {
        started_ = true;
        for (const BattlePlayerSide side : {BattlePlayerSide::Left, BattlePlayerSide::Right}) {
            Caster& caster = CasterOf(side);
            caster.side = side;
            caster.nextCast = battle.time_ + kFirstCast + (side == BattlePlayerSide::Right ? kRightDelay : 0);
            caster.readyAt = {caster.nextCast, caster.nextCast};
        }
    }
    for (Caster& caster : casters_) {
        if (battle.time_ < caster.nextCast) continue;
        const int slot = caster.next;
        // A slot still cooling down is waited for, not skipped: the other one gets no turn until
        // this one has been cast.
        if (battle.time_ < caster.readyAt[slot]) continue;
        Cast(battle, caster, slot);
    }
    // Units that land in this step join the battle before Move, so a wave can already strike them.
    Land(battle);
    Move(battle);
    Follow(battle);
    Expire(battle);
}

// ---- helpers reaching into the battle

namespace {

// A unit with deathUntil set counts as dead even with health left, so it is neither struck, healed
// nor counted in a group.
template <class Unit>
bool Alive(const Unit& unit) {
    return unit.health > 0 && !unit.deathUntil;
}

}  // namespace

/// Everything about one cast, resolved from the battle and the design data.
struct HeroSkillCasting::Shot {
    using Unit = BattleSimulation::Unit;
    using Effect = BattleSimulation::Effect;

    BattleSimulation& battle;
    const Database::DesignData& design;
    // The caster's unit index, which Hero looks up anew on each call; the lookup can come back
    // null.
    uint8_t hero = 0;
    BattlePlayerSide side{};
    uint8_t level = 1;

    Unit* Hero() const { return battle.UnitAt(hero); }

    // Heroes pass this test too; Struck is what leaves them out.
    bool Enemy(const Unit& unit) const { return unit.side != side && Alive(unit); }

    /// The middle of the largest group of units of one side (enemies or own), non-heroes only.
    std::optional<Vec2> Group(bool enemies) const {
        // Each unit is tried as a centre and counts itself, so a lone unit makes a group of one.
        // On a tie the unit earlier in the list wins.
        const Unit* best = nullptr;
        int bestCount = 0;
        for (const Unit& unit : battle.units_) {
            if (unit.hero || !Alive(unit) || (unit.side != side) != enemies) continue;
            int count = 0;
            for (const Unit& other : battle.units_) {
                if (!other.hero && Alive(other) && other.side == unit.side &&
                    glm::distance(other.position, unit.position) < kGroupRadius)
                    ++count;
            }
            if (count > bestCount) {
                best = &unit;
                bestCount = count;
            }
        }
        if (!best) return std::nullopt;
        // The result is the group's mean, not the centre unit's place: units at x 0, 1 and 2 give
        // 1. n is at least 1, as best lies within its own radius.
        Vec2 sum{0};
        int n = 0;
        for (const Unit& other : battle.units_) {
            if (!other.hero && Alive(other) && other.side == best->side &&
                glm::distance(other.position, best->position) < kGroupRadius) {
                sum += other.position;
                ++n;
            }
        }
        return sum / static_cast<float>(n);
    }

    Vec2 EnemyPoint() const {
        if (auto group = Group(true)) return *group;
        return Vec2(Forward(side) * (BattleSimulation::kHeroX - kShortOfHero), 0.f);
    }
    Vec2 OwnPoint() const {
        if (auto group = Group(false)) return *group;
        const Unit* own = Hero();
        return own ? own->position + Vec2(Forward(side) * 2.f, 0.f) : Vec2(0.f);
    }

    // Gives the new effect's index, or 0 when the hero is not found. Callers that keep the index
    // take 0 for no effect and queue nothing.
    uint8_t AddEffect(uint16_t db, uint8_t target, Vec2 position, int64_t active) const {
        const Unit* source = Hero();
        return source ? battle.SpawnEffectAt(db, *source, target, position, active) : 0;
    }

    /// Damage to a non-hero; a negative amount heals up to the unit's full health.
    static void Hurt(Unit& unit, float amount) {
        if (unit.hero || !Alive(unit)) return;
        // The clamp works both ways: at 80 of 100 health an amount of -50 stops at 100 and an
        // amount of 90 stops at 0.
        unit.health = std::clamp(unit.health - amount, 0.f, unit.maxHealth);
    }

    float Damage(uint16_t effect) const {
        const auto damage = Part<Database::EffectDamage>(design, effect);
        return damage ? damage->damage._value(level) : 0.f;
    }

    /// Holds the unit in `Paralize` for the stun effect's duration, under the effect.
    void Stun(uint16_t stunEffect, Unit& unit, std::vector<Follower>& followers) const {
        if (unit.hero || !Alive(unit) || stunEffect == 0) return;
        const Database::BinaryEffect* record = design.effects.Find(stunEffect);
        if (!record) return;
        const int64_t duration = Truncate<int64_t>(record->duration._value(level));
        // At least one step, so a duration of 0 still holds the unit. The new time replaces an
        // earlier hold, even a longer one.
        unit.heldUntil = battle.time_ + std::max<int64_t>(duration, BattleSimulation::kStep);
        unit.heldState = MinionState::Paralize;
        unit.target = 0;
        unit.charge = 0;
        // Queued so that Follow keeps the effect on the unit. The hold stands even if no effect
        // was made.
        if (const uint8_t index = AddEffect(stunEffect, unit.index, unit.position, duration))
            followers.push_back({.effect = index, .db = stunEffect, .unit = unit.index});
    }

    /// The enemies (no heroes) that `hit` says are struck.
    template <class Hit>
    std::vector<Unit*> Struck(Hit hit) const {
        // The pointers go into battle.units_, so they are for use at once, before the list
        // changes; Cast leaves adding units to Land.
        std::vector<Unit*> list;
        for (Unit& unit : battle.units_) {
            if (!unit.hero && Enemy(unit) && hit(unit)) list.push_back(&unit);
        }
        return list;
    }
};

// ---- casting

std::vector<Vec2> HeroSkillCasting::TrapRing(const BattleSimulation& battle, Vec2 from, Vec2 point, uint8_t count,
                                             BattlePlayerSide side) const {
    const float distance = glm::distance(from, point);
    const float width = design_.grid.MapWidth > 0 ? design_.grid.MapWidth : 25.f;
    const float height = design_.grid.MapHeight > 0 ? design_.grid.MapHeight : 12.f;
    // The ring grows with the throw. On a field of 25 by 12 a throw of 15 gives l = 7.2, so depth
    // is 8.2 cut to 6 and across is 4.6 cut to about 2.08; a throw of 0 gives 1 for both.
    const float l = height * distance / width;
    const float depth = std::max(std::min(l + 1.f, height / 2.f), 1.f);
    const float across = std::max(std::min(l / 2.f + 1.f, width / height), 1.f);
    // The client lays the ring out on its own mirrored field, turned for the opponent's traps.
    const float mirror = battle.Mirror(battle.human_.side);
    const bool enemy = side != battle.human_.side;
    std::vector<Vec2> ring;
    for (uint8_t n = 0; n < count; ++n) {
        const Vec2 u = Database::SquadPosUtils::GetPoligonSquadUnitPosition(count, n, enemy, 1.f);
        ring.emplace_back(across * u.x * mirror, depth * u.y);
    }
    return ring;
}

std::vector<Vec2> HeroSkillCasting::FitTrapRing(const BattleSimulation& battle, Vec2 from, Vec2& point, uint8_t count,
                                                BattlePlayerSide side) const {
    // The traps land on the enemy bank, inside the fence and clear of the river: the point moves in until the
    // whole ring fits (the ring grows with the distance, so a few rounds).
    const float bank = Forward(side);
    std::vector<Vec2> ring = TrapRing(battle, from, point, count, side);
    for (int round = 0; round < 10; ++round) {
        // nearest and farthest are measured towards the enemy. low turns negative by as much as
        // the ring sticks out at negative y, high positive by as much as at positive y; each stays
        // 0 where the ring fits.
        float nearest = std::numeric_limits<float>::max(), farthest = 0, low = 0, high = 0;
        for (const Vec2 offset : ring) {
            const Vec2 at = point + offset;
            nearest = std::min(nearest, at.x * bank);
            farthest = std::max(farthest, at.x * bank);
            low = std::min(low, at.y + kTrapFieldZ);
            high = std::max(high, at.y - kTrapFieldZ);
        }
        // The river is cleared first and the far limit checked on the moved ring, so the far limit
        // wins where both cannot be met. In y, a low of -2 and a high of 1 give a shift of 0.5,
        // which leaves 1.5 over on either side.
        Vec2 shift{0};
        if (nearest < kTrapRiverX) shift.x = (kTrapRiverX - nearest) * bank;
        if (farthest + shift.x * bank > kTrapFarX) shift.x -= (farthest + shift.x * bank - kTrapFarX) * bank;
        // A ring deeper than the field stands in its middle.
        shift.y = low < 0 && high > 0 ? (-low - high) / 2 : low < 0 ? -low : -high;
        // Without a noticeable shift the ring stands. Otherwise it is laid out again from the
        // moved point, so the offsets returned match the point handed back.
        if (glm::length(shift) < 1e-3f) break;
        point += shift;
        ring = TrapRing(battle, from, point, count, side);
    }
    return ring;
}

void HeroSkillCasting::Cast(BattleSimulation& battle, Caster& caster, int slot) {
    using Unit = BattleSimulation::Unit;
    // The turn passes and the rest begins before any early return, so a dead hero or an empty slot
    // is not tried again in every step.
    caster.next = 1 - slot;
    caster.nextCast = battle.time_ + kRest;
    const Unit* heroUnit = battle.HeroOf(caster.side);
    if (!heroUnit || !Alive(*heroUnit)) return;
    const auto skills = Part<Database::MinionSkills>(design_, heroUnit->db);
    const uint16_t skillIndex = !skills ? 0 : slot == 0 ? skills->skill1 : skills->skill2;
    const Database::BinarySkill* skill = design_.skills.Find(skillIndex);
    if (!skill || skill->effects.empty()) {
        caster.readyAt[slot] = battle.time_ + kRest;
        return;
    }
    // The cooldown counts from the cast, at the hero's level, and is never shorter than the rest
    // between casts.
    caster.readyAt[slot] =
        battle.time_ + std::max<int64_t>(Truncate<int64_t>(skill->cooldown._value(heroUnit->level)), kRest);
    Shot shot{
        .battle = battle, .design = design_, .hero = heroUnit->index, .side = caster.side, .level = heroUnit->level};
    // Only the skill's first effect picks the branch, and the order of the tests matters: an
    // effect with both a wave and a line record must meet the wave test first, or it would be cast
    // as an arrow.
    const uint16_t effect = skill->effects.front();
    Unit& hero = *battle.UnitAt(heroUnit->index);
    // Puts the hero in the slot's skill state for kClip, facing the target. A target on the hero's
    // own place gives no direction, so the yaw stays. It needs the final point, so the branches
    // settle that first.
    const auto hold = [&](Vec2 towards) {
        hero.heldUntil = battle.time_ + kClip;
        hero.heldState = slot == 0 ? MinionState::Skill1 : MinionState::Skill2;
        hero.state = hero.heldState;
        hero.target = 0;
        hero.charge = 0;
        if (glm::length(towards - hero.position) > 1e-3f) hero.yaw = Yaw(towards - hero.position);
    };
    const float forward = Forward(caster.side);

    if (const auto razor = Part<Database::EffectBloodyRazor>(design_, effect)) {
        // The axe flies over one bridge to the enemy hero and back over the other.
        const Unit* enemyHero =
            battle.HeroOf(caster.side == BattlePlayerSide::Left ? BattlePlayerSide::Right : BattlePlayerSide::Left);
        const Vec2 far = enemyHero ? enemyHero->position : Vec2(forward * BattleSimulation::kHeroX, 0.f);
        hold(far);
        shot.AddEffect(effect, enemyHero ? enemyHero->index : 0, far, kClip);
        // Three legs are tested: from the hero to the bridge at negative y, on to far, then to the
        // other bridge. A unit near two legs is still struck once, as the tests are joined in one
        // condition.
        const std::array<Vec2, 3> path{Vec2(0.f, -BattleSimulation::kBridgeZ), far,
                                       Vec2(0.f, BattleSimulation::kBridgeZ)};
        const float reach = razor->radius > 0 ? razor->radius : kAxeReach;
        const auto events = Part<Database::EffectEventEffects>(design_, effect);
        for (Unit* unit : shot.Struck([&](const Unit& u) {
                 return DistanceToSegment(u.position, hero.position, path[0]) < reach ||
                        DistanceToSegment(u.position, path[0], path[1]) < reach ||
                        DistanceToSegment(u.position, path[1], path[2]) < reach;
             })) {
            Shot::Hurt(*unit, razor->power._value(shot.level));
            // Stun passes over a unit that the hit has just killed.
            if (events) shot.Stun(events->effect1.effect, *unit, followers_);
        }
        return;
    }
    if (const auto spawn = Part<Database::EffectSpawnMinion>(design_, effect)) {
        // Traps: the effect first, the trap units where the ring of the throw puts them once they land.
        Vec2 point = shot.EnemyPoint();
        const uint8_t count = spawn->entity.Length();
        // This may move point, so it has to come before the hero turns and the effect is placed.
        const std::vector<Vec2> ring = FitTrapRing(battle, hero.position, point, count, caster.side);
        hold(point);
        shot.AddEffect(effect, 0, point, kTrapLanding);
        Landing landing{.at = battle.time_ + kTrapLanding, .side = caster.side, .level = shot.level};
        for (uint8_t n = 0; n < count; ++n) landing.units.emplace_back(spawn->entity.Item(n), point + ring[n]);
        landings_.push_back(std::move(landing));
        return;
    }
    if (const auto byField = Part<Database::EffectSpawnMinionsByField>(design_, effect)) {
        // Totems: one of the zone's kind where the point lies, at once as the staff strikes.
        const Vec2 point = shot.EnemyPoint();
        hold(point);
        shot.AddEffect(effect, 0, point, kShortActive);
        // For the right side forward is -1, so a point at x = -8 gives 8 and takes the enemy
        // zone's list; for the left side it gives -8 and takes the ally zone's.
        const float ahead = point.x * forward;
        const Database::BinaryList& list = std::abs(point.x) < kBridgeZone ? byField->bridgeZoneEntity
                                           : ahead < 0                     ? byField->allyZoneEntity
                                                                           : byField->enemyZoneEntity;
        Landing landing{.at = battle.time_ + kSummonDelay, .side = caster.side, .level = shot.level};
        // A count of 0 still summons one. The list is gone through in a circle: two entries and a
        // count of 3 give the first, the second and the first again, all at one point. An empty
        // list summons nothing.
        for (uint8_t n = 0; n < std::max<uint8_t>(byField->count, 1) && list.Length() > 0; ++n)
            landing.units.emplace_back(list.Item(n % list.Length()), point);
        landings_.push_back(std::move(landing));
        return;
    }
    if (const auto custom = Part<Database::EffectSpawnMinionCustomPos>(design_, effect)) {
        const Vec2 point = shot.Group(true) ? shot.OwnPoint() : Vec2(-forward * kAheadOfHero, 0.f);
        hold(point);
        shot.AddEffect(effect, 0, point, kShortActive);
        Landing landing{.at = battle.time_ + kSummonDelay, .side = caster.side, .level = shot.level};
        const uint8_t count = custom->entity.Length();
        for (uint8_t n = 0; n < count; ++n) {
            const Vec2 u = Database::SquadPosUtils::GetPoligonSquadUnitPosition(count, n, false, 1.f);
            landing.units.emplace_back(custom->entity.Item(n), point + u);
        }
        landings_.push_back(std::move(landing));
        return;
    }
    if (const auto wave = Part<Database::EffectWave>(design_, effect)) {
        // With a line record the wave has a start and a length of its own; without one it crosses
        // from one kWaveReach to the other.
        const auto line = Part<Database::EffectLine>(design_, effect);
        // A field wave starts at the caster's end; a rolling one where it falls.
        const Vec2 point = line ? shot.EnemyPoint() : Vec2(-forward * kWaveReach, 0.f);
        hold(line ? point : Vec2(forward * kWaveReach, hero.position.y));
        // Travel time in milliseconds: a line of 10 at speed 5 gives 2000. A field wave, or one
        // without speed, passes 0.
        const float active = line && wave->speed > 0 ? line->distance / wave->speed * 1000.f : 0.f;
        const uint8_t index = shot.AddEffect(effect, 0, point, Truncate<int64_t>(active));
        // The effect carries the wave's position, so without it Move would have nothing to push.
        if (index == 0) return;
        Wave moving{.effect = index,
                    .db = effect,
                    .heading = forward,
                    .speed = wave->speed > 0 ? wave->speed : 5.f,
                    .end = line ? std::clamp(point.x + forward * line->distance, -kWaveReach, kWaveReach)
                                : forward * kWaveReach,
                    .radius = line && line->radius > 0 ? line->radius
                              : wave->size > 0         ? wave->size
                                                       : 1.f,
                    .damage = shot.Damage(effect)};
        // A wave that creates an effect deals that effect's damage in place of its own, even where
        // that is 0.
        if (const auto mass = Part<Database::EffectMassCreateEffect>(design_, effect); mass && mass->effect.Length())
            moving.damage = shot.Damage(mass->effect.Item(0));
        waves_.push_back(moving);
        return;
    }
    if (const auto line = Part<Database::EffectLine>(design_, effect)) {
        // The piercing arrow: along the line from the hero through the point.
        const Vec2 point = shot.EnemyPoint();
        hold(point);
        shot.AddEffect(effect, 0, point, kShortActive);
        // A point on the hero gives no direction to normalise, so the arrow then flies straight
        // ahead. The point sets only the direction; the length is kArrowReach.
        const Vec2 way =
            glm::length(point - hero.position) > 1e-3f ? glm::normalize(point - hero.position) : Vec2(forward, 0.f);
        const Vec2 end = hero.position + way * kArrowReach;
        const auto events = Part<Database::EffectEventEffects>(design_, effect);
        for (Unit* unit : shot.Struck([&](const Unit& u) {
                 return DistanceToSegment(u.position, hero.position, end) < line->radius + u.collider;
             })) {
            Shot::Hurt(*unit, shot.Damage(effect));
            if (events) shot.Stun(events->effect1.effect, *unit, followers_);
        }
        return;
    }
    if (const auto touch = Part<Database::TouchOfDeathEffect>(design_, effect)) {
        const Vec2 point = shot.EnemyPoint();
        // The unit with the most health near the point becomes the centre. The second search then
        // uses the effect's own radius about it, so it can strike units that the first one did not
        // find.
        Unit* strongest = nullptr;
        for (Unit* unit : shot.Struck([&](const Unit& u) { return glm::distance(u.position, point) < kGroupRadius; }))
            if (!strongest || unit->health > strongest->health) strongest = unit;
        const Vec2 at = strongest ? strongest->position : point;
        hold(at);
        shot.AddEffect(effect, strongest ? strongest->index : 0, at, kShortActive);
        for (Unit* unit : shot.Struck([&](const Unit& u) { return glm::distance(u.position, at) < touch->radius; }))
            Shot::Hurt(*unit, touch->power._value(shot.level));
        return;
    }
    const auto damage = Part<Database::EffectDamage>(design_, effect);
    if (damage && damage->invert) {
        // A heal where the own units gather.
        const Vec2 point = shot.OwnPoint();
        hold(point);
        shot.AddEffect(effect, 0, point, kShortActive);
        const auto radius = Part<Database::EffectRadius>(design_, effect);
        const float reach = radius ? radius->radius : kDefaultRadius;
        // The whole heal is given at once: 20 an iteration and 5 iterations make 100. A count of 0
        // counts as 1.
        const float amount =
            damage->damage._value(shot.level) * std::max<float>(design_.effects.Find(effect)->iterationsCount, 1);
        for (Unit& unit : battle.units_) {
            if (unit.side == caster.side && glm::distance(unit.position, point) < reach) Shot::Hurt(unit, -amount);
        }
        return;
    }
    // A mass effect: the skill's own effect at the point, and its effects on the enemies about it.
    const Vec2 point = shot.EnemyPoint();
    hold(point);
    shot.AddEffect(effect, 0, point, kShortActive);
    if (const auto mass = Part<Database::EffectMassCreateEffect>(design_, effect); mass && mass->effect.Length()) {
        // Reach and damage come from the first created effect, not from the skill's own; further
        // entries are not used.
        const uint16_t child = mass->effect.Item(0);
        const auto radius = Part<Database::EffectRadius>(design_, child);
        const float reach = radius ? radius->radius : kDefaultRadius;
        for (Unit* unit : shot.Struck([&](const Unit& u) { return glm::distance(u.position, point) < reach; })) {
            Shot::Hurt(*unit, shot.Damage(child));
            if (const uint8_t index = shot.AddEffect(child, unit->index, unit->position, kShortActive))
                followers_.push_back({.effect = index, .db = child, .unit = unit->index});
        }
    }
}

// ---- what follows a cast

void HeroSkillCasting::Land(BattleSimulation& battle) {
    for (Landing& landing : landings_) {
        if (battle.time_ < landing.at) continue;
        for (const auto& [db, at] : landing.units) {
            auto unit = battle.MakeUnit(db, landing.level, landing.side);
            // An id that gives no unit is passed over, and the others of the landing still arrive.
            if (!unit) continue;
            unit->position = at;
            // The life counts from the landing, not from the cast. The database id is kept for the
            // check in Expire.
            timed_.push_back({.unit = unit->index, .db = db, .until = battle.time_ + kSpawnedLife});
            battle.units_.push_back(*unit);
        }
        // An empty list marks the landing as done for the erase below.
        landing.units.clear();
    }
    std::erase_if(landings_, [](const Landing& landing) { return landing.units.empty(); });
}

void HeroSkillCasting::Move(BattleSimulation& battle) {
    using Unit = BattleSimulation::Unit;
    using Effect = BattleSimulation::Effect;
    for (Wave& wave : waves_) {
        Effect* effect = nullptr;
        for (Effect& candidate : battle.effects_) {
            // Index and id must both match, so a different kind of effect under the same index is
            // not pushed along.
            if (candidate.index == wave.effect && candidate.db == wave.db) effect = &candidate;
        }
        if (!effect) {
            wave.effect = 0;
            continue;
        }
        // Until its effect is active a wave neither moves nor strikes, but it stays queued.
        if (effect->state != Database::EffectState::Active) continue;
        const float x = effect->position.x + wave.heading * wave.speed * kStepSeconds;
        // Stops at the end from either direction: heading 1 with x at 12.2 and an end of 12 gives
        // 12. The wave then stands there and goes on striking newcomers while its effect is
        // active.
        effect->position.x = wave.heading > 0 ? std::min(x, wave.end) : std::max(x, wave.end);
        for (Unit& unit : battle.units_) {
            if (unit.hero || unit.side == effect->side || !Alive(unit)) continue;
            // Only x is compared, so a wave strikes across the field whatever the unit's y.
            if (std::abs(unit.position.x - effect->position.x) > wave.radius) continue;
            // A unit is struck once per wave, however many steps it spends inside.
            if (std::ranges::find(wave.hit, unit.index) != wave.hit.end()) continue;
            wave.hit.push_back(unit.index);
            HeroSkillCasting::Shot::Hurt(unit, wave.damage);
        }
    }
    std::erase_if(waves_, [](const Wave& wave) { return wave.effect == 0; });
}

void HeroSkillCasting::Follow(BattleSimulation& battle) {
    using Unit = BattleSimulation::Unit;
    using Effect = BattleSimulation::Effect;
    for (Follower& follower : followers_) {
        Effect* effect = nullptr;
        for (Effect& candidate : battle.effects_) {
            if (candidate.index == follower.effect && candidate.db == follower.db) effect = &candidate;
        }
        const Unit* unit = battle.UnitAt(follower.unit);
        if (!effect) {
            // 0 can serve as the mark for erasing because only nonzero indices are queued.
            follower.effect = 0;
            continue;
        }
        // Once the unit is dead or gone, the effect stays at its last place until it ends.
        if (unit && Alive(*unit)) effect->position = unit->position;
    }
    std::erase_if(followers_, [](const Follower& follower) { return follower.effect == 0; });
}

void HeroSkillCasting::Expire(BattleSimulation& battle) {
    using Unit = BattleSimulation::Unit;
    for (Timed& timed : timed_) {
        if (battle.time_ < timed.until) continue;
        // The id check spares a unit of another kind that now bears the index. Health drops to 0
        // and the unit stays in the list here.
        if (Unit* unit = battle.UnitAt(timed.unit); unit && unit->db == timed.db) unit->health = 0;
        timed.unit = 0;
    }
    std::erase_if(timed_, [](const Timed& timed) { return timed.unit == 0; });
}

}  // namespace Tarvex::Server
