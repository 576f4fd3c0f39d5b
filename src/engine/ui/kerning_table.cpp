/*
 * Turns the kerning part of a font's positioning table into hash maps once, so that a pair can
 * then be looked up without touching the bytes again. Read collects the lookups that the kerning
 * features name, ReadLookup walks the subtables of each and unwraps extensions, and
 * ReadPairSubtable stores one subtable as glyph pairs or as a class matrix. Offsets in the table
 * count from the start of the structure that holds them, so each step adds its own base. Reads are
 * bounds-checked through Reader, and a bad offset ends Read with an exception instead of a partial
 * table.
 */
#include "engine/ui/kerning_table.h"

#include <algorithm>
#include <bit>
#include <set>
#include <stdexcept>

namespace Tarvex::Engine {
namespace {

// Lookup types 2 and 9, and the value format bit that says a horizontal advance is stored.
constexpr uint16_t kPairAdjustment = 2;
constexpr uint16_t kExtension = 9;
constexpr uint16_t kXAdvance = 0x4;

/// The bytes of one value record of `format`, and where its horizontal advance sits in it.
size_t ValueSize(uint16_t format) { return 2 * std::popcount(static_cast<unsigned>(format & 0xFF)); }
// Fields stand in the order of their format bits, two bytes each, so the two placement bits below
// the advance decide its offset. Format 0x5 has one placement field first: the record is 4 bytes
// long and the advance sits at 2.
size_t XAdvanceOffset(uint16_t format) { return 2 * std::popcount(static_cast<unsigned>(format & 0x3)); }

}  // namespace

/// Big-endian reads that fail instead of leaving the table.
class KerningTable::Reader {
public:
    // Holds a view, not a copy: the bytes must outlive the reader.
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    uint16_t U16(size_t at) const {
        Need(at, 2);
        return static_cast<uint16_t>(bytes_[at] << 8 | bytes_[at + 1]);
    }
    // The bytes FF CE read as 65486 and become -50, an adjustment that moves the glyphs closer.
    int16_t S16(size_t at) const { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(size_t at) const { return uint32_t{U16(at)} << 16 | U16(at + 2); }

    void Need(size_t at, size_t count) const {
        // Compares by subtraction, since at + count could wrap around for a huge offset. With 10
        // bytes, reading 2 at 9 fails because only 1 is left.
        if (at > bytes_.size() || count > bytes_.size() - at)
            throw std::runtime_error("glyph positioning table is cut short");
    }

    // Maps each covered glyph to its coverage index, which selects the pair set in a glyph pair
    // subtable. Format 1 lists glyphs and the position is the index; format 2 lists ranges. A
    // glyph listed twice keeps its first index, and an unknown format covers nothing.
    std::unordered_map<uint16_t, uint16_t> Coverage(size_t at) const {
        std::unordered_map<uint16_t, uint16_t> out;
        const uint16_t format = U16(at);
        const uint16_t count = U16(at + 2);
        if (format == 1) {
            for (uint16_t i = 0; i < count; ++i) out.emplace(U16(at + 4 + 2 * i), i);
        } else if (format == 2) {
            for (uint16_t i = 0; i < count; ++i) {
                const size_t range = at + 4 + 6 * size_t{i};
                const uint16_t first = U16(range), last = U16(range + 2), index = U16(range + 4);
                // The counter is 32 bits wide because a 16-bit one would wrap at 65535 and never
                // pass a `last` of that value. A range 10 to 12 with index 5 gives 5, 6 and 7.
                for (uint32_t glyph = first; glyph <= last; ++glyph) {
                    out.emplace(static_cast<uint16_t>(glyph), static_cast<uint16_t>(index + glyph - first));
                }
            }
        }
        return out;
    }

    /// Glyphs that a class definition does not list are in class 0.
    std::unordered_map<uint16_t, uint16_t> Classes(size_t at) const {
        std::unordered_map<uint16_t, uint16_t> out;
        const uint16_t format = U16(at);
        if (format == 1) {
            // Format 1 gives one class per glyph in sequence: first 40 and count 3 describe glyphs
            // 40, 41 and 42.
            const uint16_t first = U16(at + 2), count = U16(at + 4);
            for (uint16_t i = 0; i < count; ++i) out.emplace(static_cast<uint16_t>(first + i), U16(at + 6 + 2 * i));
        } else if (format == 2) {
            const uint16_t count = U16(at + 2);
            for (uint16_t i = 0; i < count; ++i) {
                const size_t range = at + 4 + 6 * size_t{i};
                const uint16_t first = U16(range), last = U16(range + 2), value = U16(range + 4);
                for (uint32_t glyph = first; glyph <= last; ++glyph) out.emplace(static_cast<uint16_t>(glyph), value);
            }
        }
        return out;
    }

private:
    std::span<const uint8_t> bytes_;
};

KerningTable KerningTable::Read(std::span<const uint8_t> bytes) {
    const Reader table(bytes);
    const size_t featureList = table.U16(6);
    const size_t lookupList = table.U16(8);

    // Several features, for different scripts say, may name the same lookup. The set keeps it
    // once, or its adjustment would be added repeatedly, and yields the lookups in ascending
    // order.
    std::set<uint16_t> kernLookups;
    const uint16_t featureCount = table.U16(featureList);
    for (uint16_t i = 0; i < featureCount; ++i) {
        const size_t record = featureList + 2 + 6 * size_t{i};
        // The tag is read from `bytes` directly, without the reader's check, so its four bytes are
        // checked here.
        table.Need(record, 4);
        if (bytes[record] != 'k' || bytes[record + 1] != 'e' || bytes[record + 2] != 'r' || bytes[record + 3] != 'n') {
            continue;
        }
        const size_t feature = featureList + table.U16(record + 4);
        const uint16_t indexCount = table.U16(feature + 2);
        for (uint16_t k = 0; k < indexCount; ++k) kernLookups.insert(table.U16(feature + 4 + 2 * k));
    }

    KerningTable out;
    const uint16_t lookupCount = table.U16(lookupList);
    for (const uint16_t index : kernLookups) {
        if (index >= lookupCount) throw std::runtime_error("glyph positioning table names a missing lookup");
        Lookup lookup;
        ReadLookup(table, lookupList + table.U16(lookupList + 2 + 2 * size_t{index}), lookup);
        // Lookups without pair subtables are dropped, so that IsEmpty tells whether there is
        // kerning to apply.
        if (!lookup.empty()) out.lookups_.push_back(std::move(lookup));
    }
    return out;
}

void KerningTable::ReadLookup(const Reader& table, size_t offset, Lookup& lookup) {
    const uint16_t type = table.U16(offset);
    const uint16_t count = table.U16(offset + 4);
    for (uint16_t i = 0; i < count; ++i) {
        size_t subtable = offset + table.U16(offset + 6 + 2 * size_t{i});
        uint16_t subtableType = type;
        if (type == kExtension) {
            subtableType = table.U16(subtable + 2);
            // The 32-bit offset counts from the extension subtable itself: one at 100 with offset
            // 5000 leads to 5100.
            subtable += table.U32(subtable + 4);
        }
        if (subtableType == kPairAdjustment) ReadPairSubtable(table, subtable, lookup);
    }
}

void KerningTable::ReadPairSubtable(const Reader& table, size_t at, Lookup& lookup) {
    const uint16_t format = table.U16(at);
    const uint16_t leftFormat = table.U16(at + 4);
    const uint16_t rightFormat = table.U16(at + 6);
    const size_t leftSize = ValueSize(leftFormat);
    const size_t rightSize = ValueSize(rightFormat);
    // Without an advance the value loops below are skipped, yet the subtable is still stored: a
    // class matrix of zeros still ends the search in Adjustment.
    const bool hasAdvance = leftFormat & kXAdvance;
    const size_t advanceAt = XAdvanceOffset(leftFormat);

    Subtable subtable;
    subtable.coverage = table.Coverage(at + table.U16(at + 2));
    if (format == 1) {
        const uint16_t setCount = table.U16(at + 8);
        subtable.pairs.resize(setCount);
        for (uint16_t s = 0; s < setCount; ++s) {
            const size_t set = at + table.U16(at + 10 + 2 * size_t{s});
            const uint16_t pairCount = table.U16(set);
            // A record is the right glyph's id followed by both value records. The right one is
            // skipped over, as only the left glyph's advance is used.
            const size_t recordSize = 2 + leftSize + rightSize;
            for (uint16_t p = 0; p < pairCount && hasAdvance; ++p) {
                const size_t record = set + 2 + recordSize * p;
                subtable.pairs[s].emplace(table.U16(record), table.S16(record + 2 + advanceAt));
            }
        }
    } else if (format == 2) {
        subtable.byClass = true;
        subtable.leftClasses = table.Classes(at + table.U16(at + 8));
        subtable.rightClasses = table.Classes(at + table.U16(at + 10));
        const uint16_t leftCount = table.U16(at + 12);
        subtable.rightClassCount = table.U16(at + 14);
        // One row per left class, one column per right class, in the order the table stores them.
        subtable.classMatrix.resize(size_t{leftCount} * subtable.rightClassCount);
        const size_t recordSize = leftSize + rightSize;
        for (size_t i = 0; i < subtable.classMatrix.size() && hasAdvance; ++i) {
            subtable.classMatrix[i] = table.S16(at + 16 + recordSize * i + advanceAt);
        }
    } else {
        return;
    }
    lookup.push_back(std::move(subtable));
}

int KerningTable::Adjustment(uint16_t left, uint16_t right) const {
    int total = 0;
    for (const Lookup& lookup : lookups_) {
        for (const Subtable& subtable : lookup) {
            const auto covered = subtable.coverage.find(left);
            if (covered == subtable.coverage.end()) continue;
            if (subtable.byClass) {
                const auto find = [](const auto& classes, uint16_t glyph) {
                    const auto it = classes.find(glyph);
                    return it == classes.end() ? uint16_t{0} : it->second;
                };
                // With 3 right classes, left class 2 and right class 1 meet in cell 2 * 3 + 1 = 7.
                const size_t cell = size_t{find(subtable.leftClasses, left)} * subtable.rightClassCount +
                                    find(subtable.rightClasses, right);
                if (cell < subtable.classMatrix.size()) total += subtable.classMatrix[cell];
                // A class subtable that covers the left glyph decides even when its value is 0.
                break;
            }
            if (covered->second < subtable.pairs.size()) {
                const auto& set = subtable.pairs[covered->second];
                const auto pair = set.find(right);
                // A glyph pair subtable that lacks this pair lets the search go on, so a later
                // class subtable can still supply a value.
                if (pair != set.end()) {
                    total += pair->second;
                    break;
                }
            }
        }
    }
    return total;
}

}  // namespace Tarvex::Engine
