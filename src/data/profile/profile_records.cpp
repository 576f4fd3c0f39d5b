/*
 * Formats two profile records as text and sets the advert cool-downs, where a new end time also
 * refreshes the seconds-left counter that goes on the wire in its place.
 */
#include "data/profile/profile_records.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

namespace Tarvex::Database {

std::string PlayerProfileConfig::ToString() const {
    return fmt::format("Deck[{}], Sort[{}], NextBox[{}]", _deck, _sort, _next_box);
}

std::string PlayerProfileCurrency::ToString() const { return fmt::format("soft:{} hard:{} shard:", _soft, _hard); }

int32_t PlayerProfileAdvertising::GetSecondsLeft(UtcTime finish, UtcTime now) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(finish - now).count();
    // Clamped before narrowing: 3,000,000,000 seconds gives 2,147,483,647, where a bare cast would
    // turn negative.
    return static_cast<int32_t>(std::clamp<int64_t>(seconds, INT32_MIN, INT32_MAX));
}

void PlayerProfileAdvertising::soft_timer(UtcTime value, UtcTime now) {
    // An equal end time leaves the counter as it was, even when `now` has moved on.
    if (_soft_exchange_timer == value) return;
    Assign("soft_timer", _soft_exchange_timer, value);
    SoftExchangeSecondsLeft = GetSecondsLeft(value, now);
}

void PlayerProfileAdvertising::loot_time(UtcTime value, UtcTime now) {
    if (_box_skip_timer == value) return;
    // The tracking key follows the setter's name, not the field's.
    Assign("loot_time", _box_skip_timer, value);
    BoxTimeSkipSecondsLeft = GetSecondsLeft(value, now);
}

}  // namespace Tarvex::Database
