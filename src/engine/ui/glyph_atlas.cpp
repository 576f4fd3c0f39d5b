/*
 * Packs glyph fields into one image that grows downwards, and remembers where each went. Glyph
 * answers from its map or has the font render the field, asks Place for a spot, copies the pixels
 * in and updates the version and the written rows that a texture goes by. Growth leaves pixel
 * positions alone but changes what Uv returns, so coordinates must be taken again after the height
 * changes.
 */
#include "engine/ui/glyph_atlas.h"

#include <cstring>

#include "engine/core/fault.h"

namespace Tarvex::Engine {
namespace {

// Empty pixels between neighbours, so that smooth sampling at a glyph's rim does not pick up the
// next one.
constexpr int kPadding = 1;

}  // namespace

GlyphAtlas::GlyphAtlas(const Font& font) : font_(font), pixels_(static_cast<size_t>(kWidth) * height_, 0) {}

float GlyphAtlas::EdgeValue(float distance) {
    // The rasteriser stores 128 at the edge and 128 / kSpread more for every pixel inwards.
    return std::clamp((128.f - distance * kPixelsPerEm * 128.f / kSpread) / 255.f, 0.f, 1.f);
}

// Rows count downwards and v upwards, hence the swap: in an atlas 256 high, rows 1 to 49 give v
// from about 0.809 to 0.996.
Rect GlyphAtlas::Uv(const AtlasGlyph& glyph) const {
    const Vec2 size{kWidth, height_};
    return {{glyph.pixels.min.x / size.x, 1 - glyph.pixels.max.y / size.y},
            {glyph.pixels.max.x / size.x, 1 - glyph.pixels.min.y / size.y}};
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    if (width + kPadding > kWidth) return false;
    // At cursor 1000 a glyph 30 wide would end at 1031, past 1024, so a new shelf starts below the
    // tallest glyph of this one.
    if (cursorX_ + width + kPadding > kWidth) {
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
        cursorX_ = 0;
    }
    while (shelfY_ + height + kPadding > height_) {
        if (height_ * 2 > kMaxHeight) return false;
        height_ *= 2;
        // The width is fixed, so new rows are added at the end and existing pixels keep their
        // offsets.
        pixels_.resize(static_cast<size_t>(kWidth) * height_, 0);
    }
    x = cursorX_ + kPadding;
    y = shelfY_ + kPadding;
    cursorX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height + kPadding);
    return true;
}

const AtlasGlyph& GlyphAtlas::Glyph(char32_t code) {
    if (const auto found = glyphs_.find(code); found != glyphs_.end()) return found->second;
    // Entered before rendering, so a blank or a glyph that did not fit stays known as invisible
    // and is not tried again.
    AtlasGlyph& glyph = glyphs_[code];
    const SdfGlyph field = font_.RenderSdf(code, kPixelsPerEm, kSpread);
    if (field.width == 0 || field.height == 0) return glyph;

    int x = 0, y = 0;
    if (!Place(field.width, field.height, x, y)) {
        if (!std::exchange(reportedFull_, true)) ReportFault("glyph atlas", "full: further glyphs are not drawn");
        return glyph;
    }
    for (int row = 0; row < field.height; ++row) {
        std::memcpy(&pixels_[static_cast<size_t>(y + row) * kWidth + x],
                    &field.pixels[static_cast<size_t>(row) * field.width], static_cast<size_t>(field.width));
    }
    ++version_;
    // One span covers all writes: rows 1 to 40 and 60 to 90 become 1 to 90.
    written_ = written_.empty() ? Rows{y, y + field.height}
                                : Rows{std::min(written_.top, y), std::max(written_.bottom, y + field.height)};
    const float em = kPixelsPerEm;
    glyph.visible = true;
    // A field 40 high with its top at 36 spans -4 to 36 pixels, or about -0.083 to 0.75 em.
    glyph.plane = {{field.left / em, (field.top - field.height) / em},
                   {(field.left + field.width) / em, field.top / em}};
    glyph.pixels = {{static_cast<float>(x), static_cast<float>(y)},
                    {static_cast<float>(x + field.width), static_cast<float>(y + field.height)}};
    return glyph;
}

}  // namespace Tarvex::Engine
