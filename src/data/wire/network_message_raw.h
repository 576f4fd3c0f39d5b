#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/wire/fixed_string.h"
#include "engine/net/transport.h"
#include "engine/platform/platform.h"

namespace Tarvex::Database {

enum class SendResult {
    Sent,
    Offline,  ///< dropped on purpose: without internet nothing is queued
    Refused,  ///< the transport refused it (its reliable window is full, or the connection is not up); keep the
              ///< message and send it again later, in order
    Invalid,  ///< the message overran its buffer while it was written; it is logged and never sent
};

/// The one message buffer of both server protocols: a cursor and 4096 bytes.
///
/// The cursor is the write position while a message is built and the read position while one is decoded; a copy keeps
/// it, so a later reader goes on where an earlier one stopped. Numbers are little-endian at any position, a bool is one
/// byte (non-zero is true), a string is a u16 byte count and the UTF-8 bytes.
///
/// Nothing here ever touches memory outside the content. An access past byte 4096, a string longer than the fixed
/// string it fills, or a nested message that runs past the end sets `failed`, which then stays set: further writes do
/// nothing and further reads give zero. Reads past the received bytes but inside the content give zeros, as every
/// message starts zero-filled.
struct NetworkMessageRaw {
    static constexpr size_t Length = 4096;

    uint16_t size = 0;
    std::array<uint8_t, Length> content{};
    bool failed = false;

    void Write(uint8_t value) { Put(&value, sizeof value); }
    void Write(bool value) { Write(static_cast<uint8_t>(value ? 1 : 0)); }
    void Write(int16_t value) { PutNumber(value); }
    void Write(uint16_t value) { PutNumber(value); }
    void Write(int32_t value) { PutNumber(value); }
    void Write(uint32_t value) { PutNumber(value); }
    void Write(int64_t value) { PutNumber(value); }
    void Write(float value) { PutNumber(value); }
    void WriteBytes(std::span<const uint8_t> bytes) { Put(bytes.data(), bytes.size()); }
    template <size_t Size>
    void Write(const FixedString<Size>& text) {
        WriteString(text.view(), FixedString<Size>::kCapacity);
    }
    /// The nested form that ReadMessage reads: the inner message's `size` and its first `size` bytes.
    void WriteMessage(const NetworkMessageRaw& inner);

    uint8_t ReadByte() { return TakeNumber<uint8_t>(); }
    bool ReadBool() { return ReadByte() != 0; }
    int16_t ReadShort() { return TakeNumber<int16_t>(); }
    uint16_t ReadUShort() { return TakeNumber<uint16_t>(); }
    int32_t ReadInt() { return TakeNumber<int32_t>(); }
    uint32_t ReadUInt() { return TakeNumber<uint32_t>(); }
    int64_t ReadLong() { return TakeNumber<int64_t>(); }
    float ReadFloat() { return TakeNumber<float>(); }
    void ReadBytes(std::span<uint8_t> bytes);
    FixedString64 ReadString64() { return ReadString<64>(); }
    FixedString512 ReadString512() { return ReadString<512>(); }
    template <size_t Size>
    FixedString<Size> ReadString() {
        FixedString<Size> text;
        const auto bytes = TakeString(FixedString<Size>::kCapacity);
        if (!failed) text.Assign(bytes);
        return text;
    }
    /// A nested message: a u16 length and that many bytes, copied into a fresh message whose cursor is the length, or 0
    /// when `reset`. A length that runs past the content fails both messages.
    NetworkMessageRaw ReadMessage(bool reset);

    /// Gzip of the text's UTF-8 bytes behind their count (u32, little-endian), as Base64. Throws when compression
    /// fails.
    static std::string Zip(std::string_view text);

    /// Sends content[0 .. size) as one packet on `pipeline` of `connection` (see SendResult). Both protocols use the
    /// reliable channel for everything that goes through here.
    SendResult Send(const Platform& device, Transport& driver, Channel pipeline, ConnectionId connection) const;

private:
    void Put(const void* bytes, size_t count);
    bool Take(void* bytes, size_t count);
    void WriteString(std::string_view text, size_t capacity);
    std::string_view TakeString(size_t capacity);

    template <class Number>
    void PutNumber(Number value) {
        Put(&value, sizeof value);
    }
    template <class Number>
    Number TakeNumber() {
        Number value{};
        Take(&value, sizeof value);
        return value;
    }
};

static_assert(std::endian::native == std::endian::little, "the wire is little-endian and copied as it is");

/// One packet as it arrives: the type byte travels beside the message, whose cursor is 0.
struct ReceivedPacket {
    uint8_t type = 0;
    NetworkMessageRaw message;
};

/// Frames a received packet. An empty packet, or one that does not fit the buffer, is logged and gives nothing.
std::optional<ReceivedPacket> FrameReceivedPacket(std::span<const uint8_t> packet);

}  // namespace Tarvex::Database
