#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "data/database/arena_tables.h"

namespace Tarvex::Database {

/// A card on the wire: its level, then its card record (3 bytes).
template <class Io>
void CardFields(Io& io, BinaryBattleCard& card) {
    io(card.level);
    io(card.index);
}

inline bool operator==(const BinaryBattleCard& a, const BinaryBattleCard& b) {
    return a.level == b.level && a.index == b.index;
}

/// `Count` cards packed at 3 bytes each (level, then index), as the replicated records lay them out.
/// A position outside the buffer reads as an empty card, and writing there does nothing.
template <size_t Count>
class PackedCards {
public:
    static constexpr size_t kCardBytes = 3;

    BinaryBattleCard Get(size_t position) const {
        BinaryBattleCard card;
        if (position >= Count) return card;
        const uint8_t* slot = bytes_.data() + position * kCardBytes;
        card.level = slot[0];
        std::memcpy(&card.index, slot + 1, sizeof card.index);
        return card;
    }

    void Set(size_t position, BinaryBattleCard card) {
        if (position >= Count) return;
        uint8_t* slot = bytes_.data() + position * kCardBytes;
        slot[0] = card.level;
        std::memcpy(slot + 1, &card.index, sizeof card.index);
    }

    bool operator==(const PackedCards&) const = default;

private:
    std::array<uint8_t, Count * kCardBytes> bytes_{};
};

static_assert(sizeof(PackedCards<8>) == 24 && alignof(PackedCards<8>) == 1);
static_assert(sizeof(PackedCards<255>) == 765);

}  // namespace Tarvex::Database
