/*
 * Pays currency, cards and loot boxes into a profile. GrantReward hands out fixed rewards, while
 * OpenLoot draws from ranges and card pools; both go through EarnCurrency, which notes the change
 * in the outcome, and AddCards, which raises an owned card or creates it. Drawn cards are first
 * tallied in a dictionary and then paid in, so one tally serves both the returned event and the
 * profile.
 */
#include "devserver/observer/rewards.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "devserver/observer/battle_arrangement.h"
#include "engine/core/log.h"

namespace Tarvex::Server {

using Database::CardRarity;
using Database::CurrencyType;
using Database::PlayerProfileInstance;

namespace {

// Stops at 65535 instead of wrapping: 65000 held plus 1000 gives 65535, where a plain 16-bit sum
// would give 464.
uint16_t SaturatingAdd(uint16_t held, uint32_t added) {
    return static_cast<uint16_t>(std::min<uint32_t>(held + added, std::numeric_limits<uint16_t>::max()));
}

void AddCards(PlayerProfileInstance& profile, const Database::DesignData& design, uint16_t index, uint32_t count) {
    // A card unknown to the design is ignored, so the start level below is only looked up for one
    // that exists.
    if (count == 0 || !design.cards.Find(index)) return;
    if (Database::PlayerProfileCard* card = profile.cards.GetByIndex(index)) {
        card->count(SaturatingAdd(card->count(), count));
        return;
    }
    const auto settings = design.components.First<Database::CardsSettings>();
    Database::PlayerProfileCard card;
    card.level(settings.GetStartLevel(index, design.cards));
    card.count(SaturatingAdd(0, count));
    card.isNew(true);
    profile.cards.Set(index, card);
}

/// The first enabled card of `rarity` in table order; 0 when there is none.
uint16_t FirstCardOf(const Database::DesignData& design, CardRarity rarity) {
    for (const auto& [index, card] : design.cards.Records()) {
        if (card.enabled && card.rarity == rarity) return index;
    }
    return 0;
}

void AddToLoot(Database::DatabaseDictionary<uint16_t>& cards, uint16_t card, uint32_t count) {
    // The same card can come out of several options, and Set alone would replace the earlier count
    // instead of adding to it.
    const uint16_t* held = cards.Find(card);
    cards.Set(card, SaturatingAdd(held ? *held : 0, count));
}

/// `count` cards of `rarity`, spread as evenly as they go over up to `variety` different enabled cards drawn at
/// random; `into` takes them card by card.
void DrawCards(const Database::DesignData& design, CardRarity rarity, uint8_t variety, uint32_t count,
               Engine::Random& random, Database::DatabaseDictionary<uint16_t>& into) {
    std::vector<uint16_t> pool;
    for (const auto& [index, card] : design.cards.Records()) {
        if (card.enabled && card.rarity == rarity) pool.push_back(index);
    }
    if (pool.empty() || count == 0) return;
    // At least one kind even for a variety of 0, and no more than the pool holds. The early return
    // above is needed here, as clamp requires an upper bound no lower than 1.
    const size_t kinds = std::clamp<size_t>(variety, 1, pool.size());
    for (size_t kind = 0; kind < kinds; ++kind) {
        // A partial Fisher-Yates shuffle: each step swaps a random card from the part not yet
        // drawn into place `kind`, so the first `kinds` entries come from different places in the
        // pool.
        std::swap(pool[kind], pool[kind + static_cast<size_t>(random.Range(0, static_cast<int>(pool.size() - kind)))]);
    }
    for (size_t kind = 0; kind < kinds; ++kind) {
        // The remainder goes out one card each to the first kinds: 11 cards over 3 kinds give 4, 4
        // and 3. With 2 cards over 3 kinds the last share is 0 and is skipped.
        const uint32_t share = count / kinds + (kind < count % kinds ? 1 : 0);
        if (share > 0) AddToLoot(into, pool[kind], share);
    }
}

uint32_t Between(const Database::BinaryLootRange& range, Engine::Random& random) {
    // The upper end of Range is exclusive, hence max + 1 to let max itself come up. A max at or
    // below min gives min without using up a random draw.
    return range.max <= range.min ? range.min : static_cast<uint32_t>(random.Range(range.min, range.max + 1));
}

void AddLootBox(PlayerProfileInstance& profile, const Database::DesignData& design, uint16_t box) {
    if (box == 0) return;
    auto& slots = profile.loots.boxes();
    for (int32_t slot = 0; slot < slots.Count(); ++slot) {
        // Index 0 marks an empty slot, which is also why box 0 is turned away above: placing it
        // would fill nothing.
        if (slots[slot].index() != 0) continue;
        Database::PlayerProfileLootBox placed;
        placed.index(box);
        placed.battlefield(LowestBattlefield(design));
        placed.arrived(true);
        slots.Set(slot, placed);
        return;
    }
    Log::Info("Every loot slot is full: the reward's box {} is lost", box);
}

}  // namespace

void EarnCurrency(PlayerProfileInstance& profile, CurrencyType type, uint32_t amount,
                  Database::CurrencyChangeSourceType source, uint32_t sourceId, CommandOutcome& outcome) {
    if (amount == 0) return;
    if (type == CurrencyType::Soft) {
        profile.currency.soft(profile.currency.soft() + amount);
    } else {
        profile.currency.hard(profile.currency.hard() + amount);
    }
    outcome.currencyChanges.push_back({profile.id(), static_cast<int32_t>(amount), sourceId, type, source});
}

void GrantReward(const Database::BinaryReward& reward, PlayerProfileInstance& profile,
                 const Database::DesignData& design, Database::CurrencyChangeSourceType source, uint32_t sourceId,
                 CommandOutcome& outcome) {
    EarnCurrency(profile, CurrencyType::Soft, reward.soft, source, sourceId, outcome);
    EarnCurrency(profile, CurrencyType::Hard, reward.hard, source, sourceId, outcome);
    for (const Database::BinaryCardsReward& cards : reward.cards) {
        // Card 0 means that no card is named; the entry's rarity and the count that goes with it
        // are used instead.
        if (cards.card != 0) {
            AddCards(profile, design, cards.card, cards.count);
        } else {
            AddCards(profile, design, FirstCardOf(design, cards.rarity_card.rarity), cards.rarity_card.rarity_count);
        }
    }
    AddLootBox(profile, design, reward.lootbox);
}

Database::PlayerUpdateLootEvent OpenLoot(const Database::BinaryLoot& loot, PlayerProfileInstance& profile,
                                         const Database::DesignData& design, Engine::Random& random,
                                         const LootSource& source, CommandOutcome& outcome) {
    Database::PlayerUpdateLootEvent opened;
    opened.lootSourceType = source.loot;
    opened.lootSourceID = source.id;
    opened.currency.soft(Between(loot.currency.soft, random));
    opened.currency.hard(Between(loot.currency.hard, random));
    // What is still to be given. Capping each share by it keeps the box from exceeding its total,
    // whatever the percentages add up to.
    uint32_t left = loot.cards.total;
    for (const Database::BinaryLootOption& option : loot.cards.options) {
        // The division rounds down and the floor of 1 keeps small options alive: of 20 cards, 3
        // percent comes to 0 and is raised to 1, while 25 percent is 5. Once `left` is 0 the share
        // is 0 too.
        const uint32_t share = std::min(left, std::max<uint32_t>(1, loot.cards.total * option.percent / 100));
        if (option.card != 0) {
            // A named card is exactly one card.
            if (left == 0) continue;
            AddToLoot(opened.cards, option.card, 1);
            --left;
            continue;
        }
        DrawCards(design, option.type, option.variety, share, random, opened.cards);
        left -= share;
    }
    // Takes the whole total when the box has no options, and draws nothing when they used it up.
    DrawCards(design, loot.cards.rest.type, loot.cards.rest.variety, left, random, opened.cards);

    EarnCurrency(profile, CurrencyType::Soft, opened.currency.soft(), source.currency, source.id, outcome);
    EarnCurrency(profile, CurrencyType::Hard, opened.currency.hard(), source.currency, source.id, outcome);
    opened.cards.Each([&](uint16_t card, uint16_t count) {
        AddCards(profile, design, card, count);
        // Counts the cards drawn, which can be fewer than the box's total when a rarity has no
        // enabled card.
        opened.total += count;
    });
    return opened;
}

// Draws with a variety of 1, so `drawn` holds at most one entry and the loop merely unpacks it.
// With no enabled card of the rarity, or a count of 0, it stays empty and 0 is returned.
uint16_t GiveRandomCard(CardRarity rarity, uint32_t count, PlayerProfileInstance& profile,
                        const Database::DesignData& design, Engine::Random& random) {
    Database::DatabaseDictionary<uint16_t> drawn;
    DrawCards(design, rarity, 1, count, random, drawn);
    uint16_t given = 0;
    drawn.Each([&](uint16_t card, uint16_t copies) {
        AddCards(profile, design, card, copies);
        given = card;
    });
    return given;
}

}  // namespace Tarvex::Server
