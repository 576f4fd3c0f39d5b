#pragma once

#include <cstdint>
#include <string>

#include "client/profile/inventory.h"
#include "data/database/records.h"
#include "data/database/unit_tables.h"

namespace Tarvex::Client {

class ProfileInstance;

/// The kinds of parameter row, in the order the card windows list them.
enum class UnitParamType : int32_t {
    HP = 0,
    DMG = 1,
    DPS = 2,
    AttackType = 3,
    AttackSpeed = 4,
    Targets = 5,
    Quantity = 6,
    AreaDamage = 7,
    Movement = 8,
    Splash = 9,
    Knockback = 10,
    Sturm_Damage = 11,
    DPS_splash = 12,
    Life_Time = 13,
    Piercing_DMG = 14,
    Summon = 15,
};
inline constexpr int32_t kUnitParamTypeCount = 16;

/// The words of unit parameters, each the localised text of a key or the empty string.
namespace UnitWords {
/// By seconds per attack, slowest first.
std::string AttackSpeed(float seconds);
/// By movement speed, slowest word for the slowest unit.
std::string MovementSpeed(float speed);
std::string AttackTypeWord(Database::AttackType type);
/// `withBuilding`: whether the building layer has a word of its own (the card window's set) or none.
std::string MovementType(Database::MinionLayerType type, bool withBuilding);
std::string TargetType(Database::MinionLayerType type);
/// The layer word, " : " and the speed word; a building's layer word alone. Layers other than flying and
/// building count as ground.
std::string MovementText(Database::MinionLayerType type, float speed, bool withBuilding);
}  // namespace UnitWords

/// The numbers of a unit card's parameters at a card level, from the design tables and the profile mirror.
/// Each window that needs values makes its own; each call reloads the unit's records.
class CardParams {
public:
    /// One kind for the card's first unit. `_level` 0 means the player's level of the card; `dValue` is the damage
    /// that DPS uses when the unit has none of its own. A card without units gives 0.
    float SetParams(const Database::BinaryCard& card, UnitParamType unitType, float dValue, uint8_t _level);
    /// The same for an entity at exactly `_level`; knows Targets, not Quantity.
    float SetEntetyParams(uint16_t indexUnit, UnitParamType unitType, uint8_t _level, float dValue);
    /// Loads the unit's records; all zero for a unit the table lacks.
    void GetEntityComponents(uint16_t id);
    /// The movement text of an entity with this calculator's words (a building has none).
    std::string GetMovement(uint16_t indexUnit);
    std::string GetAttackType(uint16_t indexUnit);

    // The calculator's word set.
    static std::string GetAttackSpeedPrefix(float value) { return UnitWords::AttackSpeed(value); }
    static std::string GetMovementSpeedPrefix(float value) { return UnitWords::MovementSpeed(value); }
    static std::string GetAttackTypePrefix(Database::AttackType type) { return UnitWords::AttackTypeWord(type); }
    static std::string GetMovementTypePrefix(Database::MinionLayerType type) {
        return UnitWords::MovementType(type, false);
    }
    static std::string GetTargetTypeLocales(Database::MinionLayerType type) { return UnitWords::TargetType(type); }

    ClientCardData PlayerCard;
    Database::BaseBattleSettings settings{};
    Database::BinaryEntity BinaryMinion;
    Database::MinionOffence Offence{};
    Database::MinionDefence Defence{};
    Database::MinionSkills Skills{};
    Database::MinionMovement Movement{};

private:
    void TakeProfile();
    /// The value of a kind for the loaded unit at `level`.
    float ValueOf(UnitParamType unitType, uint8_t level, float dValue);
    float GrownSkillDamage(float damage, uint8_t level) const;
    float GetSplashValue(float damage);
    float GetSkillEffect(std::string_view effect);
    static float EffectSlashDamdge(uint16_t skill);
    static float EffectPushBack(uint16_t skill);
    static float EffectHill(uint16_t skill);
    static float EffectLife(uint16_t skill);
    static float EffectPiercing(uint16_t skill);
    static float EffectSpawnUnit(uint16_t skill);

    ProfileInstance* profile = nullptr;
};

}  // namespace Tarvex::Client
