#pragma once

#include <cstdint>

#include "engine/core/namespace.h"

namespace Tarvex::Database {

/// The kind under which a skill parameter is shown, with its icon and titles.
enum class SkillParamType : int32_t {
    Lvl = 0,
    Heal = 1,
    Duration = 2,
    Damage = 3,
    Radius = 4,
    Width = 5,
    Stun = 6,
    Root = 7,
    Knockback = 8,
    Slow = 9,
    DamagePerSecond = 10,
    Quantity = 11,
    Summon = 12,
};

}  // namespace Tarvex::Database
