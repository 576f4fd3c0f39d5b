#pragma once

#include <algorithm>
#include <cstdint>

namespace Tarvex::Client {

/// A rating shown on the arena path and the best rating ever reached, each cut to 16 bits.
struct ArenaRating {
    uint16_t current = 0;
    uint16_t max = 0;

    static ArenaRating Of(uint32_t current, uint32_t max) {
        return {static_cast<uint16_t>(std::min<uint32_t>(current, UINT16_MAX)),
                static_cast<uint16_t>(std::min<uint32_t>(max, UINT16_MAX))};
    }
};

}  // namespace Tarvex::Client
