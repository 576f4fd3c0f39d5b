#pragma once

#include <cstdint>
#include <vector>

#include "data/wire/message_types.h"
#include "engine/core/event.h"

namespace Tarvex::Client {

using Database::CurrencyType;

struct StockItem {
    CurrencyType type = CurrencyType::Real;
    uint32_t Count = 0;
};

/// The player's currency amounts: Rating, Soft and Hard, in this order.
class PlayerStock {
public:
    PlayerStock();

    /// The first item of the type, or null.
    StockItem* getItem(CurrencyType type);
    const StockItem* getItem(CurrencyType type) const;
    /// The item's count, 0 without an item.
    uint32_t GetCount(CurrencyType type) const;
    /// Sets the item of the type, if there is one; raises nothing.
    void SetItem(CurrencyType type, uint32_t count);
    /// Real money and a count of 0 can always be taken; anything else needs an item holding at least `count`.
    bool CanTake(CurrencyType type, uint32_t count) const;
    /// Takes `count` and raises ChangeEvent; false, and nothing changes, when it cannot be taken.
    bool take(CurrencyType type, uint32_t count);

    const std::vector<StockItem>& Items() const { return items_; }

    Engine::Event<> ChangeEvent;
    Engine::Event<> PoolFillEvent;
    Engine::Event<> PoolReleaseEvent;

private:
    std::vector<StockItem> items_;
};

}  // namespace Tarvex::Client
