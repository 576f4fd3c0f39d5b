#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/database/indexed_table.h"
#include "data/database/ordered_map.h"
#include "data/database/records.h"
#include "data/database/store_keys.h"
#include "engine/core/clock.h"

// The economy's offers: currency packs, shop loot boxes, battle-pass seasons, special offers and daily quests.
// Their times are held in UTC; screens convert them for display.
namespace Tarvex::Database {

struct BinaryBank {
    uint16_t index = 0;
    std::string title;
    std::string description;
    /// A picture name.
    std::string preview;
    /// The currency granted, a CurrencyType: Soft 2 or Hard 3.
    uint8_t type = 0;
    /// The position among the packs of its currency, from 1.
    uint8_t order = 0;
    uint32_t count = 0;
    /// Above 0: bought through the platform store.
    float price = 0;
    uint16_t hardPrice = 0;
    uint16_t discount = 0;
    /// The iOS id is not on the file.
    store_keys storeKeys;

    template <class Io>
    static void Fields(Io& io, BinaryBank& r) {
        io.U16(r.index);
        io.U32(r.count);
        io.U16(r.hardPrice);
        io.U16(r.discount);
        io.U8(r.type);
        io.U8(r.order);
        io.F32(r.price);
        io.String(r.title);
        io.String(r.description);
        io.String(r.preview);
        io.String(r.storeKeys.android);
    }
};

struct BinaryMarketLoot {
    uint16_t index = 0;
    std::string title;
    std::string description;
    std::string preview;
    /// 0 marks the box given for watching an advert.
    uint16_t hardPrice = 0;
    uint16_t lootbox = 0;
    /// The number, from 1, of the arena whose shop shows the offer. One byte on the file.
    uint16_t arena = 0;

    template <class Io>
    static void Fields(Io& io, BinaryMarketLoot& r) {
        io.U16(r.index);
        io.U16(r.lootbox);
        io.U16(r.hardPrice);
        io.U8(r.arena);
        io.String(r.title);
        io.String(r.description);
        io.String(r.preview);
    }
};

struct BinaryBattlePassTreasure {
    /// Reward records of the free and of the premium track.
    uint16_t free = 0;
    uint16_t pay = 0;
};

struct BinaryBattlePass {
    struct ui_info {
        struct Currencies {
            uint32_t soft = 0;
            uint32_t hard = 0;
        } currencies;
        struct Chests {
            uint8_t common = 0;
            uint8_t rare = 0;
            uint8_t epic = 0;
            uint8_t legendary = 0;
        } chests;
    };

    uint16_t index = 0;
    std::string title;
    float price = 0;
    ui_info uiInfo;
    UtcTime timeStart;
    UtcTime timeEnd;
    /// The season's levels under keys 0 to n − 1.
    OrderedMap<uint8_t, BinaryBattlePassTreasure> tresures;

    template <class Io>
    static void Fields(Io& io, BinaryBattlePass& r) {
        io.U16(r.index);
        io.F32(r.price);
        io.String(r.title);
        io.Period(r.timeStart, r.timeEnd, nullptr);
        io.Levels(r.tresures, [&](BinaryBattlePassTreasure& level) {
            io.U16(level.free);
            io.U16(level.pay);
        });
        io.U32(r.uiInfo.currencies.soft);
        io.U32(r.uiInfo.currencies.hard);
        io.U8(r.uiInfo.chests.common);
        io.U8(r.uiInfo.chests.rare);
        io.U8(r.uiInfo.chests.epic);
        io.U8(r.uiInfo.chests.legendary);
    }
};

struct BinaryAction {
    struct Price {
        int32_t soft = 0;
        int32_t hard = 0;
    };
    enum class ExpireType : uint8_t { Server = 0, Local = 1 };
    struct Time {
        UtcTime start;
        int32_t duration = 0;
        ExpireType type = ExpireType::Server;
        UtcTime end;
    };

    uint16_t index = 0;
    std::string title;
    std::string preview;
    uint16_t treasure = 0;
    /// 0 for no limit.
    uint8_t buyLimit = 0;
    /// The offer's layout: 0, 1 or 2.
    uint8_t type = 0;
    /// With neither price the offer is sold for real money under its store product.
    Price price;
    Database::store_keys store_keys;
    Time time;

