#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/namespace.h"

namespace Tarvex::Database {

/// UTF-8 text in a fixed block of `Size` bytes: a u16 byte length, the bytes and a terminating zero.
/// The bytes are never trimmed, converted or checked.
template <size_t Size>
class FixedString {
public:
    static constexpr size_t kCapacity = Size - sizeof(uint16_t) - 1;

    FixedString() = default;

    /// False, and nothing changes, when the text is longer than kCapacity bytes.
    bool Assign(std::string_view text) {
        if (text.size() > kCapacity) return false;
        bytes_.fill(0);
        std::memcpy(bytes_.data(), text.data(), text.size());
        length_ = static_cast<uint16_t>(text.size());
        return true;
    }

    /// Cuts a longer text at kCapacity bytes. For texts that the program makes itself.
    static FixedString Clipped(std::string_view text) {
        FixedString string;
        string.Assign(text.substr(0, kCapacity));
        return string;
    }

    uint16_t length() const { return length_; }
    std::string_view view() const { return {bytes_.data(), length_}; }
    std::string str() const { return std::string(view()); }
    bool operator==(const FixedString& other) const { return view() == other.view(); }

private:
    uint16_t length_ = 0;
    std::array<char, Size - sizeof(uint16_t)> bytes_{};
};

using FixedString64 = FixedString<64>;
using FixedString512 = FixedString<512>;
using FixedString4096 = FixedString<4096>;

static_assert(sizeof(FixedString64) == 64 && FixedString64::kCapacity == 61);
static_assert(sizeof(FixedString512) == 512 && FixedString512::kCapacity == 509);
static_assert(sizeof(FixedString4096) == 4096 && FixedString4096::kCapacity == 4093);

}  // namespace Tarvex::Database
