/*
 * Turns the effect list of a skill into the number and the text of one displayed parameter.
 * SkillValue asks Compute for the number, Compute picks the getter for the parameter kind, and
 * ToDisplayed then decides how the number is written. The getters follow indices from the skill to
 * effects, units and further skills in the design tables, and keep no state between calls. A
 * broken link in such a chain does not throw here: it comes back as 0 or as a small negative
 * number, which travels the same path as a real value.
 */
#include "menu/skills/hero_skills_helper.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <vector>

#include "data/database/components.h"
#include "data/database/locales.h"

namespace Tarvex::Client {

using Database::BinarySkill;
using Database::SkillParamType;

namespace {

// Divides table times into displayed seconds; being a float, it keeps fractions, so 1500 becomes
// 1.5.
constexpr float kMillisecondsPerSecond = 1000;
/// A quantity list naming a single unit spawns it six times.
constexpr float kSingleEntityQuantity = 6;

// The component of kind T stored under an index. Callers pass effect indices as well as unit
// indices, so T has to be a kind that belongs to the index at hand.
template <class T>
std::optional<T> Record(uint16_t index) {
    return Database::Components::Instance().Get<T>().Find(index);
}

// Separate from Record, because an index can be looked up among the components without being
// checked against the effect table.
bool EffectExists(uint16_t index) { return Database::Effects::Instance().Find(index) != nullptr; }

/// The record of the first effect of the skill that has one; effects the effect table lacks are skipped.
template <class T>
std::optional<T> First(const BinarySkill& skill) {
    for (const uint16_t effect : skill.effects) {
        if (!EffectExists(effect)) continue;
        // List order matters: the search stops at the first match, so later records of the same
        // kind are ignored.
        if (auto record = Record<T>(effect)) return record;
    }
    return std::nullopt;
}

/// The record of the last effect of the skill that has one.
template <class T>
std::optional<T> Last(const BinarySkill& skill) {
    std::optional<T> found;
    for (const uint16_t effect : skill.effects) {
        if (!EffectExists(effect)) continue;
        // No early exit, so a later record replaces an earlier one, while an effect without a
        // record leaves the earlier one in place.
        if (auto record = Record<T>(effect)) found = record;
    }
    return found;
}

/// The record of the skill's first effect, looked up directly; none for a skill without effects.
template <class T>
std::optional<T> OfFirstEffect(const BinarySkill& skill) {
    // front() needs a non-empty list.
    if (skill.effects.empty()) return std::nullopt;
    return Record<T>(skill.effects.front());
}

/// The first entry of a list; none for an empty one.
std::optional<uint16_t> Head(const Database::BinaryList& list) {
    if (list.Length() == 0) return std::nullopt;
    return list.Item(0);
}

/// Of a mass-create record's list, the record of T of its first entry that has one.
template <class T>
std::optional<T> FirstInList(const Database::BinaryList& list) {
    for (uint8_t i = 0; i < list.Length(); ++i) {
        if (auto record = Record<T>(list.Item(i))) return record;
    }
    return std::nullopt;
}

/// A totem skill's unit, by the zone list of its field record: the damage, heal or slow skill of that unit.
enum class TotemZone : uint8_t { Ally, Enemy, Bridge };

// Walks from the first effect's field record to a zone list, its first unit and that unit's
// skill1, then hands the skill to `value`. Each broken link has its own code: −2 for no field
// record, −3 for an empty list or a unit without skills, −4 for a skill the table lacks.
template <class F>
float TotemSkill(const BinarySkill& skill, TotemZone zone, F&& value) {
    const auto field = OfFirstEffect<Database::EffectSpawnMinionsByField>(skill);
    if (!field) return -2;
    // The reference points into `field`, which therefore has to outlive every use of the list.
    const Database::BinaryList& list = zone == TotemZone::Ally    ? field->allyZoneEntity
                                       : zone == TotemZone::Enemy ? field->enemyZoneEntity
                                                                  : field->bridgeZoneEntity;
    const auto entity = Head(list);
    const auto skills = entity ? Record<Database::MinionSkills>(*entity) : std::nullopt;
    if (!skills) return -3;
    const BinarySkill* totemSkill = Database::Skills::Instance().Find(skills->skill1);
    if (!totemSkill) return -4;
    return value(*totemSkill);
}

/// One of the trap unit's skills: the trap-skills result when negative, −6 without the skill.
template <class F>
float TrapSkill(const BinarySkill& skill, uint16_t Database::MinionSkills::* slot, F&& value) {
    Database::MinionSkills skills;
    const float trap = HeroSkillsHelper::GetTrapSkills(skill, skills);
    // `skills` is filled only on success, so the error has to leave before a slot is read.
    if (trap < 0) return trap;
    // The member pointer picks which of the unit's skills is read, so the damage, root and
    // lifetime getters share this one path.
    const BinarySkill* trapSkill = Database::Skills::Instance().Find(skills.*slot);
    if (!trapSkill) return -6;
    return value(*trapSkill);
}

}  // namespace

// Folds the client kinds into the fewer kinds the panels know. SkillValue formats by this result,
// so moving a kind to or from Slow or Summon changes its text as well as its label.
SkillParamType HeroSkillsHelper::ToDisplayed(int32_t type) {
    using C = ClientSkillParamType;
    // Any int32_t may be cast, as the enum has a fixed underlying type; a number without a case
    // falls out of the switch and gives Lvl.
    switch (static_cast<C>(type)) {
        case C::Heal:
        case C::TotemHeal: return SkillParamType::Heal;
        case C::HealDuration:
        case C::HellDuration:
        case C::MagmaBallDuration:
        case C::TrapLifeDuration:
        case C::PlagueDuration:
        case C::HellFireDuration: return SkillParamType::Duration;
        case C::Damage:
        case C::RazorDamage:
        case C::PlagueDamage:
        case C::TouchDeathDamage:
        case C::BlizzardDamage:
        case C::HellFireDamage: return SkillParamType::Damage;
        case C::Radius:
        case C::RazorRadius:
        case C::TouchDeathRadius:
        case C::MagmaBallDistance:
        case C::HellFireWidth: return SkillParamType::Radius;
        case C::Width:
        case C::MagmaBallWidth: return SkillParamType::Width;
        case C::RazorStun:
        case C::PiercingArrowStun: return SkillParamType::Stun;
        case C::Root:
        case C::TrapRoot: return SkillParamType::Root;
        case C::Knockback:
        case C::PiercingArrowKnockback: return SkillParamType::Knockback;
        case C::Slow:
        case C::TotemSlow:
        case C::FrostSlow: return SkillParamType::Slow;
        case C::TrapDamage:
        case C::TotemDamage: return SkillParamType::DamagePerSecond;
        case C::Quantity: return SkillParamType::Quantity;
        case C::Summon: return SkillParamType::Summon;
    }
    return SkillParamType::Lvl;
}

// Only some getters take the level; the others read base values, so their result stays the same as
// the hero grows.
float HeroSkillsHelper::Compute(ClientSkillParamType type, const BinarySkill& skill, uint8_t level) {
    using C = ClientSkillParamType;
    switch (type) {
        case C::Heal:
        case C::Damage: return GetDamage(skill, level);
        case C::HealDuration: return GetHealDuration(skill);
        case C::Radius: return GetRadius(skill);
        case C::RazorStun:
        case C::PiercingArrowStun: return GetRazorStun(skill, level);
        case C::Knockback: return GetKnockback(skill);
        case C::RazorDamage: return GetRazorDamage(skill, level);
        case C::RazorRadius: return GetRazorRadius(skill);
        case C::TrapDamage: return GetTrapDamage(skill, level);
        case C::TrapRoot: return GetTrapRoot(skill);
        case C::TrapLifeDuration: return GetTrapDuration(skill);
        case C::TotemDamage: return GetTotemDamage(skill, level);
        case C::TotemSlow: return GetTotemSlow(skill, level);
        case C::TotemHeal: return GetTotemHeal(skill, level);
        case C::PiercingArrowKnockback: return GetPiercingArrowKnockback(skill);
        case C::PlagueDamage: return GetPlagueDamage(skill, level);
        case C::PlagueDuration: return GetPlagueDuratione(skill);
        case C::TouchDeathDamage: return GetTouchDeathDamage(skill, level);
        case C::TouchDeathRadius: return GetTouchDeathRadius(skill);
        case C::BlizzardDamage: return GetBlizzardDamage(skill, level);
        case C::Quantity: return GetQuantity(skill);
        case C::Summon: return GetSummon(skill);
        case C::FrostSlow: return GetFrostSlow(skill);
        case C::MagmaBallWidth: return GetMagmaBallWidth(skill);
        case C::MagmaBallDistance: return GetMagmaBallDistance(skill);
        case C::HellFireDamage: return GetHellFireDamage(skill, level);
        case C::HellFireDuration: return GetHellFireDuration(skill);
        case C::HellFireWidth: return GetHellFireWidth(skill);
        // These kinds have no getter and share the −1 below, which SkillValue prints as "-1" for
        // the duration, width and root kinds.
        case C::HellDuration:
        case C::Width:
        case C::Root:
        case C::Slow:
        case C::MagmaBallDuration: break;
    }
    return -1;
}

// 3.46 gives "3.5" and 2 gives "2". Above 10 the fraction is rounded away, with ties going to the
// even number by default: 12.5 gives "12" and 13.5 gives "14". 9.96 is still below the limit and
// gives "10.0".
std::string HeroSkillsHelper::Plain(float x) {
    if (x == std::trunc(x) || x > 10) return fmt::format("{}", static_cast<int64_t>(std::nearbyint(x)));
    return fmt::format("{:.1f}", x);
}

// The factor is 100 divided by the rate: a rate of 50 gives "x2", and 30 gives 3.33, so "x3". Zero
// is answered first, because dividing by it gives infinity, which cannot be cast to an integer.
std::string HeroSkillsHelper::SlowText(float x) {
    if (x == 0) return "x0";
    return fmt::format("x{}", static_cast<int64_t>(std::nearbyint(100 / x)));
}

std::string HeroSkillsHelper::SkillValue(int32_t type, const BinarySkill& skill, uint8_t level) {
    const auto client = static_cast<ClientSkillParamType>(type);
    const float x = Compute(client, skill, level);
    // Has to come before the switch: ToDisplayed maps FrostSlow to Slow, and SlowText would invert
    // the rate. A rate of 0.5 is written "x0.5" here, where SlowText would make it "x200".
    if (client == ClientSkillParamType::FrostSlow) return fmt::format("x{}", x);
    switch (ToDisplayed(type)) {
        case SkillParamType::Summon: {
            // For a summon the number is a unit index, not an amount. A float holds every 16-bit
            // integer exactly, so the index survives the trip through Compute.
            const auto index = static_cast<uint16_t>(std::trunc(x));
            // An index the entity table lacks becomes 0, so the title is looked up under
            // "entities:0:title".
            const uint16_t known = Database::Entities::Instance().Find(index) ? index : uint16_t{0};
            return Database::Locales::Get(fmt::format("entities:{}:title", known));
        }
        case SkillParamType::Slow: return SlowText(x);
        default: return Plain(x);
    }
}

// The first damage record at the given level, or 0 without one. Heal amounts are read here too, as
// Compute sends both kinds to this getter and the totem getters reuse it.
float HeroSkillsHelper::GetDamage(const BinarySkill& skill, uint8_t level) {
    const auto damage = First<Database::EffectDamage>(skill);
    return damage ? damage->damage._value(level) : 0;
}

// Uses only the first effect; an empty list and an effect missing from the table both give −2.
float HeroSkillsHelper::GetHealDuration(const BinarySkill& skill) {
    if (skill.effects.empty()) return -2;
    const Database::BinaryEffect* effect = Database::Effects::Instance().Find(skill.effects.front());
    if (!effect) return -2;
    // Total time is the number of iterations times the length of one: 5 iterations of 1000 give 5
    // seconds. The cast makes the product a float before the division.
    return static_cast<float>(effect->iterationsCount) * effect->iteration / kMillisecondsPerSecond;
}

// The last radius record wins: effects with radii 2 and then 3 give 3.
float HeroSkillsHelper::GetRadius(const BinarySkill& skill) {
    const auto radius = Last<Database::EffectRadius>(skill);
    return radius ? radius->radius : 0;
}

// The stun is not in the skill's own list: the first effect's event record names it as effect1,
// and its duration at the level is the result. −3 means no event record, −4 an effect1 missing
// from the table.
float HeroSkillsHelper::GetRazorStun(const BinarySkill& skill, uint8_t level) {
    const auto events = OfFirstEffect<Database::EffectEventEffects>(skill);
    if (!events) return -3;
    const Database::BinaryEffect* stun = Database::Effects::Instance().Find(events->effect1.effect);
    if (!stun) return -4;
    return stun->duration._value(level) / kMillisecondsPerSecond;
}

// The distance of the first push record in the skill's own list, unlike the piercing arrow's,
// which sits behind an event record.
float HeroSkillsHelper::GetKnockback(const BinarySkill& skill) {
    const auto push = First<Database::EffectPush>(skill);
    return push ? push->distance : 0;
}

// Power and radius share one record on the first effect, so a skill without it gives −3 here and
// in GetRazorRadius alike.
float HeroSkillsHelper::GetRazorDamage(const BinarySkill& skill, uint8_t level) {
    const auto razor = OfFirstEffect<Database::EffectBloodyRazor>(skill);
    return razor ? razor->power._value(level) : -3;
}

float HeroSkillsHelper::GetRazorRadius(const BinarySkill& skill) {
    const auto razor = OfFirstEffect<Database::EffectBloodyRazor>(skill);
    return razor ? razor->radius : -3;
}

// Goes from the first effect's spawn record to the first unit in its list and that unit's skills.
// An empty unit list also gives −5, and `skills` is left untouched on either error.
float HeroSkillsHelper::GetTrapSkills(const BinarySkill& trapSkill, Database::MinionSkills& skills) {
    const auto spawn = OfFirstEffect<Database::EffectSpawnMinion>(trapSkill);
    if (!spawn) return -3;
    const auto entity = Head(spawn->entity);
    const auto found = entity ? Record<Database::MinionSkills>(*entity) : std::nullopt;
    if (!found) return -5;
    skills = *found;
    return 0;
}

// Reads skill2 of the trap unit. Its first effect has to carry the damage record, otherwise the
// result is −7, which tells this failure from the −3, −5 and −6 of the shared path.
float HeroSkillsHelper::GetTrapDamage(const BinarySkill& skill, uint8_t level) {
    return TrapSkill(skill, &Database::MinionSkills::skill2, [level](const BinarySkill& bite) {
        const auto damage = OfFirstEffect<Database::EffectDamage>(bite);
        return damage ? damage->damage._value(level) : -7.f;
    });
}

// Reads skill1 of the trap unit; the root time is the base duration of that skill's first effect,
// so 2000 gives 2 seconds.
float HeroSkillsHelper::GetTrapRoot(const BinarySkill& skill) {
    return TrapSkill(skill, &Database::MinionSkills::skill1, [](const BinarySkill& root) {
        const Database::BinaryEffect* effect =
            root.effects.empty() ? nullptr : Database::Effects::Instance().Find(root.effects.front());
        return effect ? effect->duration.value / kMillisecondsPerSecond : -7.f;
    });
}

// The lifetime is taken from the cooldown of the unit's skill3, not from an effect duration, so no
// effect is needed here.
float HeroSkillsHelper::GetTrapDuration(const BinarySkill& skill) {
    return TrapSkill(skill, &Database::MinionSkills::skill3,
                     [](const BinarySkill& life) { return life.cooldown.value / kMillisecondsPerSecond; });
}

// Once the unit's skill is found, a missing damage record gives 0 from GetDamage; negative codes
// come only from the chain before it.
float HeroSkillsHelper::GetTotemDamage(const BinarySkill& skill, uint8_t level) {
    return TotemSkill(skill, TotemZone::Ally, [level](const BinarySkill& s) { return GetDamage(s, level); });
}

// The heal amount is held in a damage record as well, so only the zone list differs from
// GetTotemDamage.
float HeroSkillsHelper::GetTotemHeal(const BinarySkill& skill, uint8_t level) {
    return TotemSkill(skill, TotemZone::Enemy, [level](const BinarySkill& s) { return GetDamage(s, level); });
}

// Returns the raw rate; SkillValue later turns it into a factor through SlowText.
float HeroSkillsHelper::GetTotemSlow(const BinarySkill& skill, uint8_t level) {
    return TotemSkill(skill, TotemZone::Bridge, [level](const BinarySkill& s) { return GetSlow(s, level); });
}

// Takes the last movement record's speed rate at the level. Without one the result is 0, which
// SlowText writes as "x0".
float HeroSkillsHelper::GetSlow(const BinarySkill& skill, uint8_t level) {
    const auto movement = Last<Database::EffectMinionMovement>(skill);
    return movement ? movement->speed.rate._value(level) : 0;
}

// Uses the same event record as the stun, but its effect2: −2 means no event record, −3 no push
// record behind effect2.
float HeroSkillsHelper::GetPiercingArrowKnockback(const BinarySkill& skill) {
    const auto events = OfFirstEffect<Database::EffectEventEffects>(skill);
    if (!events) return -2;
    const auto push = Record<Database::EffectPush>(events->effect2.effect);
    return push ? push->distance : -3;
}

// Only the first entry of the created list is examined. If that entry has no damage record the
// result is 0, whatever the later entries hold.
float HeroSkillsHelper::GetPlagueDamage(const BinarySkill& skill, uint8_t level) {
    const auto mass = First<Database::EffectMassCreateEffect>(skill);
    const auto entry = mass ? Head(mass->effect) : std::nullopt;
    const auto damage = entry ? Record<Database::EffectDamage>(*entry) : std::nullopt;
    return damage ? damage->damage._value(level) : 0;
}

// Keeps the last effect the table knows and reads its base duration; unknown indices are passed
// over.
float HeroSkillsHelper::GetPlagueDuratione(const BinarySkill& skill) {
    const Database::BinaryEffect* last = nullptr;
    for (const uint16_t index : skill.effects) {
        if (const Database::BinaryEffect* effect = Database::Effects::Instance().Find(index)) last = effect;
    }
    return last ? last->duration.value / kMillisecondsPerSecond : 0;
}

// Differs from GetDamage in taking the last damage record, which matters when a skill carries
// several.
float HeroSkillsHelper::GetTouchDeathDamage(const BinarySkill& skill, uint8_t level) {
    const auto damage = Last<Database::EffectDamage>(skill);
    return damage ? damage->damage._value(level) : 0;
}

float HeroSkillsHelper::GetTouchDeathRadius(const BinarySkill& skill) {
    const auto touch = First<Database::TouchOfDeathEffect>(skill);
    return touch ? touch->radius : 0;
}

// Each effect with a non-empty created list overwrites the result, so the last such list decides.
// If the first gives 40 and the second holds no damage record, the answer is 0, not 40.
float HeroSkillsHelper::GetBlizzardDamage(const BinarySkill& skill, uint8_t level) {
    float result = 0;
    for (const uint16_t index : skill.effects) {
        if (!EffectExists(index)) continue;
        const auto mass = Record<Database::EffectMassCreateEffect>(index);
        // Effects without a list are skipped and so keep the result found before them.
        if (!mass || mass->effect.Length() == 0) continue;
        const auto damage = FirstInList<Database::EffectDamage>(mass->effect);
        result = damage ? damage->damage._value(level) : 0;
    }
    return result;
}

// Counts the entries of the spawn list: three give 3 and none gives 0, while a single entry stands
// for six.
float HeroSkillsHelper::GetQuantity(const BinarySkill& skill) {
    const auto spawn = First<Database::EffectSpawnMinionCustomPos>(skill);
    if (!spawn) return 0;
    const uint8_t count = spawn->entity.Length();
    return count == 1 ? kSingleEntityQuantity : static_cast<float>(count);
}

// Returns the first unit's index as a float for SkillValue to turn into a title; 0 stands for no
// unit.
float HeroSkillsHelper::GetSummon(const BinarySkill& skill) {
    const auto spawn = First<Database::EffectSpawnMinionCustomPos>(skill);
    const auto entity = spawn ? Head(spawn->entity) : std::nullopt;
    return entity ? static_cast<float>(*entity) : 0;
}

// Walks the lists as GetBlizzardDamage does, the last non-empty one deciding, but reads the base
// movement rate without the level.
float HeroSkillsHelper::GetFrostSlow(const BinarySkill& skill) {
    float result = 0;
    for (const uint16_t index : skill.effects) {
        if (!EffectExists(index)) continue;
        const auto mass = Record<Database::EffectMassCreateEffect>(index);
        if (!mass || mass->effect.Length() == 0) continue;
        const auto movement = FirstInList<Database::EffectMinionMovement>(mass->effect);
        result = movement ? movement->speed.rate.value : 0;
    }
    return result;
}

// Width and distance sit in different records, a wave and a line, so one can be 0 while the other
// is set.
float HeroSkillsHelper::GetMagmaBallWidth(const BinarySkill& skill) {
    const auto wave = First<Database::EffectWave>(skill);
    return wave ? wave->size : 0;
}

float HeroSkillsHelper::GetMagmaBallDistance(const BinarySkill& skill) {
    const auto line = First<Database::EffectLine>(skill);
    return line ? line->distance : 0;
}

// Searches the whole list of the first mass-create effect, where GetPlagueDamage stops at its
// first entry.
float HeroSkillsHelper::GetHellFireDamage(const BinarySkill& skill, uint8_t level) {
    const auto mass = First<Database::EffectMassCreateEffect>(skill);
    const auto damage = mass ? FirstInList<Database::EffectDamage>(mass->effect) : std::nullopt;
    return damage ? damage->damage._value(level) : 0;
}

float HeroSkillsHelper::GetHellFireDuration(const BinarySkill& skill) {
    const auto mass = First<Database::EffectMassCreateEffect>(skill);
    if (!mass) return 0;
    // The first entry known to the effect table supplies the duration, whether or not it is the
    // one that carries the damage or the radius.
    for (uint8_t i = 0; i < mass->effect.Length(); ++i) {
        if (const Database::BinaryEffect* effect = Database::Effects::Instance().Find(mass->effect.Item(i))) {
            return effect->duration.value / kMillisecondsPerSecond;
        }
    }
    return 0;
}

// The width is read from a radius record, in line with ToDisplayed, which shows this kind as a
// radius.
float HeroSkillsHelper::GetHellFireWidth(const BinarySkill& skill) {
    const auto mass = First<Database::EffectMassCreateEffect>(skill);
    const auto radius = mass ? FirstInList<Database::EffectRadius>(mass->effect) : std::nullopt;
    return radius ? radius->radius : 0;
}

}  // namespace Tarvex::Client
