#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/font.h"
#include "engine/ui/rich_text.h"

namespace Tarvex::Engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

/// What happens to text that does not fit the box: it is drawn anyway, or left out: lines below the box's height,
/// and the characters of a line past its width, whose last kept character is then followed by an ellipsis.
enum class TextOverflow { Overflow, Truncate };

struct TextLayoutSettings {
    float fontSize = 24;
    /// Chooses the largest size between `minSize` and `maxSize`, in steps of half a unit, at which
    /// the text fits the box without cutting a word; `fontSize` is then unused.
    bool autoSize = false;
    float minSize = 10;
    float maxSize = 72;
    /// Breaks lines at blanks, and inside a word that is wider than the box on its own.
    bool wrap = true;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    /// A factor on the font's distance between baselines.
    float lineSpacing = 1;
    TextOverflow overflow = TextOverflow::Overflow;

    bool operator==(const TextLayoutSettings&) const = default;
};

/// One character on its line. Line breaks get none; blanks do, so that a caret can stand behind them.
struct PlacedGlyph {
    char32_t code = 0;
    /// The character's index in the styled text.
    size_t index = 0;
    /// The pen position on the baseline, from the box's lower-left corner, y up.
    Vec2 pen{0};
    float size = 0;
    float advance = 0;
    int line = 0;
};

struct TextLine {
    /// The characters' range in the styled text, line break excluded.
    size_t first = 0;
    size_t end = 0;
    /// Without trailing blanks.
    float width = 0;
    /// The line's band: its top edge and height, in box coordinates (y up).
    float top = 0;
    float height = 0;
    float baseline = 0;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    /// The size used: the settings' own, or the one that auto size chose.
    float fontSize = 0;
    /// The widest line and the height of all lines.
    Vec2 extent{0};
    /// Lines were left out, or the text does not fit at the smallest size.
    bool truncated = false;
};

/// Lays `text` out in a box of `box` units (lower-left corner at the origin).
TextLayout LayoutText(const StyledText& text, const GlyphSource& font, const TextLayoutSettings& settings, Vec2 box);

/// The box that the text fills without wrapping: the widest line and the height of all lines.
Vec2 PreferredTextSize(const StyledText& text, const GlyphSource& font, float fontSize, float lineSpacing = 1);

}  // namespace Tarvex::Engine