    template <class Io>
    static void Fields(Io& io, BinaryAction& r) {
        io.U16(r.index);
        io.U16(r.treasure);
        io.U8(r.buyLimit);
        io.U8(r.type);
        io.I32(r.price.soft);
        io.I32(r.price.hard);
        io.String(r.store_keys.android);
        io.String(r.store_keys.ios);
        io.Period(r.time.start, r.time.end, &r.time.duration);
        io.U8(r.time.type);
        io.String(r.title);
        io.String(r.preview);
    }
};

enum class DaylicType : uint8_t { Daily = 0, Heroic = 1 };

struct BinaryDaylic {
    uint16_t index = 0;
    std::string title;
    std::string condition;
    std::string description;
    DaylicType type = DaylicType::Daily;
    uint16_t treasure = 0;
    uint16_t points = 0;
    uint16_t need = 0;
    /// The command group that advances it, a UserCommandType.
    uint8_t ctr = 0;
    uint8_t act = 0;
    uint16_t targetCard = 0;
    uint16_t targetHero = 0;
    CardRarity targetRarity = CardRarity::Common;

    template <class Io>
    static void Fields(Io& io, BinaryDaylic& r) {
        io.U16(r.index);
        io.U16(r.treasure);
        io.U16(r.points);
        io.U16(r.need);
        io.U8(r.type);
        io.U8(r.ctr);
        io.U8(r.act);
        io.String(r.title);
        io.String(r.condition);
        io.String(r.description);
        io.U16(r.targetCard);
        io.U16(r.targetHero);
        io.U8(r.targetRarity);
    }
};

/// A table of offers keyed by index, in file order, under the names the shop's callers use.
template <class Record>
class OfferTable : public IndexedTable<Record> {
public:
    void Read(Record record) { this->Add(std::move(record)); }
    bool TryGetValue(uint16_t index, Record& record) const { return this->Get(index, record); }
    std::vector<Record> Values() const { return this->List(); }
    auto begin() const { return this->_list.begin(); }
    auto end() const { return this->_list.end(); }
};

class Bank : public OfferTable<BinaryBank> {};

class MarketLoots : public OfferTable<BinaryMarketLoot> {
public:
    /// The first offer whose hard price is 0: the box for an advert.
    std::optional<BinaryMarketLoot> GetAdBox() const;
};

class BattlePass : public OfferTable<BinaryBattlePass> {
public:
    /// The season running at `serverTime`, strictly between its start and its end; the first in file order wins
    /// and stays current until the server time reaches its end.
    std::optional<BinaryBattlePass> GetCurrent(UtcTime serverTime);
    /// At the observer server's time.
    std::optional<BinaryBattlePass> GetCurrent();
    /// The observer server's time.
    static UtcTime currentServTime();

private:
    std::optional<BinaryBattlePass> _current;
};

class Actions : public OfferTable<BinaryAction> {
public:
    /// The client's table; set when the shop is read.
    static Actions* Instance();
    const OrderedMap<uint16_t, BinaryAction>& GetList() const { return _list; }
};

class Shop {
public:
    static Shop& Instance();

    Database::Bank& Bank() { return bank_; }
    const Database::Bank& Bank() const { return bank_; }
    Database::MarketLoots& LootBox() { return lootBox_; }
    const Database::MarketLoots& LootBox() const { return lootBox_; }
    Database::BattlePass& BattlePass() { return battlePass_; }
    const Database::BattlePass& BattlePass() const { return battlePass_; }
    Database::Actions& Actions() { return actions_; }
    const Database::Actions& Actions() const { return actions_; }

    void Dispose();

private:
    Database::Bank bank_;
    Database::MarketLoots lootBox_;
    Database::BattlePass battlePass_;
    Database::Actions actions_;
};

class Daylics : public OfferTable<BinaryDaylic> {
public:
    static Daylics& Instance();
};

}  // namespace Tarvex::Database
