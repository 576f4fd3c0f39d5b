#pragma once

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/namespace.h"

// The primitive forms of the design database files: little-endian numbers and strings with a base-128 length.
namespace Tarvex::Database {

static_assert(std::endian::native == std::endian::little, "records are byte images of a little-endian layout");

/// A design file that cannot be read or written as it stands. The message says why.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads the primitives from a whole file in memory. Every read past the end throws a DatabaseError.
class BinaryReader {
public:
    /// The longest length prefix of a string: five groups of seven bits.
    static constexpr size_t kMaxLengthPrefix = 5;

    /// Reads `bytes` in place: they must outlive the reader.
    explicit BinaryReader(std::string_view bytes) : bytes_(bytes) {}
    explicit BinaryReader(std::string&&) = delete;

    uint8_t U8() { return Take(1)[0]; }
    bool Bool() { return U8() != 0; }
    uint16_t U16() { return Number<uint16_t>(); }
    int32_t I32() { return Number<int32_t>(); }
    uint32_t U32() { return Number<uint32_t>(); }
    float F32() { return std::bit_cast<float>(Number<uint32_t>()); }
    /// A base-128 UTF-8 byte count, then the bytes. A prefix longer than five bytes or a text past the end fails.
    std::string String();
    /// `count` raw bytes.
    std::string_view Bytes(size_t count) { return {reinterpret_cast<const char*>(Take(count)), count}; }

    size_t Position() const { return position_; }
    size_t Remaining() const { return bytes_.size() - position_; }

private:
    template <class Integer>
    Integer Number() {
        const unsigned char* at = Take(sizeof(Integer));
        std::make_unsigned_t<Integer> value = 0;
        for (size_t i = 0; i < sizeof(Integer); ++i) value |= static_cast<decltype(value)>(at[i]) << (8 * i);
        return static_cast<Integer>(value);
    }
    const unsigned char* Take(size_t count);

    std::string_view bytes_;
    size_t position_ = 0;
};

/// Writes the same primitives into a growing buffer.
class BinaryWriter {
public:
    void U8(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    void Bool(bool value) { U8(value ? 1 : 0); }
    void U16(uint16_t value) { Number(value); }
    void I32(int32_t value) { Number(static_cast<uint32_t>(value)); }
    void U32(uint32_t value) { Number(value); }
    void F32(float value) { Number(std::bit_cast<uint32_t>(value)); }
    void String(std::string_view text);
    void Bytes(std::string_view raw) { bytes_.append(raw); }

    const std::string& bytes() const { return bytes_; }
    std::string Take() { return std::move(bytes_); }

private:
    template <class Unsigned>
    void Number(Unsigned value) {
        for (size_t i = 0; i < sizeof(Unsigned); ++i) bytes_.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
    }

    std::string bytes_;
};

}  // namespace Tarvex::Database
