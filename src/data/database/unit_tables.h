#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/database/indexed_table.h"
#include "data/database/ordered_map.h"
#include "data/database/records.h"
#include "data/database/store_keys.h"

// The design tables of cards, their units, effects, skills and heroes, each keyed by its record's index.
namespace Tarvex::Database {

enum class CardType : uint8_t { None = 0, Minions = 1, Spells = 2 };
enum class SquadPositionType : uint8_t { Random = 0, Square = 1, Poligon = 2 };
/// Flags.
enum class MinionLayerType : uint8_t { None = 1, Hero = 2, Ground = 4, Fly = 8, Building = 16 };
enum class BinaryEffectType : int32_t { Instant = 0, Duration = 1, Persistant = 2 };
enum class BinaryHeroType : int32_t { None = 0, Player = 1, Ai = 2 };

struct DesignData;

struct BinaryCard {
    uint16_t index = 0;
    std::string title;
    std::string description;
    std::string icon;
    CardType type = CardType::None;
    uint8_t manaCost = 0;
    CardRarity rarity = CardRarity::Common;
    /// The minion indexes of the squad.
    std::vector<uint16_t> entities;
    bool enabled = false;
    bool is_special = false;
    bool coming_soon = false;
    SquadPositionType squadPositionType = SquadPositionType::Random;

    std::string GetTitle() const;
    std::string GetRarityString() const;

    template <class Io>
    static void Fields(Io& io, BinaryCard& r) {
        io.U16(r.index);
        io.String(r.title);
        io.String(r.description);
        io.String(r.icon);
        io.U8(r.type);
        io.U8(r.manaCost);
        io.U8(r.rarity);
        io.Bool(r.enabled);
        io.Bool(r.is_special);
        io.Bool(r.coming_soon);
        io.U8(r.squadPositionType);
        io.Indexes(r.entities);
    }
};

/// A kind of unit.
struct BinaryEntity {
    uint16_t index = 0;
    /// The name of the unit's template.
    std::string prefab;
    MinionLayerType type{};
    float collider = 0;
    bool taunt = false;
    /// Class indexes of the component records stored for this unit.
    std::vector<uint16_t> components;
    uint16_t mass = 0;
    uint16_t appearTime = 0;
    uint16_t chillTime = 0;

    template <class Io>
    static void Fields(Io& io, BinaryEntity& r) {
        io.U16(r.index);
        io.String(r.prefab);
        io.U8(r.type);
        io.F32(r.collider);
        io.U16(r.mass);
        io.U16(r.appearTime);
        io.U16(r.chillTime);
        io.Bool(r.taunt);
        io.Components(r.components, r.index);
    }
};

struct BinaryEffect {
    uint16_t index = 0;
    BinaryEffectType type = BinaryEffectType::Instant;
    BinaryLevelField duration;
    /// Milliseconds a tick.
    uint16_t iteration = 0;
    /// Milliseconds.
    uint16_t delay = 0;
    BinaryLevelField chance;
    std::string prefab;
    bool replicated = false;
    uint16_t iterationsCount = 0;
    std::vector<uint16_t> components;

    template <class Io>
    static void Fields(Io& io, BinaryEffect& r) {
        io.U16(r.index);
        io.U8(r.type);
        io.Level(r.duration);
        io.U16(r.iteration);
        io.U16(r.delay);
        io.Level(r.chance);
        io.String(r.prefab);
        io.Bool(r.replicated);
        io.U16(r.iterationsCount);
        io.Components(r.components, r.index);
    }
};

/// A hero skill.
struct BinarySkill {
    uint16_t index = 0;
    std::string title;
    std::string description;
    std::string icon;
    /// The object dragged while aiming.
    std::string drag_prefab;
    std::string cast_prefab;
    TriggerEvent type{};
    /// The class index of the skill's one component record; 0 for none.
    uint16_t component = 0;
    uint16_t duration = 0;
    BinaryLevelField cooldown;
    std::vector<uint16_t> effects;

    std::string GetTitle() const;

    template <class Io>
    static void Fields(Io& io, BinarySkill& r) {
        io.U16(r.index);
        io.String(r.title);
        io.String(r.description);
        io.U32(r.type);
        io.U16(r.duration);
        io.Level(r.cooldown);
        io.String(r.icon);
        io.String(r.drag_prefab);
        io.String(r.cast_prefab);
        io.Component(r.component, r.index);
        io.Indexes(r.effects);
    }
};

struct HeroPrice {
    uint32_t soft = 0;
    Database::store_keys store_keys;
    uint16_t hard = 0;

