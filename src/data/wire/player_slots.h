#pragma once

#include <cstdint>
#include <type_traits>

namespace Tarvex::Database {

/// The player record of `slot` (0 to 3) among the four fields `player1` to `player4` of a battle record; null past
/// them. Keeps the constness of `record`.
template <class Record>
auto* PlayerSlot(Record& record, uint8_t slot) {
    using Player = std::remove_reference_t<decltype((record.player1))>;
    Player* const slots[] = {&record.player1, &record.player2, &record.player3, &record.player4};
    return slot < std::extent_v<decltype(slots)> ? slots[slot] : nullptr;
}

}  // namespace Tarvex::Database
