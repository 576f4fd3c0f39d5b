/*
 * Implements the lookups over cards, heroes and their unlocking arenas. The longer overloads take
 * the DesignData or Cards to work on, and the shorter ones pass the shared instance. Arena
 * questions start from the first ArenaSettings record, whose queue names battlefields by index,
 * and then go to the battlefield table. Two results, the card-to-arena map and the hero order, are
 * built on demand and kept inside their tables, so cards, battlefields and settings must be loaded
 * before they are first asked for.
 */
#include "data/database/unit_tables.h"

#include <algorithm>

#include "data/database/design_data.h"
#include "data/database/locales.h"
#include "data/database/settings.h"

namespace Tarvex::Database {
namespace {

/// The battlefield of the tutorial that may unlock a hero; fixed, whatever the arena settings say.
constexpr uint16_t kTutorialBattlefield = 14;

bool Lists(const std::vector<uint16_t>& list, uint16_t value) { return std::ranges::find(list, value) != list.end(); }

}  // namespace

Cards& Cards::Instance() { return DesignData::Instance().cards; }
Entities& Entities::Instance() { return DesignData::Instance().entities; }
Effects& Effects::Instance() { return DesignData::Instance().effects; }
Skills& Skills::Instance() { return DesignData::Instance().skills; }
Heroes& Heroes::Instance() { return DesignData::Instance().heroes; }

std::string BinaryCard::GetTitle() const { return Locales::Get(title); }

std::string BinaryCard::GetRarityString() const {
    // Common shares the default branch with any value outside the enumeration, so every rarity
    // yields a title.
    switch (rarity) {
        case CardRarity::Rare: return Locales::Get("locale:1012");
        case CardRarity::Epic: return Locales::Get("locale:1015");
        case CardRarity::Legendary: return Locales::Get("locale:1018");
        default: return Locales::Get("locale:1009");
    }
}

std::string BinarySkill::GetTitle() const { return Locales::Get(title); }
std::string BinaryHero::GetTitle() const { return Locales::Get(title); }

bool BinaryHero::GetLockedByArena(BinaryBattlefields& arena, const DesignData& data) const {
    const auto settings = data.components.First<ArenaSettings>();
    for (uint8_t i = 0; i < settings.queue.Length(); ++i) {
        const BinaryBattlefields* field = data.battlefields.Find(settings.queue.Item(i));
        // A queue entry with no battlefield behind it is skipped. The search ends at the first
        // match: if the queue is 4, 9 and both list the hero, arena receives a copy of 4.
        if (field && Lists(field->heroes, index)) {
            arena = *field;
            return true;
        }
    }
    // Clears the output so that a caller reusing the variable does not keep an earlier arena.
    arena = {};
    return false;
}

bool BinaryHero::GetLockedByArena(BinaryBattlefields& arena) const {
    return GetLockedByArena(arena, DesignData::Instance());
}

bool BinaryHero::GetLockedTutorByArena(BinaryBattlefields& arena, const DesignData& data) const {
    // Cleared before the early returns, so a false result always leaves an empty arena.
    arena = {};
    if (data.components.First<ArenaSettings>().queue.Length() == 0) return false;
    const BinaryBattlefields* field = data.battlefields.Find(kTutorialBattlefield);
    if (!field || !Lists(field->heroes, index)) return false;
    arena = *field;
    return true;
}

bool BinaryHero::GetLockedTutorByArena(BinaryBattlefields& arena) const {
    return GetLockedTutorByArena(arena, DesignData::Instance());
}

void Cards::Read(BinaryCard card) {
    // A card dropped here is unknown to Find, Set and the arena map alike.
    if (card.enabled) Add(std::move(card));
}

bool Cards::Set(uint16_t index, const BinaryCard& card) {
    // Overwrites the record in place under its existing key; `enabled` is not tested here as it is
    // in Read.
    BinaryCard* stored = _list.Find(index);
    if (!stored) return false;
    *stored = card;
    return true;
}

const OrderedMap<uint16_t, uint8_t>& Cards::GetEnabledCardsByArena(const DesignData& data) {
    // Empty stands for not built yet, so a call made before the cards are loaded does not fix an
    // empty map. Once filled, `data` is no longer consulted.
    if (!enabledCards.empty()) return enabledCards;
    const auto arenas = data.components.First<ArenaSettings>();
    for (const auto& [index, card] : _list) {
        // A special card gets in only when it is also marked coming soon; an ordinary card gets in
        // either way.
        if (!card.is_special || card.coming_soon) {
            enabledCards.TryAdd(index, arenas.GetArenaNumberByCard(index, data.battlefields));
        }
    }
    return enabledCards;
}

const OrderedMap<uint16_t, uint8_t>& Cards::GetEnabledCardsByArena() {
    return GetEnabledCardsByArena(DesignData::Instance());
}

uint8_t Cards::GetArenaNumber(uint16_t cardID, const DesignData& data) {
    const uint8_t* number = GetEnabledCardsByArena(data).Find(cardID);
    return number ? *number : uint8_t{1};
}

uint8_t Cards::GetArenaNumber(uint16_t cardID) { return GetArenaNumber(cardID, DesignData::Instance()); }

void Heroes::Add(BinaryHero hero) {
    // The unit index is copied first because the next statement moves the hero away.
    const uint16_t minion = hero.minion;
    IndexedTable::Add(std::move(hero));
    _hero_minions_list.push_back(minion);
}

bool Heroes::IsHero(uint16_t index) const { return Lists(_hero_minions_list, index); }

const std::vector<uint16_t>& Heroes::SortedByArenaList(const DesignData& data) {
    if (byArenas.empty()) {
        for (const uint16_t hero : data.components.First<ArenaSettings>().GetHeroesList(data.battlefields)) {
            // A hero listed by several arenas keeps its earliest place: 3, 5, 3 becomes 3, 5.
            if (!Lists(byArenas, hero)) byArenas.push_back(hero);
        }
    }
    return byArenas;
}

const std::vector<uint16_t>& Heroes::SortedByArenaList() { return SortedByArenaList(DesignData::Instance()); }

void Heroes::Dispose() {
    // The base call empties only the table itself, so the unit list kept beside it is cleared
    // separately.
    IndexedTable::Dispose();
    _hero_minions_list.clear();
}

CardRarity CardsSettings::GetRarity(uint16_t id, const Cards& cards) {
    const BinaryCard* card = cards.Find(id);
    // An unknown card counts as Common, so GetStartLevel by id gives it the common start level.
    return card ? card->rarity : CardRarity::Common;
}

CardRarity CardsSettings::GetRarity(uint16_t id) { return GetRarity(id, Cards::Instance()); }

uint8_t CardsSettings::GetStartLevel(CardRarity rarity) const {
    switch (rarity) {
        case CardRarity::Common: return startLevel.common;
        case CardRarity::Rare: return startLevel.rare;
        case CardRarity::Epic: return startLevel.epic;
        case CardRarity::Legendary: return startLevel.legendary;
    }
    // Reached only by a rarity outside the four enumerators, such as one cast from a raw byte.
    return 1;
}

uint8_t CardsSettings::GetStartLevel(uint16_t id, const Cards& cards) const {
    return GetStartLevel(GetRarity(id, cards));
}

uint8_t CardsSettings::GetStartLevel(uint16_t id) const { return GetStartLevel(id, Cards::Instance()); }

}  // namespace Tarvex::Database