    // Only the Android key counts.
    bool isReal() const { return soft == 0 && hard == 0 && !store_keys.android.empty(); }
    bool isHard() const { return soft == 0 && hard != 0 && store_keys.android.empty(); }
    bool isSoft() const { return soft != 0 && hard == 0 && store_keys.android.empty(); }
};

struct BinaryHero {
    std::string title;
    BinaryHeroType type = BinaryHeroType::None;
    std::string description;
    uint16_t index = 0;
    /// The hero's own unit.
    uint16_t minion = 0;
    std::string prefab;
    std::string icon;
    std::string second_name;
    /// An HTML colour.
    std::string color;
    HeroPrice price;

    std::string GetTitle() const;
    /// The first arena of the queue that lists this hero.
    bool GetLockedByArena(BinaryBattlefields& arena, const DesignData& data) const;
    bool GetLockedByArena(BinaryBattlefields& arena) const;
    /// Battlefield 14 when the queue is not empty and it lists this hero.
    bool GetLockedTutorByArena(BinaryBattlefields& arena, const DesignData& data) const;
    bool GetLockedTutorByArena(BinaryBattlefields& arena) const;

    template <class Io>
    static void Fields(Io& io, BinaryHero& r) {
        io.U16(r.index);
        io.U16(r.minion);
        io.String(r.title);
        io.String(r.description);
        io.U8(r.type);
        io.String(r.prefab);
        io.String(r.icon);
        io.String(r.second_name);
        io.String(r.color);
        io.U32(r.price.soft);
        io.String(r.price.store_keys.android);
        io.String(r.price.store_keys.ios);
        io.U16(r.price.hard);
    }
};

class Cards : public IndexedTable<BinaryCard> {
public:
    static Cards& Instance();

    /// Only enabled cards enter the table; a disabled one is read and dropped.
    void Read(BinaryCard card);
    /// Replaces a known card; false and no change for an unknown index.
    bool Set(uint16_t index, const BinaryCard& card);
    /// Card → arena number, built on the first call that finds cards and kept for the run.
    const OrderedMap<uint16_t, uint8_t>& GetEnabledCardsByArena(const DesignData& data);
    const OrderedMap<uint16_t, uint8_t>& GetEnabledCardsByArena();
    /// 1 for a card outside that map.
    uint8_t GetArenaNumber(uint16_t cardID, const DesignData& data);
    uint8_t GetArenaNumber(uint16_t cardID);

private:
    OrderedMap<uint16_t, uint8_t> enabledCards;
};

class Entities : public IndexedTable<BinaryEntity> {
public:
    static Entities& Instance();
    void Read(BinaryEntity entity) { Add(std::move(entity)); }
};

class Effects : public IndexedTable<BinaryEffect> {
public:
    static Effects& Instance();
    void Read(BinaryEffect effect) { Add(std::move(effect)); }
};

class Skills : public IndexedTable<BinarySkill> {
public:
    static Skills& Instance();
    void Read(BinarySkill skill) { Add(std::move(skill)); }
};

class Heroes : public IndexedTable<BinaryHero> {
public:
    static Heroes& Instance();

    /// Also remembers the hero's unit.
    void Add(BinaryHero hero);
    void Read(BinaryHero hero) { Add(std::move(hero)); }
    /// A new array of every hero, in load order.
    std::vector<BinaryHero> Get() const { return IndexedTable::List(); }
    using IndexedTable::Get;
    /// The table itself.
    const OrderedMap<uint16_t, BinaryHero>& List() const { return _list; }
    const std::vector<uint16_t>& Hero_minions_list() const { return _hero_minions_list; }
    /// Whether the unit is some hero's own.
    bool IsHero(uint16_t index) const;
    /// The heroes by unlocking arena, built on the first call that finds some and kept for the run.
    const std::vector<uint16_t>& SortedByArenaList(const DesignData& data);
    const std::vector<uint16_t>& SortedByArenaList();
    void Dispose();

private:
    std::vector<uint16_t> _hero_minions_list;
    std::vector<uint16_t> byArenas;
};

}  // namespace Tarvex::Database
