/*
 * Defines the records for battlefields, missions, campaigns and bots, and the tables that hold
 * them. Each of the four main records has a Fields template that hands its members to an `io`
 * object one by one; the order and width of those calls are the stored layout, independent of the
 * order of declaration. Nested structs have no Fields of their own and are spelled out by the
 * record that contains them. A table's Read takes a finished record by value and moves it in.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/database/ordered_map.h"
#include "data/database/records.h"
#include "data/database/unit_tables.h"

// The battle places and opponents: battlefields (the arenas of the rating ladder), missions, campaigns and bots.
namespace Tarvex::Database {

// The number is stored as a byte with each battlefield, so renumbering would change the meaning of
// existing data.
enum class MatchmakingType : uint8_t { BattlePvP1x1 = 0, BattleBotxBot = 1, BattlePvE1x1 = 2 };
// The values are separate bits, yet None is 1 and not 0, so a zero byte read into a side matches
// none of the names.
enum class MinionTargetType : int32_t { None = 1, Ally = 2, Enemy = 4 };
enum class MissionMinionPositionsTemplate : int32_t { Default = 0, Triangle = 1, Square = 2, Rhombus = 3, Line = 4 };
// Four bytes wide in memory but passed through `io.U8`, so new values have to fit in one byte.
enum class BotType : int32_t { Regular = 0, Tutorial = 1 };

struct BinaryBattlefieldsPrefabs {
    /// The battlefield scene that the client loads.
    std::string client;
    std::string server;
};

struct BinaryBattlefieldsRatingRuleSoft {
    uint16_t amount = 0;
    uint8_t count = 0;
};

struct BinaryBattlefieldsRatingRule {
    uint8_t value = 0;
    uint8_t accuracy = 0;
    BinaryBattlefieldsRatingRuleSoft soft;
};

struct BinaryBattlefieldsRatingRules {
    BinaryBattlefieldsRatingRule victory;
    /// Its `soft` is not on the file and stays 0.
    BinaryBattlefieldsRatingRule lose;
    bool is_checkpoint = false;
};

// In an arena that starts at 300, an entry with rating 50 falls at 350 in total.
struct BinaryBattlefieldReward {
    /// Counted from the arena's start rating.
    uint16_t rating = 0;
    uint16_t reward = 0;
};

// The arena's start rating is not kept here. ArenaSettings works it out from the queue order, so
// changing one `rating` shifts every later arena.
struct BinaryBattlefields {
    uint16_t index = 0;
    /// The width of the arena's rating band.
    uint16_t rating = 0;
    std::string title;
    std::string description;
    std::string background_color;
    MatchmakingType type = MatchmakingType::BattlePvP1x1;
    BinaryBattlefieldsPrefabs prefabs;
    BinaryBattlefieldsRatingRules rating_rules;
    std::vector<BinaryBattlefieldReward> rewards;
    // This arena's own additions; ArenaSettings::GetHeroesList merges them with those of the
    // tutorial and the other arenas.
    std::vector<uint16_t> heroes;
    // Also only this arena's own list. A card may appear in several arenas, as the merging in
    // GetAvailableCards drops repeats.
    std::vector<uint16_t> cards;
    std::vector<uint16_t> bots;

    // Members are passed by reference, so an `io` that reads can fill them in place. The rating
    // rules go before the prefabs although they are declared after them; moving a call changes the
    // format, moving a member does not.
    template <class Io>
    static void Fields(Io& io, BinaryBattlefields& r) {
        io.U16(r.index);
        io.U16(r.rating);
        io.String(r.title);
        io.String(r.description);
        io.String(r.background_color);
        io.U8(r.type);
        io.U8(r.rating_rules.victory.value);
        io.U8(r.rating_rules.victory.accuracy);
        io.U16(r.rating_rules.victory.soft.amount);
        io.U8(r.rating_rules.victory.soft.count);
        io.U8(r.rating_rules.lose.value);
        io.U8(r.rating_rules.lose.accuracy);
        io.Bool(r.rating_rules.is_checkpoint);
        io.String(r.prefabs.client);
        io.String(r.prefabs.server);
        // The lambda is the layout of one entry: two 16-bit values, the rating first.
        io.List(r.rewards, [&](BinaryBattlefieldReward& reward) {
            io.U16(reward.rating);
            io.U16(reward.reward);
        });
        io.Indexes(r.heroes);
        io.Indexes(r.cards);
        io.Indexes(r.bots);
    }
};

/// What the arena ladder says about a rating.
struct EventArenaData {
    // Set only when a tutorial battlefield is configured and both the number and the remaining
    // rating are 0.
    bool IsTutorial = false;
    // Queue position counted from 0, or 255 when the queue is empty.
    uint8_t number = 0;
    /// The battlefield index.
    uint16_t index = 0;
    /// The rating left inside that arena.
    uint16_t rating = 0;
};

// Filled by ArenaSettings::Index, which resets it to these defaults when it finds no arena.
struct BattlefieldInfo {
    /// The arena number.
    uint8_t index = 0;
    // A full copy of the record, strings and lists included, so it does not follow later changes
    // to the table.
    BinaryBattlefields binary;
    /// The rating at which the arena starts.
    uint32_t rating = 0;
};

struct BinaryMissionEffect {
    uint16_t effect = 0;
    MinionTargetType side = MinionTargetType::None;
    Float2 position;
    float rotation = 0;
};

struct BinaryMission {
    uint16_t index = 0;
    std::string title;
    std::string description;
    uint16_t battlefield = 0;
    uint32_t win = 0;
    uint16_t player = 0;
    uint16_t enemy = 0;
    BaseBattleSettings settings{};
    uint16_t reward = 0;
    std::vector<BinaryMissionEffect> effects;
    /// Not on the file.
    MissionMinionPositionsTemplate positionsTemplate = MissionMinionPositionsTemplate::Default;

    template <class Io>
    static void Fields(Io& io, BinaryMission& r) {
        io.U16(r.index);
        io.String(r.title);
        io.String(r.description);
        io.U16(r.battlefield);
        io.U32(r.win);
        io.U16(r.player);
        io.U16(r.enemy);
        // `reward` and `effects` come after the settings, so the space these take up decides where
        // both are found.
        io.Payload(r.settings);
        io.U16(r.reward);
        io.List(r.effects, [&](BinaryMissionEffect& effect) {
            io.U16(effect.effect);
            // One byte here, though the enum is 32 bits wide in memory.
            io.U8(effect.side);
            io.F32(effect.position.x);
            io.F32(effect.position.y);
            io.F32(effect.rotation);
        });
    }
};

struct BinaryCampaignCondition {
    uint32_t max_rating = 0;
};

struct BinaryCampaignLives {
    uint8_t free = 0;
    uint16_t hp_count = 0;
    uint16_t soft_restore_price = 0;
    uint16_t hard_restore_price = 0;
    uint32_t tries_restore_hours = 0;
};

struct BinaryCampaign {
    uint16_t index = 0;
    std::string title;
    std::string description;
    BinaryCampaignCondition open_conditions;
    std::vector<uint16_t> missions;
    BinaryCampaignLives lives;
    uint16_t reward = 0;
    std::vector<uint16_t> heroes;

    template <class Io>
    static void Fields(Io& io, BinaryCampaign& r) {
        io.U16(r.index);
        io.String(r.title);
        io.String(r.description);
        io.U32(r.open_conditions.max_rating);
        io.Indexes(r.missions);
        // The order differs from the struct: `free` is declared first but comes fourth, after the
        // two prices.
        io.U16(r.lives.hp_count);
        io.U16(r.lives.soft_restore_price);
        io.U16(r.lives.hard_restore_price);
        io.U8(r.lives.free);
        io.U32(r.lives.tries_restore_hours);
        io.U16(r.reward);
        io.Indexes(r.heroes);
    }
};

struct BinaryBattleCard {
    uint8_t level = 0;
    /// The card index.
    uint16_t index = 0;
};

struct BinaryBot {
    uint16_t index = 0;
    std::string title;
    uint16_t hero = 0;
    std::vector<BinaryBattleCard> deck;
    bool disabled_at_start = false;
    // Held as a number although Fields passes it through Bool; Bots::Read accepts a bot only when
    // it is 0.
    uint8_t disabled_permanently = 0;
    uint32_t rating = 0;
    BotType type = BotType::Regular;
    uint8_t hero_lvl = 0;
    uint8_t brain_frequency = 0;
    uint8_t canUseTankRange = 0;

    template <class Io>
    static void Fields(Io& io, BinaryBot& r) {
        io.U16(r.index);
        io.String(r.title);
        io.U16(r.hero);
        io.List(r.deck, [&](BinaryBattleCard& card) {
            // Level before card index, one byte and then two.
            io.U8(card.level);
            io.U16(card.index);
        });
        io.Bool(r.disabled_at_start);
        io.Bool(r.disabled_permanently);
        io.U32(r.rating);
        io.U8(r.type);
        io.U8(r.hero_lvl);
        io.U8(r.brain_frequency);
        io.U8(r.canUseTankRange);
    }
};

class Battlefields : public IndexedTable<BinaryBattlefields> {
public:
    // Defined in the .cpp file, which keeps the DesignData header out of this one.
    static Battlefields& Instance();
    // Taking the record by value lets a caller move its own in and avoid copying the strings and
    // lists.
    void Read(BinaryBattlefields field) { Add(std::move(field)); }
};

class Missions : public IndexedTable<BinaryMission> {
public:
    static Missions& Instance();
    void Read(BinaryMission mission) { Add(std::move(mission)); }
};

class Campaigns : public IndexedTable<BinaryCampaign> {
public:
    static Campaigns& Instance();
    void Read(BinaryCampaign campaign) { Add(std::move(campaign)); }
    // Returns a list of the caller's own. Declaring this Get hides those of the base class, which
    // is why the using line below has to stay.
    std::vector<BinaryCampaign> Get() const { return List(); }
    using IndexedTable::Get;
};

/// Only the bots that are not disabled for good.
class Bots : public IndexedTable<BinaryBot> {
public:
    static Bots& Instance();
    void Read(BinaryBot bot) {
        // A refused bot is dropped silently. `disabled_at_start` is not tested here, so such bots
        // do enter the table and callers have to check that flag themselves.
        if (bot.disabled_permanently == 0) Add(std::move(bot));
    }
};

}  // namespace Tarvex::Database
