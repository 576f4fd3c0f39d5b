#pragma once

#include <cstdint>

#include "data/database/ordered_map.h"
#include "data/database/records.h"

// The upgrade costs and experience of each level.
namespace Tarvex::Database {

enum class UpgradeCostType : int32_t {
    CardsCount = 0,
    CardsSoft = 1,
    CardsAccountExp = 2,
    ExpAccount = 3,
    HeroSoft = 4,
    ExpAccountHero = 5,
};

struct DesignData;

struct BinaryLevel {
    uint8_t level = 0;
    /// Card copies needed to reach this card level.
    uint32_t cards_count = 0;
    uint32_t cards_soft = 0;
    uint32_t cards_account = 0;
    uint32_t hero_soft = 0;
    uint32_t account_exp = 0;
    uint32_t account_exp_hero = 0;

    /// The field for the type; 0, with an error in the log, for a value that is no type.
    uint32_t GetCountToUpgrade(UpgradeCostType type) const;

    template <class Io>
    static void Fields(Io& io, BinaryLevel& r) {
        io.U8(r.level);
        io.U32(r.cards_count);
        io.U32(r.cards_soft);
        io.U32(r.cards_account);
        io.U32(r.hero_soft);
        io.U32(r.account_exp);
        io.U32(r.account_exp_hero);
    }
};

class Levels {
public:
    using RecordType = BinaryLevel;

    /// The price of something that the table cannot tell: more than anyone can pay.
    static constexpr uint32_t kUnaffordable = 4294967295;

    static Levels& Instance();
    /// Ties the caches to the settings of this design data (the client's unless told otherwise).
    explicit Levels(const DesignData* data = nullptr) : data_(data) {}

    /// A level present already throws a DatabaseError.
    void Add(BinaryLevel level) {
        const uint8_t key = level.level;
        _dict.Add(key, level);
    }
    void Read(BinaryLevel level) { Add(level); }
    bool Get(uint8_t level, BinaryLevel& record) const;
    const OrderedMap<uint8_t, BinaryLevel>& Records() const { return _dict; }
    void Dispose() { _dict.Clear(); }

    uint8_t MaxLevel();
    Database::CardsSettings CardsSettings();
    bool IsMaxLevel(uint8_t level) { return level >= MaxLevel(); }

    /// False, with an error in the log, when the level has no row or the row holds kUnaffordable.
    bool GetCountFromLevel(uint8_t level, UpgradeCostType type, uint32_t& result) const;
    /// The cost of going from `level` to the next; 0 at the top, kUnaffordable when the next row is missing.
    uint32_t GetToUpgradeCount(uint8_t level, UpgradeCostType type);
    /// The cost of a card's next level; card copies count from the rarity's start level.
    uint32_t GetCountToUpgradeCard(uint16_t cardID, uint8_t currentCardLevel, UpgradeCostType type);

private:
    const DesignData& Data() const;

    const DesignData* data_;
    OrderedMap<uint8_t, BinaryLevel> _dict;
    uint8_t maxLevel = 0;
    Database::CardsSettings cardsSettings{};
};

}  // namespace Tarvex::Database
