#pragma once

#include <cstdint>
#include <string>

#include "client/app/settings_assets.h"
#include "data/database/records.h"
#include "data/database/skill_param_type.h"
#include "data/database/unit_tables.h"

namespace Tarvex::Client {

/// The kinds of parameter a hero skill can show, each named after the skill family whose effects hold its number.
enum class ClientSkillParamType : int32_t {
    Heal = 0,
    HealDuration = 1,
    HellDuration = 2,
    Damage = 3,
    Radius = 4,
    Width = 5,
    RazorStun = 6,
    Root = 7,
    Knockback = 8,
    Slow = 9,
    MagmaBallDuration = 10,
    RazorDamage = 11,
    RazorRadius = 12,
    TrapDamage = 13,
    TrapRoot = 14,
    TrapLifeDuration = 15,
    TotemDamage = 16,
    TotemSlow = 17,
    TotemHeal = 18,
    PiercingArrowKnockback = 19,
    PiercingArrowStun = 20,
    PlagueDamage = 21,
    PlagueDuration = 22,
    TouchDeathDamage = 23,
    TouchDeathRadius = 24,
    BlizzardDamage = 25,
    Quantity = 26,
    Summon = 27,
    FrostSlow = 28,
    MagmaBallWidth = 29,
    MagmaBallDistance = 30,
    HellFireDamage = 31,
    HellFireDuration = 32,
    HellFireWidth = 33,
};

/// The numbers and texts of hero skill parameters, read from the skills' effects in the design tables.
///
/// A negative number is an error marker (the effects do not match the skill family) and shows as it is; a kind
/// without a computation gives −1.
class HeroSkillsHelper final : public SkillParamTexts {
public:
    static Database::SkillParamType ToDisplayed(int32_t type);
    /// The text of one parameter of the skill at the hero's level.
    static std::string SkillValue(int32_t type, const Database::BinarySkill& skill, uint8_t level);
    /// The number behind a parameter; −1 for a kind without a computation.
    static float Compute(ClientSkillParamType type, const Database::BinarySkill& skill, uint8_t level);

    /// The text of a number as the panels show it: whole or above 10 as an integer, else with one decimal.
    static std::string Plain(float x);
    /// "x" and the slow factor; "x0" for no slow.
    static std::string SlowText(float x);

    static float GetDamage(const Database::BinarySkill& skill, uint8_t level);
    static float GetHealDuration(const Database::BinarySkill& skill);
    static float GetRadius(const Database::BinarySkill& skill);
    static float GetRazorStun(const Database::BinarySkill& skill, uint8_t level);
    static float GetKnockback(const Database::BinarySkill& skill);
    static float GetRazorDamage(const Database::BinarySkill& skill, uint8_t level);
    static float GetRazorRadius(const Database::BinarySkill& skill);
    /// The skills of the trap the skill places; 0, or −3 without the spawn record, −5 without the skills record.
    static float GetTrapSkills(const Database::BinarySkill& trapSkill, Database::MinionSkills& skills);
    static float GetTrapDamage(const Database::BinarySkill& skill, uint8_t level);
    static float GetTrapRoot(const Database::BinarySkill& skill);
    static float GetTrapDuration(const Database::BinarySkill& skill);
    static float GetTotemDamage(const Database::BinarySkill& skill, uint8_t level);
    static float GetTotemHeal(const Database::BinarySkill& skill, uint8_t level);
    static float GetTotemSlow(const Database::BinarySkill& skill, uint8_t level);
    static float GetSlow(const Database::BinarySkill& skill, uint8_t level);
    static float GetPiercingArrowKnockback(const Database::BinarySkill& skill);
    static float GetPlagueDamage(const Database::BinarySkill& skill, uint8_t level);
    static float GetPlagueDuratione(const Database::BinarySkill& skill);
    static float GetTouchDeathDamage(const Database::BinarySkill& skill, uint8_t level);
    static float GetTouchDeathRadius(const Database::BinarySkill& skill);
    static float GetBlizzardDamage(const Database::BinarySkill& skill, uint8_t level);
    static float GetQuantity(const Database::BinarySkill& skill);
    static float GetSummon(const Database::BinarySkill& skill);
    static float GetFrostSlow(const Database::BinarySkill& skill);
    static float GetMagmaBallWidth(const Database::BinarySkill& skill);
    static float GetMagmaBallDistance(const Database::BinarySkill& skill);
    static float GetHellFireDamage(const Database::BinarySkill& skill, uint8_t level);
    static float GetHellFireDuration(const Database::BinarySkill& skill);
    static float GetHellFireWidth(const Database::BinarySkill& skill);

    // SkillParamTexts.
    Database::SkillParamType ClientToSkillParamType(int32_t clientType) const override {
        return ToDisplayed(clientType);
    }
    std::string GetSkillValue(int32_t clientType, const Database::BinarySkill& skill, uint8_t level) const override {
        return SkillValue(clientType, skill, level);
    }
};

}  // namespace Tarvex::Client
