/*
 * Holds the currency amounts as a short list searched by type, where SetItem overwrites an amount
 * silently and take checks, subtracts and then notifies.
 */
#include "client/profile/player_stock.h"

#include <algorithm>

namespace Tarvex::Client {

PlayerStock::PlayerStock() { items_ = {{CurrencyType::Rating, 0}, {CurrencyType::Soft, 0}, {CurrencyType::Hard, 0}}; }

StockItem* PlayerStock::getItem(CurrencyType type) {
    const auto found = std::ranges::find(items_, type, &StockItem::type);
    return found == items_.end() ? nullptr : &*found;
}

// The cast only shares the search; the result is const again.
const StockItem* PlayerStock::getItem(CurrencyType type) const { return const_cast<PlayerStock*>(this)->getItem(type); }

uint32_t PlayerStock::GetCount(CurrencyType type) const {
    const StockItem* item = getItem(type);
    return item ? item->Count : 0;
}

void PlayerStock::SetItem(CurrencyType type, uint32_t count) {
    if (StockItem* item = getItem(type)) item->Count = count;
}

bool PlayerStock::CanTake(CurrencyType type, uint32_t count) const {
    // Relies on the enum's order: every type up to Real passes without looking at an item.
    if (type <= CurrencyType::Real || count == 0) return true;
    const StockItem* item = getItem(type);
    return item && item->Count >= count;
}

bool PlayerStock::take(CurrencyType type, uint32_t count) {
    if (!CanTake(type, count)) return false;
    // The minimum stops the unsigned count from wrapping for types that CanTake passes unchecked.
    if (StockItem* item = getItem(type)) item->Count -= std::min(item->Count, count);
    ChangeEvent.Invoke();
    return true;
}

}  // namespace Tarvex::Client
