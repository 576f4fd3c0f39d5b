#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/font.h"

namespace Tarvex::Engine {

/// Where a glyph sits in the atlas and where it is drawn.
struct AtlasGlyph {
    /// The glyph's pixels in the atlas, rows counted from the top. `GlyphAtlas::Uv` turns them into
    /// texture coordinates; the atlas grows downwards, so those change and these do not.
    Rect pixels;
    /// The quad to draw, in ems from the pen position on the baseline, y up.
    Rect plane;
    /// False for blanks and for glyphs that no longer fitted: nothing to draw.
    bool visible = false;
};

/// Signed distance fields of one font's glyphs, packed into one single-channel image on the CPU.
/// Glyphs are rasterised the first time they are asked for. Because a field stores distances, one atlas
/// draws a glyph crisp at any size and also gives its outline and shadow: a shader compares the sampled
/// value with `EdgeValue` of the distance it wants.
class GlyphAtlas {
public:
    static constexpr int kPixelsPerEm = 48;
    /// Distance stored on either side of an edge, in atlas pixels: a sixth of an em, enough for the
    /// outline (a tenth of the size) with room for smoothing.
    static constexpr int kSpread = 8;
    static constexpr int kWidth = 1024;
    static constexpr int kMaxHeight = 4096;

    /// `font` must outlive the atlas.
    explicit GlyphAtlas(const Font& font);

    const Font& font() const { return font_; }
    /// Stays valid while the atlas lives.
    const AtlasGlyph& Glyph(char32_t code);
    /// Texture coordinates, 0 to 1, from the lower left of the atlas uploaded top row first, for its present size.
    Rect Uv(const AtlasGlyph& glyph) const;

    int Width() const { return kWidth; }
    int Height() const { return height_; }
    /// One byte a pixel, rows from the top.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    /// Changes whenever pixels are added, so a texture knows when to upload again.
    uint64_t Version() const { return version_; }
    /// Rows of pixels, from the top, `top` included and `bottom` not.
    struct Rows {
        int top = 0;
        int bottom = 0;
        bool empty() const { return bottom <= top; }
    };
    /// The rows that glyphs were written into since the last call, so that a texture uploads only those; empty
    /// when none were.
    Rows TakeWrittenRows() { return std::exchange(written_, Rows{}); }

    /// The sampled value, 0 to 1, at `distance` ems outside the glyph's edge (negative: inside).
    static float EdgeValue(float distance);
    /// How far from the edge the field reaches, in ems.
    static constexpr float SpreadEms() { return static_cast<float>(kSpread) / kPixelsPerEm; }

private:
    bool Place(int width, int height, int& x, int& y);

    const Font& font_;
    std::unordered_map<char32_t, AtlasGlyph> glyphs_;
    int height_ = 256;
    std::vector<uint8_t> pixels_;
    // Shelf packing: rows of glyphs, filled left to right.
    int shelfY_ = 0, shelfHeight_ = 0, cursorX_ = 0;
    uint64_t version_ = 0;
    Rows written_;
    bool reportedFull_ = false;
};

}  // namespace Tarvex::Engine
