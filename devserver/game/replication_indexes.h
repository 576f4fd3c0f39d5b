#pragma once

#include <array>
#include <cstdint>

namespace Tarvex::Server {

/// Hands out replication indexes 1 to 255. A released index rests for a while before it is given again, so that the
/// client has removed the entity that held it before a new one arrives on it.
class ReplicationIndexes {
public:
    static constexpr int kCount = 255;

    /// The free index that has rested longest, or 0 when every index is taken or still resting at `now`.
    uint8_t Take(int64_t now);
    /// Frees `index` for reuse from `now + rest` on. Releasing 0 or a free index does nothing.
    void Release(uint8_t index, int64_t now, int64_t rest);
    bool IsTaken(uint8_t index) const { return index != 0 && taken_[index]; }

private:
    std::array<bool, kCount + 1> taken_{};
    /// When each free index may be given again.
    std::array<int64_t, kCount + 1> freeFrom_{};
};

}  // namespace Tarvex::Server
