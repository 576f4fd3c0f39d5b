#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/namespace.h"

namespace Tarvex::Engine {

/// The horizontal pair kerning of an OpenType glyph-positioning table ("GPOS"): the lookups of its "kern"
/// features, pair adjustments in both forms (glyph pairs and class pairs), also behind extension lookups.
/// Adjustments of several lookups add up; within a lookup the first subtable that covers the left glyph
/// decides, as the format prescribes. Everything else in the table is ignored.
class KerningTable {
public:
    /// Throws std::runtime_error when the table is cut short or an offset points outside it.
    static KerningTable Read(std::span<const uint8_t> table);

    /// In font units.
    int Adjustment(uint16_t left, uint16_t right) const;
    bool IsEmpty() const { return lookups_.empty(); }

private:
    struct Subtable {
        std::unordered_map<uint16_t, uint16_t> coverage;  // glyph -> coverage index
        // Glyph pairs: per coverage index, right glyph -> adjustment.
        std::vector<std::unordered_map<uint16_t, int16_t>> pairs;
        // Class pairs.
        std::unordered_map<uint16_t, uint16_t> leftClasses, rightClasses;
        uint16_t rightClassCount = 0;
        std::vector<int16_t> classMatrix;
        bool byClass = false;
    };
    using Lookup = std::vector<Subtable>;

    class Reader;
    static void ReadLookup(const Reader& table, size_t offset, Lookup& lookup);
    static void ReadPairSubtable(const Reader& table, size_t offset, Lookup& lookup);

    std::vector<Lookup> lookups_;
};

}  // namespace Tarvex::Engine
