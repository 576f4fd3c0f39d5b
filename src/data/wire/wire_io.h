#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

#include "data/wire/network_message_raw.h"
#include "engine/core/clock.h"
#include "engine/core/math.h"

// A record states its wire order once, in `template <class Io> static void Fields(Io&, Record&)`, and WireReader and
// WireWriter walk it in the two directions. `Io::kReading` lets a record say what differs, such as a count that comes
// from the wire on one side and from the container on the other.
namespace Tarvex::Database {

/// The last tick of the last day of the year 9999: tick times beyond it, or below 0, are not dates.
inline constexpr int64_t kLastTick = 3'155'378'975'999'999'999;

/// Scale of a field coordinate: a u16 v stands for (v - 32767) × 0.001.
inline constexpr int32_t kCoordinateZero = 32767;
inline constexpr float kCoordinateStep = 0.001f;

template <class T>
concept WireNumber =
    std::same_as<T, uint8_t> || std::same_as<T, bool> || std::same_as<T, int16_t> || std::same_as<T, uint16_t> ||
    std::same_as<T, int32_t> || std::same_as<T, uint32_t> || std::same_as<T, int64_t> || std::same_as<T, float>;

class WireReader {
public:
    static constexpr bool kReading = true;

    explicit WireReader(NetworkMessageRaw& message) : message_(message) {}

    bool failed() const { return message_.failed; }
    /// Marks the message broken for a reason of the record's own, such as a key that repeats.
    void Fail() { message_.failed = true; }
    NetworkMessageRaw& message() { return message_; }

    template <WireNumber T>
    void operator()(T& value) {
        if constexpr (std::same_as<T, bool>) {
            value = message_.ReadBool();
        } else {
            message_.ReadBytes({reinterpret_cast<uint8_t*>(&value), sizeof value});
        }
    }
    /// An enumeration is one byte on the wire whatever its width in memory.
    template <class T>
        requires std::is_enum_v<T>
    void operator()(T& value) {
        value = static_cast<T>(message_.ReadByte());
    }
    template <size_t Size>
    void operator()(FixedString<Size>& text) {
        text = message_.ReadString<Size>();
    }
    /// Text held in memory as a string and on the wire as a 64-byte fixed string.
    void Text64(std::string& text) { text = message_.ReadString64().str(); }
    /// Text held as a string and on the wire as a 4096-byte fixed string, such as a store receipt.
    void LongText(std::string& text) { text = message_.ReadString<4096>().str(); }
    /// A long text that is on the wire only when it is not empty: a message that ends before it reads it as empty,
    /// since the bytes after a received message are zero.
    void TrailingLongText(std::string& text) {
        if (message_.size == NetworkMessageRaw::Length) {
            text.clear();
            return;
        }
        LongText(text);
    }
    void Coordinate(float& value) {
        value = static_cast<float>(static_cast<int32_t>(message_.ReadUShort()) - kCoordinateZero) * kCoordinateStep;
    }
    /// A whole number carried as u16 and held as f32.
    void UShortAsFloat(float& value) { value = static_cast<float>(message_.ReadUShort()); }
    /// A tick time; one outside the calendar breaks the message.
    void Time(UtcTime& time) {
        time.ticks = message_.ReadLong();
        if (time.ticks < 0 || time.ticks > kLastTick) {
            Fail();
            time = {};
        }
    }

private:
    NetworkMessageRaw& message_;
};

class WireWriter {
public:
    static constexpr bool kReading = false;

    explicit WireWriter(NetworkMessageRaw& message) : message_(message) {}

    bool failed() const { return message_.failed; }
    void Fail() { message_.failed = true; }
    NetworkMessageRaw& message() { return message_; }

    template <WireNumber T>
    void operator()(const T& value) {
        message_.Write(value);
    }
    template <class T>
        requires std::is_enum_v<T>
    void operator()(const T& value) {
        message_.Write(static_cast<uint8_t>(value));
    }
    template <size_t Size>
    void operator()(const FixedString<Size>& text) {
        message_.Write(text);
    }
    /// A text longer than 61 bytes breaks the message rather than changing it.
    void Text64(const std::string& text) {
        FixedString64 fixed;
        if (!fixed.Assign(text)) {
            Fail();
            return;
        }
        message_.Write(fixed);
    }
    /// A text longer than 4093 bytes, or one that does not fit the rest of the message, breaks the message.
    void LongText(const std::string& text) {
        FixedString4096 fixed;
        if (!fixed.Assign(text)) {
            Fail();
            return;
        }
        message_.Write(fixed);
    }
    void TrailingLongText(const std::string& text) {
        if (!text.empty()) LongText(text);
    }
    void Coordinate(const float& value) {
        const int32_t steps = RoundToInt<int32_t>(value / kCoordinateStep) + kCoordinateZero;
        message_.Write(static_cast<uint16_t>(std::clamp(steps, 0, 0xFFFF)));
    }
    void UShortAsFloat(const float& value) { message_.Write(Truncate<uint16_t>(value)); }
    void Time(const UtcTime& time) { message_.Write(time.ticks); }

private:
    NetworkMessageRaw& message_;
};

template <class T>
concept WireRecord = requires(WireReader& reader, T& record) { T::Fields(reader, record); };

/// Reads a record at the cursor. False when the message is broken (it may have been broken before).
template <WireRecord T>
bool Deserialize(NetworkMessageRaw& data, T& record) {
    WireReader reader(data);
    T::Fields(reader, record);
    return !data.failed;
}

/// Writes a record at the cursor. The record is walked as a copy, since the walk is shared with the reader.
template <WireRecord T>
bool Serialize(NetworkMessageRaw& data, const T& record) {
    WireWriter writer(data);
    T copy = record;
    T::Fields(writer, copy);
    return !data.failed;
}

/// An outgoing message: its type byte, then the record. Check `failed` before sending.
template <WireRecord T, class Type>
    requires std::is_enum_v<Type>
NetworkMessageRaw Compose(Type type, const T& record) {
    NetworkMessageRaw message;
    message.Write(static_cast<uint8_t>(type));
    Serialize(message, record);
    return message;
}

}  // namespace Tarvex::Database
