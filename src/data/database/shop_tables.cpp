/*
 * Gives access to the offer tables held in the shared DesignData and picks the advert box and the
 * running season.
 */
#include "data/database/shop_tables.h"

#include "data/database/binary_database.h"
#include "data/database/design_data.h"

namespace Tarvex::Database {

Shop& Shop::Instance() { return DesignData::Instance().shop; }
Daylics& Daylics::Instance() { return DesignData::Instance().daylics; }
Actions* Actions::Instance() { return &Shop::Instance().Actions(); }

// Assigning a fresh battlePass_ also forgets the season it had kept as current.
void Shop::Dispose() {
    bank_ = {};
    lootBox_ = {};
    battlePass_ = {};
    actions_ = {};
}

std::optional<BinaryMarketLoot> MarketLoots::GetAdBox() const {
    for (const auto& [index, offer] : _list) {
        if (offer.hardPrice == 0) return offer;
    }
    return std::nullopt;
}

UtcTime BattlePass::currentServTime() { return UtcTime{BinaryDatabase::Instance().observerTime()}; }

std::optional<BinaryBattlePass> BattlePass::GetCurrent(UtcTime serverTime) {
    // At timeEnd itself this test fails and the table is searched again. An empty result is not
    // kept, so calls between seasons search each time.
    if (_current && serverTime < _current->timeEnd) return _current;
    _current.reset();
    for (const auto& [index, season] : _list) {
        if (season.timeStart < serverTime && serverTime < season.timeEnd) {
            _current = season;
            break;
        }
    }
    return _current;
}

std::optional<BinaryBattlePass> BattlePass::GetCurrent() { return GetCurrent(currentServTime()); }

}  // namespace Tarvex::Database
