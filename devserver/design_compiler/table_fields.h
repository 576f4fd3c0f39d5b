/*
 * Maps design records to their YAML fields through one Describe overload for each record type.
 * Each call hands the reader a field name, a reference to the member that takes the value, and,
 * where the plain type does not say enough, a Meaning that marks it as a locale key, a reference
 * or a special notation. Small nested records have overloads of their own, so a parent lists them
 * as it does a plain value. The quoted names are the data's own spelling and differ in style
 * between records.
 */
#pragma once

#include "data/database/design_data.h"
#include "devserver/design_compiler/record_fields.h"

// The YAML fields of the design tables' records. Texts shown on screen are locale keys; every index
// that names another record is checked against the records the design data defines.
namespace Tarvex::Server {

// The battle spawns one unit for each entry of `entities`, so a unit named three times gives a
// squad of three. A card with an empty list cannot be played. `squadPositionType` picks the
// formation in which those units stand.
inline void Describe(FieldReader& f, Database::BinaryCard& r) {
    f("index", r.index);
    f("title", r.title, Meaning::Locale);
    f("description", r.description, Meaning::Locale);
    f("icon", r.icon);
    f("type", r.type);
    f("manaCost", r.manaCost);
    f("rarity", r.rarity);
    f("enabled", r.enabled);
    f("is_special", r.is_special);
    f("coming_soon", r.coming_soon);
    f("squadPositionType", r.squadPositionType);
    f("entities", r.entities, Meaning::Unit);
}
// `type` is the layer the unit occupies, which attackers match against the layers they can target.
// The battle replaces a collider of 0 or less with 0.5 and lifts a mass below 1 to 1, so leaving
// these out still gives a working unit.
inline void Describe(FieldReader& f, Database::BinaryEntity& r) {
    f("index", r.index);
    f("prefab", r.prefab);
    f("type", r.type, Meaning::Layers);
    f("collider", r.collider);
    f("mass", r.mass);
    f("appearTime", r.appearTime);
    f("chillTime", r.chillTime);
    f("taunt", r.taunt);
}
// `duration` is worked out for the level of the effect's source. The order of effects matters too:
// the battle takes the first Instant one with a prefab as its common hit effect.
inline void Describe(FieldReader& f, Database::BinaryEffect& r) {
    f("index", r.index);
    f("type", r.type);
    f("duration", r.duration);
    f("iteration", r.iteration);
    f("delay", r.delay);
    f("chance", r.chance);
    f("prefab", r.prefab);
    f("replicated", r.replicated);
    f("iterationsCount", r.iterationsCount);
}
// Unlike the `type` of a card or a hero, this one is read with the Triggers meaning. `effects`
// names effect records by index, so each must be defined somewhere in the data.
inline void Describe(FieldReader& f, Database::BinarySkill& r) {
    f("index", r.index);
    f("title", r.title, Meaning::Locale);
    f("description", r.description, Meaning::Locale);
    f("type", r.type, Meaning::Triggers);
    f("duration", r.duration);
    f("cooldown", r.cooldown);
    f("icon", r.icon);
    f("drag_prefab", r.drag_prefab);
    f("cast_prefab", r.cast_prefab);
    f("effects", r.effects, Meaning::Effect);
}
inline void Describe(FieldReader& f, Database::store_keys& r) {
    f("android", r.android);
    f("ios", r.ios);
}
// The store keys form a nested record here, while soft and hard prices are plain values beside
// them.
inline void Describe(FieldReader& f, Database::HeroPrice& r) {
    f("soft", r.soft);
    f("store_keys", r.store_keys);
    f("hard", r.hard);
}
// `minion` names the unit that stands on the field for the hero. Health, speed and attack come
// from that unit's components, not from this record.
inline void Describe(FieldReader& f, Database::BinaryHero& r) {
    f("index", r.index);
    f("minion", r.minion, Meaning::Unit);
    f("title", r.title, Meaning::Locale);
    f("description", r.description, Meaning::Locale);
    f("type", r.type);
    f("prefab", r.prefab);
    f("icon", r.icon);
    f("second_name", r.second_name, Meaning::Locale);
    f("color", r.color);
    f("price", r.price);
}
inline void Describe(FieldReader& f, Database::BinaryMissionEffect& r) {
    f("effect", r.effect, Meaning::Effect);
    f("side", r.side);
    f("position", r.position);
    f("rotation", r.rotation);
}
/// `settings` is read by the mission section itself: it is laid over the game's battle settings.
inline void Describe(FieldReader& f, Database::BinaryMission& r) {
    // The two sides refer to different kinds of record: `player` names a hero, while `enemy` names
    // a bot, which brings its own hero and deck.
    f("index", r.index);
    f("title", r.title, Meaning::Locale);
    f("description", r.description, Meaning::Locale);
    f("battlefield", r.battlefield, Meaning::Battlefield);
    f("win", r.win);
    f("player", r.player, Meaning::Hero);
    f("enemy", r.enemy, Meaning::Bot);
    f("reward", r.reward, Meaning::Reward);
    f("effects", r.effects);
}
// `message` carries no Locale meaning, unlike the titles of other records, so nothing here
// registers it as a locale key.
inline void Describe(FieldReader& f, Database::BinaryTutorialEvent& r) {
    f("type", r.type);
    f("timer", r.timer);
    f("trigger", r.trigger);
    f("param_0", r.param_0);
    f("param_x", r.param_x);
    f("param_y", r.param_y);
    f("message", r.message);
    f("analytic_event", r.analytic_event);
}
// A battle tutorial is bound to the mission it plays in. The menu tutorial has no such field.
inline void Describe(FieldReader& f, Database::BinaryTutorial& r) {
    f("index", r.index);
    f("mission", r.mission, Meaning::Mission);
    f("events", r.events);
}
inline void Describe(FieldReader& f, Database::BinaryMenuTutorialEvent& r) {
    f("type", r.type);
    f("timer", r.timer);
    f("trigger", r.trigger);
    f("message", r.message);
    f("save_state", r.save_state);
    f("skip_on_start", r.skip_on_start);
    f("analytic_event", r.analytic_event);
}
inline void Describe(FieldReader& f, Database::BinaryMenuTutorial& r) {
    f("index", r.index);
    f("events", r.events);
}
inline void Describe(FieldReader& f, Database::BinaryCampaignCondition& r) { f("max_rating", r.max_rating); }
inline void Describe(FieldReader& f, Database::BinaryCampaignLives& r) {
    f("free", r.free);
    f("hp_count", r.hp_count);
    f("soft_restore_price", r.soft_restore_price);
    f("hard_restore_price", r.hard_restore_price);
    f("tries_restore_hours", r.tries_restore_hours);
}
// Missions and heroes are lists of indexes, with each entry a reference of its own.
// `open_conditions` and `lives` are nested records.
inline void Describe(FieldReader& f, Database::BinaryCampaign& r) {
    f("index", r.index);
    f("title", r.title, Meaning::Locale);
    f("description", r.description, Meaning::Locale);
    f("open_conditions", r.open_conditions);
    f("missions", r.missions, Meaning::Mission);
    f("lives", r.lives);
    f("reward", r.reward, Meaning::Reward);
    f("heroes", r.heroes, Meaning::Hero);
}
inline void Describe(FieldReader& f, Database::BinaryBattlefieldsPrefabs& r) {
    f("client", r.client);
    f("server", r.server);
}
inline void Describe(FieldReader& f, Database::BinaryBattlefieldsRatingRuleSoft& r) {
    f("amount", r.amount);
    f("count", r.count);
}
/// A defeat's soft currency is not on the file, so the reader of `lose` leaves it out.
inline void Describe(FieldReader& f, Database::BinaryBattlefieldsRatingRule& r) {
    // `value` and `accuracy` serve both outcomes, since `victory` and `lose` are both read through
    // this overload.
    f("value", r.value);
    f("accuracy", r.accuracy);
    f("soft", r.soft);
}
inline void Describe(FieldReader& f, Database::BinaryBattlefieldsRatingRules& r) {
    f("victory", r.victory);
    f("lose", r.lose);
    f("is_checkpoint", r.is_checkpoint);
}
// Has no index of its own: it ties a rating to a reward that is defined elsewhere.
inline void Describe(FieldReader& f, Database::BinaryBattlefieldReward& r) {
    f("rating", r.rating);
    f("reward", r.reward, Meaning::Reward);
}
// Heroes, cards and bots are references, so a battlefield can only offer what the design data
// defines. `rating_rules`, `prefabs` and `rewards` are nested and belong to this battlefield
// alone.
inline void Describe(FieldReader& f, Database::BinaryBattlefields& r) {
    f("index", r.index);
    f("rating", r.rating);
    f("title", r.title, Meaning::Locale);
    f("description", r.description, Meaning::Locale);
    f("background_color", r.background_color);
    f("type", r.type);
    f("rating_rules", r.rating_rules);
    f("prefabs", r.prefabs);
    f("rewards", r.rewards);
    f("heroes", r.heroes, Meaning::Hero);
    f("cards", r.cards, Meaning::Card);
    f("bots", r.bots, Meaning::Bot);
}
inline void Describe(FieldReader& f, Database::BinaryLootRange& r) {
    f("min", r.min);
    f("max", r.max);
}
inline void Describe(FieldReader& f, Database::BinaryLootCurrency& r) {
    f("hard", r.hard);
    f("soft", r.soft);
    f("shard", r.shard);
}
// `card` is a reference, and index 0 means none, so an option need not name a particular card.
inline void Describe(FieldReader& f, Database::BinaryLootOption& r) {
    f("type", r.type);
    f("variety", r.variety);
    f("percent", r.percent);
    f("card", r.card, Meaning::Card);
}
inline void Describe(FieldReader& f, Database::BinaryLootCards& r) {
    f("total", r.total);
    f("rest", r.rest);
    f("options", r.options);
}
inline void Describe(FieldReader& f, Database::BinaryLoot& r) {
    f("index", r.index);
    f("title", r.title, Meaning::Locale);
    f("description", r.description, Meaning::Locale);
    f("prefab", r.prefab);
    f("type", r.type);
    f("currency", r.currency);
    f("cards", r.cards);
    f("time", r.time);
}
inline void Describe(FieldReader& f, Database::BinaryCardRandomRarity& r) {
    f("rarity", r.rarity);
    f("rarity_count", r.rarity_count);
}
// Holds both a named card and a nested rarity choice. With index 0 as none, an entry can leave the
// named card out.
inline void Describe(FieldReader& f, Database::BinaryCardsReward& r) {
    f("card", r.card, Meaning::Card);
    f("count", r.count);
    f("rarity_card", r.rarity_card);
}
inline void Describe(FieldReader& f, Database::BinaryReward& r) {
    f("index", r.index);
    f("soft", r.soft);
    f("hard", r.hard);
    f("shard", r.shard);
    f("lootbox", r.lootbox, Meaning::Loot);
    f("cards", r.cards);
}
// `index` here is a reference to a card, not this record's own number, which is why it alone among
// the `index` fields carries a meaning.
inline void Describe(FieldReader& f, Database::BinaryBattleCard& r) {
    f("level", r.level);
    f("index", r.index, Meaning::Card);
}
inline void Describe(FieldReader& f, Database::BinaryBot& r) {
    f("index", r.index);
    f("title", r.title, Meaning::Locale);
    f("hero", r.hero, Meaning::Hero);
    f("deck", r.deck);
    f("disabled_at_start", r.disabled_at_start);
    f("disabled_permanently", r.disabled_permanently);
    f("rating", r.rating);
    f("type", r.type);
    f("hero_lvl", r.hero_lvl);
    f("brain_frequency", r.brain_frequency);
    f("canUseTankRange", r.canUseTankRange);
}
// This record is identified by `level` and has no `index` field.
inline void Describe(FieldReader& f, Database::BinaryLevel& r) {
    f("level", r.level);
    f("cards_count", r.cards_count);
    f("cards_soft", r.cards_soft);
    f("cards_account", r.cards_account);
    f("hero_soft", r.hero_soft);
    f("account_exp", r.account_exp);
    f("account_exp_hero", r.account_exp_hero);
}
// `type` is read as a currency. The keys are spelled `hardPrice` and `storeKeys` here, while
// heroes and offers use `store_keys`, so a field copied between sections needs its name adapted.
inline void Describe(FieldReader& f, Database::BinaryBank& r) {
    f("index", r.index);
    f("title", r.title, Meaning::Locale);
    f("description", r.description, Meaning::Locale);
    f("preview", r.preview);
    f("type", r.type, Meaning::Currency);
    f("order", r.order);
    f("count", r.count);
    f("price", r.price);
    f("hardPrice", r.hardPrice);
    f("discount", r.discount);
    f("storeKeys", r.storeKeys);
}
inline void Describe(FieldReader& f, Database::BinaryMarketLoot& r) {
    f("index", r.index);
    f("title", r.title, Meaning::Locale);
    f("description", r.description, Meaning::Locale);
    f("preview", r.preview);
    f("hardPrice", r.hardPrice);
    f("lootbox", r.lootbox, Meaning::Loot);
    f("arena", r.arena);
}
// Both tracks point to reward records. Either may be 0 where a step gives nothing on that track.
inline void Describe(FieldReader& f, Database::BinaryBattlePassTreasure& r) {
    f("free", r.free, Meaning::Reward);
    f("pay", r.pay, Meaning::Reward);
}
// Holds no store keys, unlike a hero's price: the offer lists those beside its price.
inline void Describe(FieldReader& f, Database::BinaryAction::Price& r) {
    f("soft", r.soft);
    f("hard", r.hard);
}
/// The offer's `time` is read by the shop section, relative to the moment of compiling.
inline void Describe(FieldReader& f, Database::BinaryAction& r) {
    f("index", r.index);
    f("title", r.title, Meaning::Locale);
    f("preview", r.preview);
    f("treasure", r.treasure, Meaning::Reward);
    f("buyLimit", r.buyLimit);
    f("type", r.type);
    f("price", r.price);
    f("store_keys", r.store_keys);
}
// `condition` is a text for the screen, not a rule. What is counted comes from `ctr`, read as a
// command group, and `act`, with the targets below as references or a rarity.
inline void Describe(FieldReader& f, Database::BinaryDaylic& r) {
    f("index", r.index);
    f("title", r.title, Meaning::Locale);
    f("condition", r.condition, Meaning::Locale);
    f("description", r.description, Meaning::Locale);
    f("type", r.type);
    f("treasure", r.treasure, Meaning::Reward);
    f("points", r.points);
    f("need", r.need);
    f("ctr", r.ctr, Meaning::CommandGroup);
    f("act", r.act);
    f("targetCard", r.targetCard, Meaning::Card);
    f("targetHero", r.targetHero, Meaning::Hero);
    f("targetRarity", r.targetRarity);
}

}  // namespace Tarvex::Server
