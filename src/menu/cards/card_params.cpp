/*
 * Turns a card or a unit into the numbers and localized words that describe it. The entry points
 * first load the unit's component records into members, and the value code then reads those
 * members, so a lookup always speaks of the unit loaded last. Plain stats come from the database
 * formulas with the battle settings, while skill values are found by walking from skill slot to
 * skill, to its effects, to a typed record. Missing data mostly ends as zero or an empty string
 * instead of an error.
 */
#include "menu/cards/card_params.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "client/app/client_world.h"
#include "client/profile/profile_instance.h"
#include "data/battle/unit_stats.h"
#include "data/database/components.h"
#include "data/database/locales.h"
#include "data/database/settings.h"
#include "widgets/profile_access.h"

namespace Tarvex::Client {

using Database::MinionLayerType;

namespace {

std::string Word(const char* key) { return Database::Locales::Get(key); }

/// To the nearest whole number, halves to even.
float RoundEven(float value) { return std::nearbyint(value); }

// One index keys the table of every component type: callers pass an entity's index for the unit
// records and an effect's index for the effect records.
template <class T>
std::optional<T> Component(uint16_t index) {
    return Database::Components::Instance().Get<T>().Find(index);
}

/// The first effect of the skill that exists, has components and has a record of T; none when there is none.
template <class T>
std::optional<T> FirstEffectRecord(uint16_t skillIndex) {
    const Database::BinarySkill* skill = Database::Skills::Instance().Find(skillIndex);
    if (!skill) return std::nullopt;
    for (const uint16_t effectIndex : skill->effects) {
        const Database::BinaryEffect* effect = Database::Effects::Instance().Find(effectIndex);
        // An effect that lists no components is passed over even if a record of T exists under its
        // index.
        if (!effect || effect->components.empty()) continue;
        if (auto record = Component<T>(effectIndex)) return record;
    }
    return std::nullopt;
}

}  // namespace

// ---- Words ----

namespace UnitWords {

// `v` is the time per attack, so a larger value is slower; the words are those of MovementSpeed in
// reverse order. The bounds are exclusive: 1.5 fails `v > 1.5f` and gets locale:997.
std::string AttackSpeed(float v) {
    if (v > 2) return Word("locale:1456");
    if (v > 1.5f) return Word("locale:994");
    if (v > 1) return Word("locale:997");
    if (v > 0.5f) return Word("locale:1000");
    return Word("locale:1003");
}

std::string MovementSpeed(float v) {
    if (v > 1.8f) return Word("locale:1003");
    if (v > 1.2f) return Word("locale:1000");
    if (v > 0.9f) return Word("locale:997");
    if (v > 0.7f) return Word("locale:994");
    return Word("locale:1456");
}

std::string AttackTypeWord(Database::AttackType type) {
    switch (type) {
        case Database::AttackType::Range: return Word("locale:928");
        case Database::AttackType::Mellee: return Word("locale:925");
        default: return {};
    }
}

// A hero gets an empty string here; MovementText turns it into Ground before calling.
std::string MovementType(MinionLayerType type, bool withBuilding) {
    switch (type) {
        case MinionLayerType::Ground: return Word("locale:913");
        case MinionLayerType::Fly: return Word("locale:991");
        case MinionLayerType::Building: return withBuilding ? Word("locale:2389") : std::string();
        default: return {};
    }
}

std::string TargetType(MinionLayerType type) {
    switch (type) {
        case MinionLayerType::Hero: return Word("locale:916");
        case MinionLayerType::Ground: return Word("locale:913");
        case MinionLayerType::Fly: return Word("locale:991");
        default: return {};
    }
}

// Any type but Fly and Building reads as Ground, so a hero with speed 1 gives the words of
// locale:913 and locale:997 joined by " : ". A building gets no speed, and without `withBuilding`
// its text is empty.
std::string MovementText(MinionLayerType type, float speed, bool withBuilding) {
    if (type != MinionLayerType::Fly && type != MinionLayerType::Building) type = MinionLayerType::Ground;
    std::string text = MovementType(type, withBuilding);
    if (type == MinionLayerType::Building) return text;
    return text + " : " + MovementSpeed(speed);
}

}  // namespace UnitWords

// ---- Values ----

void CardParams::TakeProfile() {
    // Settings are read together with the profile and then kept. While there is no profile, each
    // call tries again and reads the settings anew.
    if (profile) return;
    profile = ProfileOrNull();
    settings = Database::Settings::Get<Database::BaseBattleSettings>();
}

void CardParams::GetEntityComponents(uint16_t id) {
    // Cleared before the lookup, so an unknown id leaves default records and not those of the unit
    // loaded before.
    BinaryMinion = {};
    Offence = {};
    Defence = {};
    Skills = {};
    Movement = {};
    const Database::BinaryEntity* entity = Database::Entities::Instance().Find(id);
    if (!entity) return;
    BinaryMinion = *entity;
    Offence = Component<Database::MinionOffence>(entity->index).value_or(Database::MinionOffence{});
    Defence = Component<Database::MinionDefence>(entity->index).value_or(Database::MinionDefence{});
    Movement = Component<Database::MinionMovement>(entity->index).value_or(Database::MinionMovement{});
    Skills = Component<Database::MinionSkills>(entity->index).value_or(Database::MinionSkills{});
}

float CardParams::SetParams(const Database::BinaryCard& card, UnitParamType unitType, float dValue, uint8_t _level) {
    TakeProfile();
    PlayerCard = profile ? profile->inventory().GetCardData(card.index) : ClientCardData{};
    // Level 0 stands for the level of the player's own card.
    const uint8_t level = _level != 0 ? _level : PlayerCard.level;
    // A card without units has no values rather than an out-of-range read.
    if (card.entities.empty()) return 0;
    // The first unit speaks for the whole card; the others only add to Quantity, so three entities
    // give 3.
    GetEntityComponents(card.entities.front());
    if (unitType == UnitParamType::Quantity) return static_cast<float>(card.entities.size());
    if (unitType == UnitParamType::Targets) return 0;
    return ValueOf(unitType, level, dValue);
}

// Unlike SetParams, this passes level 0 on as it is and leaves PlayerCard alone.
float CardParams::SetEntetyParams(uint16_t indexUnit, UnitParamType unitType, uint8_t _level, float dValue) {
    TakeProfile();
    GetEntityComponents(indexUnit);
    if (unitType == UnitParamType::Targets) return static_cast<float>(Offence.target);
    if (unitType == UnitParamType::Quantity) return 0;
    return ValueOf(unitType, _level, dValue);
}

// Grows a skill's base damage with the loaded unit's Offence, so GetEntityComponents must have run
// first.
float CardParams::GrownSkillDamage(float damage, uint8_t level) const {
    return Database::_customDamage(Offence, damage, settings.minions.damage, level, 100);
}

float CardParams::ValueOf(UnitParamType unitType, uint8_t level, float dValue) {
    const float damage = Database::_damage(Offence, settings.minions.damage, level, 100);
    switch (unitType) {
        case UnitParamType::HP: return Database::_health(Defence, settings.minions.health, level);
        case UnitParamType::DMG: return damage;
        case UnitParamType::DPS: {
            if (Offence.duration == 0) return 0;
            // `dValue` stands in when the unit has no damage of its own. With 5 damage and a
            // duration of 2000 the result is 5 * 1000 / 2000 = 2.5, which rounds to the even 2.
            const float perHit = damage > 0 ? damage : dValue;
            return RoundEven(perHit * 1000 / static_cast<float>(Offence.duration));
        }
        case UnitParamType::AttackSpeed: return static_cast<float>(Offence.duration) / 1000;
        // The 0 makes GetSplashValue search the skills; any other argument would come straight
        // back.
        case UnitParamType::Splash: return GrownSkillDamage(GetSplashValue(0), level);
        case UnitParamType::Knockback: return GetSkillEffect("EffectPushBack");
        case UnitParamType::Sturm_Damage: {
            const float sturm = GetSkillEffect("EffectHill");
            return sturm > 0 ? GrownSkillDamage(sturm, level) : sturm;
        }
        case UnitParamType::Life_Time: return GetSkillEffect("EffectLife");
        case UnitParamType::Piercing_DMG: return GrownSkillDamage(GetSkillEffect("Piercing"), level);
        case UnitParamType::Summon: return GetSkillEffect("EffectSpawnUnit");
        default: return 0;
    }
}

// The name and the skill number must both match before a slot is read, so at most one reader fits.
// The first positive value wins; an unknown name or no matching slot gives 0.
float CardParams::GetSkillEffect(std::string_view name) {
    float result = 0;
    for (int slot = 0; slot < Database::MinionSkills::Count; ++slot) {
        uint16_t skill = 0;
        Database::Get(Skills, slot, skill);
        // A plain function pointer, so the readers assigned to it have to be static members.
        float (*search)(uint16_t) = nullptr;
        if (name == "EffectPushBack" && skill == 6) search = &CardParams::EffectPushBack;
        if (name == "EffectHill" && skill == 65) search = &CardParams::EffectHill;
        if (name == "EffectLife" && skill >= 78 && skill <= 81) search = &CardParams::EffectLife;
        if (name == "Piercing" && skill == 83) search = &CardParams::EffectPiercing;
        if (name == "EffectSpawnUnit" && (skill == 74 || skill == 67)) search = &CardParams::EffectSpawnUnit;
        if (!search) continue;
        result = search(skill);
        if (result > 0) break;
    }
    return result;
}

float CardParams::GetSplashValue(float damage) {
    if (damage != 0) return damage;
    const bool hasSplashSkill = Skills.skill1 == 3 || Skills.skill2 == 3 || Skills.skill3 == 3;
    const Database::BinarySkill* splash = hasSplashSkill ? Database::Skills::Instance().Find(3) : nullptr;
    // Skill 3 counts only with exactly two effects; otherwise the slash search below decides.
    if (splash && splash->effects.size() == 2) {
        for (const uint16_t effectIndex : splash->effects) {
            const Database::BinaryEffect* effect = Database::Effects::Instance().Find(effectIndex);
            if (!effect) continue;
            const auto has = [&](uint16_t component) {
                return std::ranges::find(effect->components, component) != effect->components.end();
            };
            if (!has(36) || !has(66)) continue;
            // Returned even when it is zero, without trying the slash records. If the effect has
            // both components but no damage record, the loop ends and the slash search takes over.
            if (const auto record = Component<Database::EffectDamage>(effectIndex)) return record->damage.value;
            break;
        }
    }
    float result = 0;
    for (int slot = 0; slot < Database::MinionSkills::Count; ++slot) {
        uint16_t skill = 0;
        Database::Get(Skills, slot, skill);
        // Stops at the first slot with positive slash damage.
        result = skill == 0 ? 0 : EffectSlashDamdge(skill);  // an empty slot
        if (result > 0) return result;
    }
    return result;
}

float CardParams::EffectSlashDamdge(uint16_t skill) {
    const auto record = FirstEffectRecord<Database::EffectSlash>(skill);
    return record ? record->damage.value : 0;
}

float CardParams::EffectPushBack(uint16_t skill) {
    const auto record = FirstEffectRecord<Database::EffectPush>(skill);
    return record ? record->distance : 0;
}

float CardParams::EffectHill(uint16_t skill) {
    const auto record = FirstEffectRecord<Database::EffectDamage>(skill);
    return record ? record->damage.value : 0;
}

float CardParams::EffectPiercing(uint16_t skill) { return EffectHill(skill); }

float CardParams::EffectLife(uint16_t skill) {
    const auto record = FirstEffectRecord<Database::BuildingDamage>(skill);
    return record ? static_cast<float>(record->duration / 1000) : 0;
}

float CardParams::EffectSpawnUnit(uint16_t skill) {
    const auto record = FirstEffectRecord<Database::EffectSpawnMinion>(skill);
    // The value is the first item of the record's entity list, not a number of units. The length
    // check keeps an empty list from being read.
    return record && record->entity.Length() > 0 ? static_cast<float>(record->entity.Item(0)) : 0;
}

// Replaces the loaded unit, as GetAttackType does too. A building yields an empty string, because
// `withBuilding` is false.
std::string CardParams::GetMovement(uint16_t indexUnit) {
    GetEntityComponents(indexUnit);
    return UnitWords::MovementText(BinaryMinion.type, Movement.speed, false);
}

std::string CardParams::GetAttackType(uint16_t indexUnit) {
    GetEntityComponents(indexUnit);
    return UnitWords::AttackTypeWord(Offence.type);
}

}  // namespace Tarvex::Client
