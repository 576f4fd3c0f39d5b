#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "data/wire/network_message_raw.h"

namespace Tarvex::Testing {

/// Spells a message out field by field, little-endian, for tests that pin a wire form.
struct WireBytes {
    std::vector<uint8_t> bytes;

    WireBytes& u8(uint8_t value) { return Raw(&value, 1); }
    WireBytes& u16(uint16_t value) { return Raw(&value, 2); }
    WireBytes& i32(int32_t value) { return Raw(&value, 4); }
    WireBytes& u32(uint32_t value) { return Raw(&value, 4); }
    WireBytes& i64(int64_t value) { return Raw(&value, 8); }
    WireBytes& f32(float value) { return Raw(&value, 4); }
    WireBytes& str(std::string_view text) {
        u16(static_cast<uint16_t>(text.size()));
        return Raw(text.data(), text.size());
    }
    WireBytes& Append(const WireBytes& other) {
        bytes.insert(bytes.end(), other.bytes.begin(), other.bytes.end());
        return *this;
    }

    /// A received message holding the bytes, cursor 0.
    Database::NetworkMessageRaw Message() const {
        Database::NetworkMessageRaw message;
        if (!bytes.empty()) std::memcpy(message.content.data(), bytes.data(), bytes.size());
        return message;
    }

    WireBytes& Raw(const void* data, size_t count) {
        const auto* first = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), first, first + count);
        return *this;
    }
};

/// The bytes written so far: content[0 .. size).
inline std::vector<uint8_t> Written(const Database::NetworkMessageRaw& message) {
    return {message.content.begin(), message.content.begin() + message.size};
}

}  // namespace Tarvex::Testing
