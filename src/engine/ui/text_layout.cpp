/*
 * Breaks styled text into lines, stacks them and places their glyphs in a box whose y axis points
 * up. LayoutText settles the font size first, then Measure runs Break and Stack, which leave line
 * tops counting down from 0. Truncation works on those relative positions; only afterwards does
 * vertical alignment shift the lines and horizontal alignment set the pens. Auto size calls the
 * same Measure for each size it tries, so a trial and the final layout follow the same breaking
 * rules.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

namespace Tarvex::Engine {
namespace {

/// Forgives the rounding of summed advances when a line is exactly as wide as its box.
constexpr float kFitTolerance = 1e-3f;
/// Auto size tries sizes in steps of 1 / kAutoSizeSteps.
constexpr float kAutoSizeSteps = 2;

bool IsBlank(char32_t code) { return code == U' ' || code == U'\t'; }

/// Ends a line cut at the box's width.
constexpr char32_t kEllipsis = U'\u2026';

/// Breaks the characters into lines and measures them; placement comes after.
class LineBreaker {
public:
    LineBreaker(const StyledText& text, const GlyphSource& font, float fontSize)
        : text_(text), font_(font), fontSize_(fontSize) {}

    float Size(size_t i) const { return fontSize_ * text_.styles[i].sizeScale; }

    /// The advance of character `i` behind `previous` (0 at a line's start).
    float Advance(size_t i, char32_t previous) const {
        const char32_t code = text_.chars[i];
        // The pair's kerning is scaled by the size of its later character, which matters where
        // markup changes the size between the two.
        const float kerning = previous ? font_.Kerning(previous, code) : 0.f;
        return (font_.Advance(code) + kerning) * Size(i);
    }

    // Trailing blanks are dropped before summing, so "ab" followed by two spaces is as wide as
    // "ab" and is centred or right-aligned by its visible part.
    float Width(size_t first, size_t end) const {
        while (end > first && IsBlank(text_.chars[end - 1])) --end;
        float width = 0;
        char32_t previous = 0;
        for (size_t i = first; i < end; ++i) {
            width += Advance(i, previous);
            previous = text_.chars[i];
        }
        return width;
    }

    /// Whether the last Break had to cut a word.
    bool CutWord() const { return cutWord_; }

    // Fills each line greedily and goes back to the last blank when a character no longer fits.
    // With "ab cd", advances of 10 and a width of 35, the c would reach 40, so the first line is
    // characters 0 to 3 with width 20, and the next begins at c.
    std::vector<TextLine> Break(bool wrap, float maxWidth) const {
        cutWord_ = false;
        std::vector<TextLine> lines;
        const size_t count = text_.size();
        size_t start = 0;
        while (start < count) {
            float width = 0;
            char32_t previous = 0;
            size_t afterBlank = 0;  // where a line may begin after blanks; 0: none yet on this line
            size_t i = start;
            size_t next = count;
            for (; i < count; ++i) {
                const char32_t code = text_.chars[i];
                if (code == U'\n') {
                    next = i + 1;
                    break;
                }
                const float advance = Advance(i, previous);
                // Blanks never cause a break, so they may hang past the edge. Requiring i > start
                // gives each line at least one character; without it, a box narrower than a glyph
                // would keep the loop at the same start forever.
                if (wrap && !IsBlank(code) && i > start && width + advance > maxWidth + kFitTolerance) {
                    if (afterBlank > start) {
                        i = afterBlank;
                    } else {
                        cutWord_ = true;
                    }
                    next = i;
                    break;
                }
                width += advance;
                previous = code;
                if (IsBlank(code)) afterBlank = i + 1;
            }
            lines.push_back({.first = start, .end = i, .width = Width(start, i)});
            start = next;
            // For "ab" and a closing line break, the lines are 0 to 2 and 3 to 3.
            if (next == count && i < count && text_.chars[i] == U'\n') {
                lines.push_back({.first = count, .end = count});  // a closing line break opens an empty line
            }
        }
        return lines;
    }

    /// The largest size on the line: of its characters, or of the line break that ends an empty one.
    float LineSize(const TextLine& line) const {
        float size = 0;
        for (size_t i = line.first; i < line.end; ++i) size = std::max(size, Size(i));
        // The empty line after a closing break has no break of its own, so it takes the size of
        // the character just before it.
        if (size == 0)
            size = line.end < text_.size() ? Size(line.end) : line.first > 0 ? Size(line.first - 1) : fontSize_;
        return size;
    }

    /// Gives every line its band, top down from 0; returns the total height.
    float Stack(std::vector<TextLine>& lines, float lineSpacing) const {
        float top = 0;
        for (TextLine& line : lines) {
            const float size = LineSize(line);
            const float natural = font_.LineHeight() * size;
            line.height = natural * lineSpacing;
            line.top = -top;
            // Extra line spacing is split evenly above and below the text: a natural height of 20
            // with lineSpacing 1.5 gives a band of 30 and a baseline 5 lower.
            line.baseline = -top - font_.Ascender() * size - (line.height - natural) / 2;
            top += line.height;
        }
        return top;
    }

private:
    // Text and font are held by reference, so both must outlive the breaker.
    const StyledText& text_;
    const GlyphSource& font_;
    float fontSize_;
    // Mutable because Break is const; each Break resets it.
    mutable bool cutWord_ = false;
};

struct Measured {
    std::vector<TextLine> lines;
    float height = 0;
    float width = 0;
    bool cutWord = false;
};

Measured Measure(const LineBreaker& breaker, const TextLayoutSettings& settings, float maxWidth) {
    Measured out;
    out.lines = breaker.Break(settings.wrap, maxWidth);
    // Has to be read after Break, which sets the flag as it goes.
    out.cutWord = breaker.CutWord();
    out.height = breaker.Stack(out.lines, settings.lineSpacing);
    for (const TextLine& line : out.lines) out.width = std::max(out.width, line.width);
    return out;
}

/// Auto size counts a size that cuts a word as too large.
bool Fits(const Measured& measured, Vec2 box) {
    // Line widths leave out trailing blanks, so blanks hanging past the edge do not make a size
    // too large.
    return !measured.cutWord && measured.width <= box.x + kFitTolerance && measured.height <= box.y + kFitTolerance;
}

// Searches by halves over whole steps, on the premise that sizes below a fitting one fit too.
// Limits of 10 and 72 become steps 20 and 144. The minimum is rounded up and the maximum down,
// which keeps the result between them; limits of 10.1 and 10.3 hold no step, so the minimum itself
// is returned.
float ChooseAutoSize(const StyledText& text, const GlyphSource& font, const TextLayoutSettings& settings, Vec2 box) {
    int low = static_cast<int>(std::ceil(std::max(settings.minSize, 0.f) * kAutoSizeSteps));
    int high = static_cast<int>(std::floor(std::max(settings.maxSize, settings.minSize) * kAutoSizeSteps));
    if (high < low) return settings.minSize;
    const auto fitsAt = [&](int step) {
        return Fits(Measure(LineBreaker(text, font, step / kAutoSizeSteps), settings, box.x), box);
    };
    // Nothing smaller may be tried, so the lowest step is returned although it does not fit;
    // LayoutText then reports the text as truncated.
    if (!fitsAt(low)) return low / kAutoSizeSteps;
    while (low < high) {
        // From here on, low is a step known to fit. The middle is rounded up so that the range
        // shrinks each time: with 20 and 21 it is 21, whereas rounding down would give 20 again
        // and never end.
        const int middle = low + (high - low + 1) / 2;
        if (fitsAt(middle)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low / kAutoSizeSteps;
}

float AlignX(HorizontalAlignment alignment, float boxWidth, float lineWidth) {
    switch (alignment) {
        case HorizontalAlignment::Left: return 0;
        // A line wider than the box gives a negative offset: 140 in a box of 100 starts at -20 and
        // sticks out equally on both sides.
        case HorizontalAlignment::Center: return (boxWidth - lineWidth) / 2;
        case HorizontalAlignment::Right: return boxWidth - lineWidth;
    }
    return 0;
}

/// The top of the block of lines, in box coordinates.
float AlignTop(VerticalAlignment alignment, float boxHeight, float blockHeight) {
    switch (alignment) {
        case VerticalAlignment::Top: return boxHeight;
        // A block of 40 in a box of 100 has its top at 70, which leaves 30 above and 30 below.
        case VerticalAlignment::Middle: return (boxHeight + blockHeight) / 2;
        case VerticalAlignment::Bottom: return blockHeight;
    }
    return boxHeight;
}

/// Ends `line` at the last character after which an ellipsis still fits `maxWidth`; the width counts the ellipsis.
void CutToWidth(const LineBreaker& breaker, const StyledText& text, const GlyphSource& font, TextLine& line,
                float maxWidth) {
    // A closing empty line starts at text.size(), so the index is held to the last character.
    const size_t styled = std::min(line.first, text.size() - 1);
    const float ellipsis = font.Advance(kEllipsis) * breaker.Size(styled);
    float width = 0;
    char32_t previous = 0;
    size_t end = line.first;
    for (; end < line.end; ++end) {
        const float advance = breaker.Advance(end, previous);
        // Room for the ellipsis is reserved at each character. With advances of 10, an ellipsis of
        // 8 and a width of 35, two characters stay (28), as a third would need 38. If not even one
        // fits, the line is left with the ellipsis alone.
        if (width + advance + ellipsis > maxWidth + kFitTolerance) break;
        width += advance;
        previous = text.chars[end];
    }
    line.end = end;
    line.width = breaker.Width(line.first, end) + ellipsis;
}

}  // namespace

TextLayout LayoutText(const StyledText& text, const GlyphSource& font, const TextLayoutSettings& settings, Vec2 box) {
    TextLayout out;
    out.fontSize = settings.autoSize ? ChooseAutoSize(text, font, settings, box) : settings.fontSize;
    const LineBreaker breaker(text, font, out.fontSize);
    Measured measured = Measure(breaker, settings, box.x);
    out.truncated = settings.autoSize && !Fits(measured, box);
    std::vector<size_t> ellipsised;  // lines cut at the box's width

    if (settings.overflow == TextOverflow::Truncate) {
        // Despite its name, this points to the first line to drop. Tops still count down from 0,
        // so -top + height is a line's lower edge: in a box 50 high with lines of 20, the third
        // reaches 60 and goes, along with those after it.
        const auto kept = std::ranges::find_if(
            measured.lines, [&](const TextLine& line) { return -line.top + line.height > box.y + kFitTolerance; });
        if (kept != measured.lines.end()) {
            measured.lines.erase(kept, measured.lines.end());
            out.truncated = true;
        }
        // Height and width are taken again from the lines that remain, so that alignment and
        // extent ignore what was cut.
        measured.height = measured.lines.empty() ? 0 : -measured.lines.back().top + measured.lines.back().height;
        measured.width = 0;
        for (TextLine& line : measured.lines) {
            if (line.width > box.x + kFitTolerance) {
                CutToWidth(breaker, text, font, line, box.x);
                // The index comes from the line's place in the vector and stays valid because no
                // line is added or removed after this.
                ellipsised.push_back(static_cast<size_t>(&line - measured.lines.data()));
                out.truncated = true;
            }
            measured.width = std::max(measured.width, line.width);
        }
    }

    const float top = AlignTop(settings.vertical, box.y, measured.height);
    for (size_t n = 0; n < measured.lines.size(); ++n) {
        TextLine& line = measured.lines[n];
        // Moves the line from positions relative to the block's top into box coordinates.
        line.top += top;
        line.baseline += top;
        float x = AlignX(settings.horizontal, box.x, line.width);
        char32_t previous = 0;
        for (size_t i = line.first; i < line.end; ++i) {
            const char32_t code = text.chars[i];
            const float kerning = previous ? font.Kerning(previous, code) * breaker.Size(i) : 0.f;
            // Kerning moves the pen before the glyph is placed and is not part of the stored
            // advance; together they add up to what the breaker measured.
            x += kerning;
            const float advance = font.Advance(code) * breaker.Size(i);
            out.glyphs.push_back({.code = code,
                                  .index = i,
                                  .pen = {x, line.baseline},
                                  .size = breaker.Size(i),
                                  .advance = advance,
                                  .line = static_cast<int>(n)});
            x += advance;
            previous = code;
        }
        if (std::ranges::find(ellipsised, n) != ellipsised.end() && !text.chars.empty()) {
            // The ellipsis wears the style of the last character kept.
            const size_t styled = std::min(line.end > line.first ? line.end - 1 : line.first, text.size() - 1);
            const float size = breaker.Size(styled);
            out.glyphs.push_back({.code = kEllipsis,
                                  .index = styled,
                                  .pen = {x, line.baseline},
                                  .size = size,
                                  .advance = font.Advance(kEllipsis) * size,
                                  .line = static_cast<int>(n)});
        }
    }
    // The lines are moved out only now, since the loop above still reads them.
    out.lines = std::move(measured.lines);
    out.extent = {measured.width, measured.height};
    return out;
}

Vec2 PreferredTextSize(const StyledText& text, const GlyphSource& font, float fontSize, float lineSpacing) {
    const LineBreaker breaker(text, font, fontSize);
    // Without wrapping, only line breaks in the text end a line and the maximum width is never
    // read, so 0 will do.
    const Measured measured = Measure(breaker, {.wrap = false, .lineSpacing = lineSpacing}, 0);
    return {measured.width, measured.height};
}

}  // namespace Tarvex::Engine
