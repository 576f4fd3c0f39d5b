#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/database/records.h"
#include "data/database/unit_tables.h"

// Loot boxes (what a box holds and how long it takes to open) and rewards.
namespace Tarvex::Database {

enum class BinaryLootType : int32_t { Normal = 0, Rare = 1, Expensive = 2, Epic = 3, Legendary = 4, None = 5 };
enum class RewardType : int32_t { Default = 0, Hard = 1, Soft = 2, LootBox = 3, Card = 4 };

struct BinaryLootRange {
    uint16_t min = 0;
    uint16_t max = 0;
};

struct BinaryLootCurrency {
    BinaryLootRange hard;
    BinaryLootRange soft;
    uint16_t shard = 0;
};

struct BinaryLootOption {
    CardRarity type = CardRarity::Common;
    uint8_t variety = 0;
    uint16_t percent = 0;
    /// One byte on the file.
    uint16_t card = 0;
};

struct BinaryLootCards {
    uint16_t total = 0;
    /// Only `type` and `variety` are on the file.
    BinaryLootOption rest;
    std::vector<BinaryLootOption> options;
};

struct BinaryLoot {
    uint16_t index = 0;
    /// Seconds to open; 0 for a box without a timer.
    uint32_t time = 0;
    std::string title;
    std::string description;
    /// The name of the box's template.
    std::string prefab;
    /// Not on the file.
    uint8_t energy = 0;
    BinaryLootType type = BinaryLootType::Normal;
    BinaryLootCurrency currency;
    BinaryLootCards cards;

    std::string GetTitle() const;

    template <class Io>
    static void Fields(Io& io, BinaryLoot& r) {
        io.U16(r.index);
        io.String(r.title);
        io.String(r.description);
        io.String(r.prefab);
        io.U8(r.type);
        io.U16(r.currency.shard);
        io.U16(r.currency.hard.min);
        io.U16(r.currency.hard.max);
        io.U16(r.currency.soft.min);
        io.U16(r.currency.soft.max);
        io.U16(r.cards.total);
        io.U8(r.cards.rest.type);
        io.U8(r.cards.rest.variety);
        io.U32(r.time);
        io.List(r.cards.options, [&](BinaryLootOption& option) {
            io.U8(option.type);
            io.U8(option.variety);
            io.U8(option.card);
            io.U16(option.percent);
        });
    }
};

struct BinaryCardRandomRarity {
    CardRarity rarity = CardRarity::Common;
    uint16_t rarity_count = 0;
};

struct BinaryCardsReward {
    uint16_t card = 0;
    uint16_t count = 0;
    BinaryCardRandomRarity rarity_card;
};

struct BinaryReward {
    uint16_t index = 0;
    uint16_t soft = 0;
    uint16_t shard = 0;
    uint16_t hard = 0;
    /// A loot-box index; 0 for none.
    uint16_t lootbox = 0;
    std::vector<BinaryCardsReward> cards;

    /// The first of: loot box, card, soft, hard; Default otherwise. Shards do not count.
    RewardType Type() const;

    template <class Io>
    static void Fields(Io& io, BinaryReward& r) {
        io.U16(r.index);
        io.U16(r.soft);
        io.U16(r.hard);
        io.U16(r.shard);
        io.U16(r.lootbox);
        io.List(r.cards, [&](BinaryCardsReward& card) {
            io.U16(card.card);
            io.U16(card.count);
            io.U8(card.rarity_card.rarity);
            io.U16(card.rarity_card.rarity_count);
        });
    }
};

class Loots : public IndexedTable<BinaryLoot> {
public:
    static Loots& Instance();
    void Read(BinaryLoot loot) { Add(std::move(loot)); }

    /// The hard currency that opens a box at once with that many seconds left.
    static uint16_t PriceToSkip(float secondsToOpen, const LootSettings& settings);
};

class Rewards : public IndexedTable<BinaryReward> {
public:
    static Rewards& Instance();
    void Read(BinaryReward reward) { Add(std::move(reward)); }
};

}  // namespace Tarvex::Database
