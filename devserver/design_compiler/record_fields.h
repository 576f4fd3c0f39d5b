/*
 * Maps YAML keys to the members of database records, one Describe overload per record. ReadValue
 * in field_reader.h finds the overload through argument-dependent lookup on FieldReader, runs it
 * and then calls Finish, so a key not listed here is an error, and a listed key missing from the
 * YAML leaves the member as it was. The member's type decides the YAML form, and a Meaning adds
 * words or a reference check. An overload must be declared before the first read of its record,
 * since the Describable check looks for it.
 */
#pragma once

#include "data/database/records.h"
#include "devserver/design_compiler/field_reader.h"

// The YAML fields of the fixed-layout records: the settings and the components of units, effects and skills.
// Field names are the records' own.
namespace Tarvex::Server {

// ---- Nested records
inline void Describe(FieldReader& f, Database::MinionOffenceField& r) {
    f("rate", r.rate);
    f("math", r.math);
}
// The two fields follow different rules: type adds up a list, so [Hero, Ground] gives 2 | 4 = 6,
// while side takes one word, so Enemy gives 4 and a list fails.
inline void Describe(FieldReader& f, Database::EffectMinionFilter& r) {
    f("type", r.type, Meaning::Layers);
    f("side", r.side, Meaning::Side);
}
inline void Describe(FieldReader& f, Database::UpgradeSettings& r) {
    f("easing", r.easing);
    f("intensity", r.intensity);
    f("easingIntensity", r.easingIntensity);
    f("volume", r.volume);
    f("fives", r.fives);
}
inline void Describe(FieldReader& f, Database::CardTypeSettings& r) {
    f("variety", r.variety);
    f("count", r.count);
}
inline void Describe(FieldReader& f, Database::PriceRangeSettings& r) {
    f("min", r.min);
    f("max", r.max);
}
// The effect number is recorded as a reference to check. The trigger words run up to 262144, which
// needs more than 16 bits; ReadInteger fails when the combined value exceeds the member's type.
inline void Describe(FieldReader& f, Database::EffectEvent& r) {
    f("effect", r.effect, Meaning::Effect);
    f("type", r.type, Meaning::Triggers);
    // Layer words stand directly in this field, without the nested type and side of
    // EffectMinionFilter.
    f("filter", r.filter, Meaning::Layers);
}
inline void Describe(FieldReader& f, Database::EffectBridgeData& r) {
    f("x", r.x);
    f("z", r.z);
    f("effect", r.effect, Meaning::Effect);
}
inline void Describe(FieldReader& f, Database::WinLoseRateSetting& r) {
    f("offset", r.offset);
    f("diff", r.diff);
    // The key repeats the member's spelling letter for letter; any other spelling in the YAML is
    // an unknown field.
    f("avarageDiffCards", r.avarageDiffCards);
    f("diffHeroLvl", r.diffHeroLvl);
}
inline void Describe(FieldReader& f, Database::BaseManaSettings& r) {
    f("restore", r.restore);
    f("max", r.max);
    f("start", r.start);
    f("lastmin", r.lastmin);
    f("restore_at_end", r.restore_at_end);
}
inline void Describe(FieldReader& f, Database::PlayerBaseSettings& r) {
    // Without Meaning::Side the words Ally and Enemy are not translated through kSides, unlike in
    // EffectMinionFilter.
    f("side", r.side);
    f("x", r.x);
    f("z", r.z);
}
inline void Describe(FieldReader& f, Database::CardsRarityPrise& r) {
    f("soft", r.soft);
    f("hard", r.hard);
}

// ---- Settings
inline void Describe(FieldReader& f, Database::AdBoxSettings& r) {
    f("cool_down", r.cool_down);
    f("box", r.box, Meaning::Loot);
}
inline void Describe(FieldReader& f, Database::SoftExchangeSettings& r) {
    f("cool_down", r.cool_down);
    f("soft_exchange_max", r.soft_exchange_max);
    f("exchanges_count", r.exchanges_count);
}
inline void Describe(FieldReader& f, Database::BoxSkipTimeSettings& r) {
    f("minutes", r.minutes);
    f("times", r.times);
    f("cool_down", r.cool_down);
}
inline void Describe(FieldReader& f, Database::AdvertisingSettings& r) {
    f("advert_box", r.advert_box);
    f("soft", r.soft);
    f("box_timer_skip", r.box_timer_skip);
}
inline void Describe(FieldReader& f, Database::ArenaSettings& r) {
    // tutorial and queue name Battlefield records. Where a member is a list, ReadValue passes the
    // meaning on to each element, so each number is recorded by itself.
    f("tutorial", r.tutorial, Meaning::Battlefield);
    f("queue", r.queue, Meaning::Battlefield);
    // Carries no meaning, so its number is not checked against the Battlefield records.
    f("lockedArenaNumber", r.lockedArenaNumber);
}
inline void Describe(FieldReader& f, Database::BaseBridgesSettings& r) {
    f("manaboost", r.manaboost);
    f("skillsboost", r.skillsboost);
}
inline void Describe(FieldReader& f, Database::BaseMinionsSettings& r) {
    f("damage", r.damage);
    f("health", r.health);
}
inline void Describe(FieldReader& f, Database::BattleInstanceSettings& r) {
    f("player1", r.player1);
    f("player2", r.player2);
    f("player3", r.player3);
    f("player4", r.player4);
}
inline void Describe(FieldReader& f, Database::BaseBattleSettings& r) {
    f("duration", r.duration);
    f("additionalTime", r.additionalTime);
    f("waitOpponentTimeout", r.waitOpponentTimeout);
    f("preprare", r.preprare);
    f("mana", r.mana);
    f("manaDuringAdditionalTime", r.manaDuringAdditionalTime);
    f("bridges", r.bridges);
    f("minions", r.minions);
    f("players", r.players);
    f("rage_cooldown", r.rage_cooldown);
    f("timeOfAlternateAppear", r.timeOfAlternateAppear);
    f("autoSkillsOn", r.autoSkillsOn);
}
inline void Describe(FieldReader& f, Database::BaseGameSettings& r) {
    // The Meaning decides what is looked up: the same number 5 is checked as a Hero here and as a
    // Card on the next line.
    f("hero", r.hero, Meaning::Hero);
    f("cards", r.cards, Meaning::Card);
    f("decks", r.decks);
    f("maxLevel", r.maxLevel);
    f("appVersionUpdateReward", r.appVersionUpdateReward, Meaning::Reward);
    f("eventOpenLvl", r.eventOpenLvl);
    f("start_mana", r.start_mana);
    f("mana_per_level", r.mana_per_level);
    f("bp_stars_on_level", r.bp_stars_on_level);
    f("epic_card_chanse", r.epic_card_chanse);
    f("rare_card_chanse", r.rare_card_chanse);
    // Read as a field of its own, not computed from the two chances before it.
    f("chanse_summ", r.chanse_summ);
    f("epic_card_count", r.epic_card_count);
    f("rare_card_count", r.rare_card_count);
    f("common_card_count", r.common_card_count);
}
// The YAML gives the number alone: 12 asks for the locale key locale:12.
inline void Describe(FieldReader& f, Database::BotsNamesSettings& r) { f("name", r.name, Meaning::LocaleNumber); }
inline void Describe(FieldReader& f, Database::RarityStartLevels& r) {
    f("common", r.common);
    f("rare", r.rare);
    f("epic", r.epic);
    f("legendary", r.legendary);
}
// Lists the same keys as RarityStartLevels, but overloads are chosen by the record's type, so a
// change to one does not reach the other.
inline void Describe(FieldReader& f, Database::CardsRarity& r) {
    f("common", r.common);
    f("rare", r.rare);
    f("epic", r.epic);
    f("legendary", r.legendary);
}
inline void Describe(FieldReader& f, Database::CardsSettings& r) {
    f("startLevel", r.startLevel);
    f("cards_rarity", r.cards_rarity);
}
inline void Describe(FieldReader& f, Database::DailyCardSettings& r) {
    f("common", r.common);
    f("rare", r.rare);
    f("epic", r.epic);
    f("legendary", r.legendary);
}
inline void Describe(FieldReader& f, Database::FreeSettings& r) {
    f("soft", r.soft);
    f("hard", r.hard);
    f("lootbox", r.lootbox, Meaning::Loot);
    f("variety", r.variety);
}
inline void Describe(FieldReader& f, Database::DailyDealsSettings& r) {
    f("daily_cards", r.daily_cards);
    f("free", r.free);
    f("cheap", r.cheap);
    f("middle", r.middle);
    f("expensive", r.expensive);
    f("count_offers", r.count_offers);
    f("generation_time", r.generation_time);
    f("count_increase_levels", r.count_increase_levels);
}
inline void Describe(FieldReader& f, Database::HeroRageSettings& r) {
    f("cooldown", r.cooldown);
    f("damage_bonus", r.damage_bonus);
    // Recorded as an Effect reference when the key is present; a map that leaves it out records
    // nothing, since ReadValue does not run for it.
    f("effect", r.effect, Meaning::Effect);
    f("skill1_cooldown", r.skill1_cooldown);
    f("skill2_cooldown", r.skill2_cooldown);
    f("speed_bonus", r.speed_bonus);
    f("attack_speed_bonus", r.attack_speed_bonus);
}
inline void Describe(FieldReader& f, Database::LootSettings& r) {
    f("slots", r.slots);
    f("percent", r.percent);
    // Here queue names Loot records, whereas the queue of ArenaSettings names Battlefield records;
    // the same key gets its meaning from the record that holds it.
    f("queue", r.queue, Meaning::Loot);
    f("minutes_per_shard", r.minutes_per_shard);
    f("booster_duration", r.booster_duration);
    f("booster_multiplier", r.booster_multiplier);
}
inline void Describe(FieldReader& f, Database::MinMaxBotTime& r) {
    f("min", r.min);
    f("max", r.max);
}
// Nine separate keys: the leading underscore is part of the name, so _two and two fill different
// members.
inline void Describe(FieldReader& f, Database::WinLoseRateSettings& r) {
    f("_four", r._four);
    f("_three", r._three);
    f("_two", r._two);
    f("_one", r._one);
    f("zero", r.zero);
    f("one", r.one);
    f("two", r.two);
    f("three", r.three);
    f("four", r.four);
}
inline void Describe(FieldReader& f, Database::MatchmakingSettings& r) {
    f("bot_waiting_time", r.bot_waiting_time);
    f("WinLoseRateSettings", r.WinLoseRateSettings);
    f("diff_percent", r.diff_percent);
}
// LocaleNumber takes a number, whereas Locale would take the full key as a string.
inline void Describe(FieldReader& f, Database::TipsSettings& r) { f("locale", r.locale, Meaning::LocaleNumber); }

// ---- Components
inline void Describe(FieldReader& f, Database::BuildingDamage& r) { f("duration", r.duration); }
inline void Describe(FieldReader& f, Database::EffectAfterDie& r) { f("effects", r.effects, Meaning::Effect); }
// Target words combine: [Self, Target] gives 1 | 4 = 5. Trigger words do too: [OnKillTarget,
// OnDeath] gives 128 | 256 = 384.
inline void Describe(FieldReader& f, Database::EffectBloodyRazor& r) {
    f("target", r.target, Meaning::Targets);
    f("power", r.power);
    f("radius", r.radius);
    f("trigger", r.trigger, Meaning::Triggers);
}
inline void Describe(FieldReader& f, Database::EffectBridges& r) {
    f("bridge_top", r.bridge_top);
    f("bridge_down", r.bridge_down);
}
inline void Describe(FieldReader& f, Database::EffectDamage& r) {
    f("damage", r.damage);
    f("trigger", r.trigger, Meaning::Triggers);
    f("target", r.target, Meaning::Targets);
    f("invert", r.invert);
    // The words must match kAttacks exactly. Reflect is 128, which fits an unsigned byte but not a
    // signed one.
    f("type", r.type, Meaning::Attacks);
    f("forward", r.forward);
    f("range", r.range);
}
inline void Describe(FieldReader& f, Database::EffectEventEffects& r) {
    f("target", r.target, Meaning::Targets);
    // No Meaning::Effect is given for these three; where a member is a nested record, its own
    // Describe records the reference, as that of EffectEvent does for its effect.
    f("effect1", r.effect1);
    f("effect2", r.effect2);
    f("effect3", r.effect3);
}
inline void Describe(FieldReader& f, Database::EffectFollowTarget& r) { f("target", r.target, Meaning::Targets); }
inline void Describe(FieldReader& f, Database::EffectInstantKill& r) { f("target", r.target, Meaning::Targets); }
inline void Describe(FieldReader& f, Database::EffectLine& r) {
    f("radius", r.radius);
    // No meaning, so the member's type alone sets the form; EffectLineDamage below reads its
    // filter by layer words instead.
    f("filter", r.filter);
    f("distance", r.distance);
    f("direction", r.direction);
}
inline void Describe(FieldReader& f, Database::EffectLineDamage& r) {
    f("power", r.power);
    f("radius", r.radius);
    f("filter", r.filter, Meaning::Layers);
    f("trigger", r.trigger, Meaning::Triggers);
}
inline void Describe(FieldReader& f, Database::EffectMassCreateEffect& r) {
    f("effect", r.effect, Meaning::Effect);
    f("filter", r.filter);
}
inline void Describe(FieldReader& f, Database::EffectMinionMovement& r) { f("speed", r.speed); }
inline void Describe(FieldReader& f, Database::EffectMinionOffence& r) {
    f("damage", r.damage);
    f("speed", r.speed);
}
// One layer word or a list of them: Building alone gives 16, [Fly, Building] gives 8 | 16 = 24.
inline void Describe(FieldReader& f, Database::EffectParalize& r) { f("filter", r.filter, Meaning::Layers); }
inline void Describe(FieldReader& f, Database::EffectPullUp& r) {
    f("radius", r.radius);
    f("target", r.target, Meaning::Targets);
    f("timeOfPulling", r.timeOfPulling);
}
inline void Describe(FieldReader& f, Database::EffectPush& r) {
    f("distance", r.distance);
    f("maxMassToApply", r.maxMassToApply);
}
inline void Describe(FieldReader& f, Database::EffectRadius& r) {
    f("radius", r.radius);
    f("filter", r.filter);
}
inline void Describe(FieldReader& f, Database::EffectMultishotTargets& r) {
    f("t2", r.t2);
    f("t3", r.t3);
}
inline void Describe(FieldReader& f, Database::EffectRangeMultishot& r) {
    f("angle", r.angle);
    f("filter", r.filter, Meaning::Layers);
    f("targets", r.targets);
}
inline void Describe(FieldReader& f, Database::EffectReflect& r) {
    f("percent", r.percent);
    f("type", r.type, Meaning::Attacks);
}
inline void Describe(FieldReader& f, Database::EffectSlash& r) {
    f("angle", r.angle);
    f("power", r.power);
    f("filter", r.filter, Meaning::Layers);
    f("isPercent", r.isPercent);
    f("damage", r.damage);
    f("radius", r.radius);
}
inline void Describe(FieldReader& f, Database::EffectSpawnLocation& r) {
    f("ally", r.ally);
    f("enemy", r.enemy);
    f("bridge", r.bridge);
}
inline void Describe(FieldReader& f, Database::EffectSpawnMinion& r) {
    f("entity", r.entity, Meaning::Unit);
    f("level", r.level);
    f("radius", r.radius);
    f("rotation", r.rotation);
}
inline void Describe(FieldReader& f, Database::EffectSpawnMinionCustomPos& r) {
    f("entity", r.entity, Meaning::Unit);
    f("level", r.level);
}
// Up to three unit numbers are recorded, each with its own node, so that a bad one can be reported
// where it is written.
inline void Describe(FieldReader& f, Database::EffectSpawnMinionsByField& r) {
    f("allyZoneEntity", r.allyZoneEntity, Meaning::Unit);
    f("enemyZoneEntity", r.enemyZoneEntity, Meaning::Unit);
    f("bridgeZoneEntity", r.bridgeZoneEntity, Meaning::Unit);
    f("count", r.count);
    f("level", r.level);
    f("radius", r.radius);
    f("rotation", r.rotation);
}
inline void Describe(FieldReader& f, Database::EffectWave& r) {
    f("size", r.size);
    f("filter", r.filter, Meaning::Layers);
    f("speed", r.speed);
    f("sign", r.sign);
}
inline void Describe(FieldReader& f, Database::MinionDefence& r) {
    f("health", r.health);
    f("evasion", r.evasion);
}
inline void Describe(FieldReader& f, Database::MinionMovement& r) { f("speed", r.speed); }
inline void Describe(FieldReader& f, Database::MinionOffence& r) {
    f("damage", r.damage);
    // Here target means layers, not the Self, Source and Target words of the effects: [Ground,
    // Fly] gives 12, and Self is an unknown word.
    f("target", r.target, Meaning::Layers);
    f("duration", r.duration);
    f("hit", r.hit);
    f("isDoubleStrike", r.isDoubleStrike);
    f("hitSecond", r.hitSecond);
    f("radius", r.radius);
    f("aggro", r.aggro);
    f("type", r.type, Meaning::Attacks);
    f("bulletSpeed", r.bulletSpeed);
}
// A skill key that the YAML leaves out records no reference and keeps the member's value, which is
// zero if the record came from ReadZeroedRecord.
inline void Describe(FieldReader& f, Database::MinionSkills& r) {
    f("skill1", r.skill1, Meaning::Skill);
    f("skill2", r.skill2, Meaning::Skill);
    f("skill3", r.skill3, Meaning::Skill);
}
inline void Describe(FieldReader& f, Database::Partizan& r) { f("side", r.side); }
inline void Describe(FieldReader& f, Database::Protector& r) { f("valueToApply", r.valueToApply); }
// start and stop take trigger words independently of each other: OnSkillStart gives 4096 and
// OnSkillChargeStop gives 65536. active has no meaning and follows its type.
inline void Describe(FieldReader& f, Database::SkillCharge& r) {
    f("time", r.time);
    f("start", r.start, Meaning::Triggers);
    f("stop", r.stop, Meaning::Triggers);
    f("active", r.active);
}
inline void Describe(FieldReader& f, Database::SkillJumpingDistance& r) {
    f("min", r.min);
    f("max", r.max);
}
inline void Describe(FieldReader& f, Database::SkillJumping& r) {
    f("distance", r.distance);
    f("prepare", r.prepare);
}
inline void Describe(FieldReader& f, Database::SkillPiercing& r) { f("radius", r.radius); }
// Same four keys and meanings as EffectBloodyRazor, in an overload of its own because the record
// type differs.
inline void Describe(FieldReader& f, Database::TouchOfDeathEffect& r) {
    f("target", r.target, Meaning::Targets);
    f("power", r.power);
    f("radius", r.radius);
    f("trigger", r.trigger, Meaning::Triggers);
}

// Tags: only their presence counts.
inline void Describe(FieldReader&, Database::EffectHeroRage&) {}
// The empty body is still needed: without an overload the record is not Describable and ReadValue
// does not compile for it. Null or an empty map passes, while a key inside fails in Finish, as no
// name was requested.
inline void Describe(FieldReader&, Database::EffectImmortality&) {}
inline void Describe(FieldReader&, Database::EffectRacing&) {}
inline void Describe(FieldReader&, Database::EffectStealth&) {}
inline void Describe(FieldReader&, Database::EffectTurnIntoTarget&) {}
inline void Describe(FieldReader&, Database::MinionCampaignTag&) {}
inline void Describe(FieldReader&, Database::NonTargetedEffect&) {}
inline void Describe(FieldReader&, Database::NonTargetedState&) {}

}  // namespace Tarvex::Server
