/*
 * Reads and writes the primitives of the design files. The reader's calls all go through Take,
 * which alone advances the position, and the two String methods mirror each other.
 */
#include "data/database/binary_stream.h"

#include <fmt/format.h>

namespace Tarvex::Database {

const unsigned char* BinaryReader::Take(size_t count) {
    // Comparing with what remains, rather than adding count to the position, cannot overflow; a
    // failed read leaves the position where it was.
    if (count > Remaining()) {
        throw DatabaseError(
            fmt::format("the file ends at byte {} where {} more bytes were expected", bytes_.size(), count));
    }
    const auto* at = reinterpret_cast<const unsigned char*>(bytes_.data()) + position_;
    position_ += count;
    return at;
}

std::string BinaryReader::String() {
    const size_t start = position_;
    uint64_t length = 0;
    for (size_t group = 0;; ++group) {
        if (group == kMaxLengthPrefix)
            throw DatabaseError(fmt::format("the text at byte {} has a broken length", start));
        const uint8_t byte = U8();
        // Groups come lowest first: the bytes 0xAC 0x02 give 44 + 2 × 128 = 300.
        length |= static_cast<uint64_t>(byte & 0x7F) << (7 * group);
        if ((byte & 0x80) == 0) break;
    }
    if (length > Remaining()) {
        throw DatabaseError(
            fmt::format("the text at byte {} claims {} bytes, past the end of the file", start, length));
    }
    return std::string(Bytes(static_cast<size_t>(length)));
}

void BinaryWriter::String(std::string_view text) {
    uint64_t length = text.size();
    // The body runs at least once, so an empty text still gets its one length byte, 0.
    do {
        const auto group = static_cast<uint8_t>(length & 0x7F);
        length >>= 7;
        U8(length != 0 ? group | 0x80 : group);
    } while (length != 0);
    Bytes(text);
}

}  // namespace Tarvex::Database
