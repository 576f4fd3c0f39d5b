/*
 * Computes a unit's health, damage and hit time from design values, and reads skills and effects
 * by position. Health and both damage functions go through one growth helper, so a change to the
 * growth rule moves all three together.
 */
#include "data/battle/unit_stats.h"

#include "engine/core/math.h"

namespace Tarvex::Database {
namespace {

float Grown(float base, float percent, uint8_t level) {
    return BinaryLevelField{base, BinaryPercentType::Increse, percent}._value(level);
}

}  // namespace

float _health(const MinionDefence& defence, float percent, uint8_t level) {
    return Grown(defence.health, percent, level);
}

float _damage(const MinionOffence& offence, float percent, uint8_t level, float rate) {
    // `rate` is a percentage: a grown damage of 50 at rate 120 gives 60, and 30 per blow for a
    // double strike.
    const float damage = Grown(offence.damage, percent, level) * rate * 0.01f;
    return offence.isDoubleStrike ? damage * 0.5f : damage;
}

float _customDamage(const MinionOffence&, float dmg, float percent, uint8_t level, float rate) {
    return Grown(dmg, percent, level) * rate * 0.01f;
}

uint16_t _hittime(const MinionOffence& offence, uint16_t speed) {
    if (speed == 0) return UINT16_MAX;
    // Speed 100 gives `hit` itself, speed 200 half of it.
    return Truncate<uint16_t>(100.f / static_cast<float>(speed) * static_cast<float>(offence.hit));
}

bool Get(const MinionSkills& skills, int index, uint16_t& skill) {
    switch (index) {
        case 0: skill = skills.skill1; return true;
        case 1: skill = skills.skill2; return true;
        case 2: skill = skills.skill3; return true;
        default: skill = 0; return false;
    }
}

std::array<EffectEvent, 3> Events(const EffectEventEffects& effects) {
    return {effects.effect1, effects.effect2, effects.effect3};
}

EffectEvent EventAt(const EffectEventEffects& effects, int index) {
    // Tested before the cast, which would turn a negative position into a huge one.
    if (index < 0 || index > 2) return {};
    return Events(effects)[static_cast<size_t>(index)];
}

}  // namespace Tarvex::Database
