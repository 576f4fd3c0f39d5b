#pragma once

#include <array>
#include <cstdint>

#include "data/database/records.h"

// Level-scaled stats of the unit design records, and the pieces of the records that are read by position.
namespace Tarvex::Database {

/// Full health at `level` for a base health that grows by `percent` each level.
float _health(const MinionDefence& defence, float percent, uint8_t level);

/// Damage at `level` times `rate` percent; a double strike deals half a blow twice.
float _damage(const MinionOffence& offence, float percent, uint8_t level, float rate);

/// The same with the base `dmg`, never halved.
float _customDamage(const MinionOffence& offence, float dmg, float percent, uint8_t level, float rate);

/// The hit time at attack speed `speed` percent. A speed of 0 never lands a hit in time: the longest time.
uint16_t _hittime(const MinionOffence& offence, uint16_t speed);

/// Skill slot 0, 1 or 2; false and 0 for any other slot.
bool Get(const MinionSkills& skills, int index, uint16_t& skill);

/// The three triggered effects, in order.
std::array<EffectEvent, 3> Events(const EffectEventEffects& effects);

/// Effect 0, 1 or 2; an all-zero event for any other position.
EffectEvent EventAt(const EffectEventEffects& effects, int index);

}  // namespace Tarvex::Database
