/*
 * Follows text from its bytes to the pixels of its glyphs. Markup is parsed into characters with
 * one style each, the layout places those characters in lines by a font's measures, and the atlas
 * turns glyphs into distance fields. The layout tests use a fake font with round numbers, so that
 * positions can be worked out by hand. The font and atlas tests load the real Manrope ExtraBold,
 * which `FindFontFile` must be able to find.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "engine/core/fault.h"
#include "engine/core/utf8.h"
#include "engine/ui/font.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"

namespace Tarvex::Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Gives the characters left after parsing as UTF-8, so that they compare with plain literals.
std::string Visible(const StyledText& text) { return EncodeUtf8(text.chars); }

struct MarkupCase {
    const char* markup;
    const char* visible;
};

TEST(RichText, ShowsWhatIsNoTagOfOursAsWritten) {
    // A blank is allowed before the closing ">" but not after the "<". A size needs its percent
    // sign and may not be negative. An opening tag that is not understood stays as text, while a
    // closing color or size tag vanishes even when nothing is open.
    const MarkupCase cases[] = {
        {"<color=red>a</color>b", "ab"},
        {"<size=120%>5000</size > coins", "5000 coins"},
        {"<b>x</b>", "<b>x</b>"},
        {"<color=nocolour>x</color>", "<color=nocolour>x"},
        {"<size=50>x</size>", "<size=50>x"},
        {"<size=-5%>x", "<size=-5%>x"},
        {"a < b > c", "a < b > c"},
        {"<<color=red>x", "<x"},
        {"</color></size>x", "x"},
        {"<color=red", "<color=red"},
        {"< color=red>x", "< color=red>x"},
        {"<>", "<>"},
    };
    for (const auto& [markup, visible] : cases) {
        EXPECT_EQ(Visible(ParseRichText(markup)), visible) << markup;
    }
}

TEST(RichText, StylesNestAndCloseNewestFirst) {
    // The short form `<#E7CA00>` opens a colour just as `<color=...>` does, and `</color>` closes
    // it. The first `</color>` therefore ends gold and brings red back for "d"; the second ends
    // red, so "e" has the default style.
    const StyledText text = ParseRichText("<color=red>a<#E7CA00><size=140%>b</size>c</color>d</color>e");
    ASSERT_EQ(Visible(text), "abcde");
    const Color red = Color::FromRgb(0xFF0000);
    const Color gold = Color::FromRgb(0xE7CA00);
    EXPECT_EQ(text.styles[0], (CharStyle{red, 1.f}));
    // The inner size tag changes the scale alone: "b" keeps the gold around it and gets 140% as
    // 1.4.
    EXPECT_EQ(text.styles[1], (CharStyle{gold, 1.4f}));
    EXPECT_EQ(text.styles[2], (CharStyle{gold, 1.f}));
    EXPECT_EQ(text.styles[3], (CharStyle{red, 1.f}));
    EXPECT_EQ(text.styles[4], CharStyle{});
}

TEST(RichText, ReadsColourNamesInAnyCaseAndHexInLowerCase) {
    EXPECT_EQ(ParseRichText("<color=ORANGE>x").styles[0].color, Color::FromRgb(0xFFA500));
    EXPECT_EQ(ParseRichText("<color=#f6c01a>x").styles[0].color, Color::FromRgb(0xF6C01A));
    // Eight digits are red, green, blue and alpha, so the last pair, 0x80, is an alpha of 128.
    EXPECT_EQ(ParseRichText("<color=#FF000080>x").styles[0].color, Color::FromBytes(255, 0, 0, 128));
}

TEST(RichText, TagsSwitchedOffShowEverything) {
    // With `false` the tags are ordinary characters, and they too get a default style, so that
    // `styles` still matches `chars` one to one.
    const StyledText text = ParseRichText("<color=red>Привет</color>", false);
    EXPECT_EQ(Visible(text), "<color=red>Привет</color>");
    EXPECT_THAT(text.styles, testing::Each(CharStyle{}));
    EXPECT_EQ(StripRichText("<size=50%>x </size>12 345"), "x 12 345");
}

TEST(Utf8, DecodesCyrillicAndReplacesBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("Жñ"), (std::u32string{0x416, 0xF1}));
    // Broken input costs one U+FFFD per byte: one for FF, two for C0 AF, and two for E2 82, which
    // lacks its third byte. The literal is split after \xFF because a following "b" would be read
    // as another hex digit of the escape.
    EXPECT_EQ(DecodeUtf8("a\xFF"
                         "b\xC0\xAF"
                         "\xE2\x82"),
              (std::u32string{'a', 0xFFFD, 'b', 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}));
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("Olá, ¿qué?")), "Olá, ¿qué?");
}

TEST(Utf8, LettersAndDigitsOfEveryScriptAreTold) {
    for (const char32_t letter : {U'a', U'Z', U'7', U'Ж', U'ñ', U'ç', U'ß', U'٣', U'中'}) {
        EXPECT_TRUE(IsLetterOrDigit(letter)) << static_cast<uint32_t>(letter);
    }
    // The last value lies just past U+10FFFF, the end of Unicode, so the function must also answer
    // for numbers that are no character.
    for (const char32_t other : {U'.', U' ', U'-', U'@', U'_', U'!', U'€', char32_t{0x1F600}, char32_t{0x110000}}) {
        EXPECT_FALSE(IsLetterOrDigit(other)) << static_cast<uint32_t>(other);
    }
}

/// Every character half an em wide, lines one em apart; "AV" kerns by a tenth.
class FakeFont : public GlyphSource {
public:
    float Ascender() const override { return 0.8f; }
    float Descender() const override { return -0.2f; }
    // Ascender and descender add up to exactly one line. At size 10 a line is 10 high, with its
    // baseline 8 below the top and 2 above the bottom.
    float LineHeight() const override { return 1.f; }
    float Advance(char32_t) const override { return 0.5f; }
    // The order of the pair matters: "AV" is drawn together, "VA" is not.
    float Kerning(char32_t left, char32_t right) const override { return left == U'A' && right == U'V' ? -0.1f : 0.f; }
};

// Cuts the text into the strings that the layout's lines cover; `end` is exclusive. Lines hold
// indices into the characters, so `text` must be the one the layout was made from.
std::vector<std::string> Lines(const TextLayout& layout, const StyledText& text) {
    std::vector<std::string> out;
    for (const TextLine& line : layout.lines) {
        out.push_back(EncodeUtf8(std::u32string_view(text.chars).substr(line.first, line.end - line.first)));
    }
    return out;
}

struct WrapCase {
    const char* text;
    float width;
    std::vector<std::string> lines;
};

TEST(TextLayout, BreaksAtBlanksThenInsideLongWords) {
    const FakeFont font;
    // At size 10 a character is 5 wide. With width 30, "aa bb " fills the line and "cc" moves
    // down. With 25 the blank after "bb" hangs over the edge without forcing an earlier break. A
    // box narrower than one character still takes one per line, so that breaking always moves on.
    // A final newline opens an empty line, but empty text has no lines.
    const WrapCase cases[] = {
        {"aa bb cc", 30, {"aa bb ", "cc"}},
        {"aa bb cc", 25, {"aa bb ", "cc"}},
        {"abcdefgh", 20, {"abcd", "efgh"}},
        {"ab abcdefgh", 20, {"ab ", "abcd", "efgh"}},
        {"a\n\nb", 100, {"a", "", "b"}},
        {"a\n", 100, {"a", ""}},
        {"x", 1, {"x"}},
        {"", 100, {}},
    };
    for (const auto& [markup, width, lines] : cases) {
        const StyledText text = ParseRichText(markup);
        const TextLayout layout = LayoutText(text, font, {.fontSize = 10}, {width, 100});
        EXPECT_EQ(Lines(layout, text), lines) << markup << " in " << width;
    }
}

TEST(TextLayout, MeasuresLinesWithoutTrailingBlanksAndAligns) {
    const FakeFont font;
    const StyledText text = ParseRichText("aa bb cc");
    const TextLayout layout = LayoutText(
        text, font, {.fontSize = 10, .horizontal = HorizontalAlignment::Right, .vertical = VerticalAlignment::Bottom},
        {30, 100});
    ASSERT_EQ(layout.lines.size(), 2u);
    // Five characters of 5; the blank at the end belongs to the line but not to its width, or
    // right alignment would leave a gap.
    EXPECT_FLOAT_EQ(layout.lines[0].width, 25);
    EXPECT_FLOAT_EQ(layout.lines[1].width, 10);
    EXPECT_FLOAT_EQ(layout.glyphs.front().pen.x, 5);  // 30 - 25
    EXPECT_FLOAT_EQ(layout.glyphs.back().pen.x, 25);  // the second "c" of a 10-wide line at the right
    EXPECT_FLOAT_EQ(layout.lines[1].top, 10);         // two lines of 10 sitting on the bottom
    // The y axis points up from the bottom of the box: the top at 10 less an ascender of 8.
    EXPECT_FLOAT_EQ(layout.lines[1].baseline, 2);
    // The extent is that of the text, not of the box: the widest line by two lines of 10.
    EXPECT_EQ(layout.extent, Vec2(25, 20));

    const TextLayout centred = LayoutText(
        text, font, {.fontSize = 10, .horizontal = HorizontalAlignment::Center, .vertical = VerticalAlignment::Middle},
        {30, 100});
    // Half of the 5 units left over: (30 - 25) / 2.
    EXPECT_FLOAT_EQ(centred.glyphs.front().pen.x, 2.5f);
    // The block is 20 high in a box of 100, so 40 stay free above it and its top is at 60.
    EXPECT_FLOAT_EQ(centred.lines[0].top, 60);
}

TEST(TextLayout, SpacesLinesAndSizesThemByTheirLargestCharacter) {
    const FakeFont font;
    const StyledText text = ParseRichText("a\n<size=200%>b</size>c\nd");
    // Line heights are 10 x 1.5 = 15 for "a" and 20 x 1.5 = 30 for the line with the doubled "b",
    // so the tops run 100, 85, 55.
    const TextLayout layout = LayoutText(text, font, {.fontSize = 10, .lineSpacing = 1.5f}, {100, 100});
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_FLOAT_EQ(layout.lines[0].top, 100);
    EXPECT_FLOAT_EQ(layout.lines[1].top, 85);
    EXPECT_FLOAT_EQ(layout.lines[1].height, 30);
    EXPECT_FLOAT_EQ(layout.lines[1].baseline, 85 - 16 - 5);  // ascender of a 20 size, half the extra spacing
    EXPECT_FLOAT_EQ(layout.lines[2].top, 55);
    // Index 2 is "c" because a newline gets no glyph: "a" is 0 and "b" is 1.
    EXPECT_FLOAT_EQ(layout.glyphs[2].pen.x, 10);  // "c" behind a "b" of twice the width
}

TEST(TextLayout, AppliesKerningBetweenNeighbours) {
    const FakeFont font;
    const StyledText text = ParseRichText("AVA");
    const TextLayout layout = LayoutText(text, font, {.fontSize = 10, .wrap = false}, {100, 100});
    EXPECT_FLOAT_EQ(layout.glyphs[1].pen.x, 4);
    EXPECT_FLOAT_EQ(layout.glyphs[2].pen.x, 9);
    EXPECT_FLOAT_EQ(layout.lines[0].width, 14);
    EXPECT_EQ(PreferredTextSize(text, font, 10), Vec2(14, 10));
}

TEST(TextLayout, TruncatesLinesBelowTheBox) {
    const FakeFont font;
    const StyledText text = ParseRichText("a\nb\nc");
    // Two lines take 20 of the 25 units; the third would need 30 and is dropped whole, glyphs
    // included.
    const TextLayout cut = LayoutText(text, font, {.fontSize = 10, .overflow = TextOverflow::Truncate}, {100, 25});
    EXPECT_EQ(Lines(cut, text), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(cut.truncated);
    EXPECT_EQ(cut.glyphs.size(), 2u);
    // By default the overflowing line is kept, and `truncated` stays false although the text is
    // taller than the box.
    const TextLayout all = LayoutText(text, font, {.fontSize = 10}, {100, 25});
    EXPECT_EQ(all.lines.size(), 3u);
    EXPECT_FALSE(all.truncated);
}

TEST(TextLayout, TruncatesALineTooWideForTheBoxWithAnEllipsis) {
    const FakeFont font;
    struct Case {
        const char* text;
        float width;
        std::string kept;
        bool ellipsis;
    };
    // Every character and the ellipsis are 5 wide.
    const Case cases[] = {
        {"abcdefgh", 40, "abcdefgh", false},
        {"abcdefghi", 40, "abcdefg", true},
        {"abcdefghi", 12, "a", true},
        {"abc", 6, "", true},
    };
    for (const auto& [markup, width, kept, ellipsis] : cases) {
        const StyledText text = ParseRichText(markup);
        const TextLayout cut = LayoutText(text, font,
                                          {.fontSize = 10,
                                           .wrap = false,
                                           .horizontal = HorizontalAlignment::Right,
                                           .overflow = TextOverflow::Truncate},
                                          {width, 10});
        ASSERT_EQ(cut.lines.size(), 1u) << markup;
        EXPECT_EQ(Lines(cut, text), std::vector<std::string>{kept}) << markup << " in " << width;
        EXPECT_EQ(cut.truncated, ellipsis) << markup;
        // `kept.size()` counts bytes, which equals characters here because the cases are plain
        // ASCII.
        ASSERT_EQ(cut.glyphs.size(), kept.size() + (ellipsis ? 1 : 0)) << markup;
        // `kept.back()` is evaluated just when there is no ellipsis, so the case with an empty
        // `kept` does not reach it.
        EXPECT_EQ(cut.glyphs.back().code, ellipsis ? U'\u2026' : static_cast<char32_t>(kept.back())) << markup;
        EXPECT_LE(cut.extent.x, width) << markup;
        // Right alignment has to count the ellipsis in the line's width, or it would stick out of
        // the box; the small allowance is for rounding.
        EXPECT_LE(cut.glyphs.back().pen.x + cut.glyphs.back().advance, width + 1e-3f) << markup;
    }
    // Without truncation the line runs past the box.
    const StyledText text = ParseRichText("abcdefghi");
    EXPECT_EQ(LayoutText(text, font, {.fontSize = 10, .wrap = false}, {40, 10}).glyphs.size(), 9u);
}

TEST(TextLayout, AutoSizeFindsTheLargestSizeThatFits) {
    const FakeFont font;
    struct Case {
        const char* text;
        bool wrap;
        Vec2 box;
        float size;
        bool truncated;
    };
    // The size is held between 4 and 72. Eight characters at 4 are 16 wide in a box of 10, so the
    // smallest size is used and `truncated` reports the misfit, even though the overflow mode was
    // not set. The lone "x" would fit at a far larger size and stops at 72.
    const Case cases[] = {
        {"aaaa", false, {40, 100}, 20, false},    // width limits: 4 x 0.5 x 20 = 40
        {"aaaa", false, {41, 15}, 15, false},     // height limits
        {"aa aa", true, {20, 100}, 20, false},    // two lines of "aa" at 20, 40 high
        {"aa aa", true, {21, 30}, 15, false},     // "aa aa" at 8 is one line of 20; two lines need 15 x 2 <= 30
        {"aaaaaaaa", false, {10, 100}, 4, true},  // does not fit at the smallest size
        {"x", false, {1000, 1000}, 72, false},
    };
    for (const auto& [markup, wrap, box, size, truncated] : cases) {
        const TextLayout layout =
            LayoutText(ParseRichText(markup), font, {.autoSize = true, .minSize = 4, .maxSize = 72, .wrap = wrap}, box);
        EXPECT_FLOAT_EQ(layout.fontSize, size) << markup << " in " << box.x << "x" << box.y;
        EXPECT_EQ(layout.truncated, truncated) << markup;
    }
}

TEST(Font, FindsManropeCoversTheFourLanguagesAndKerns) {
    const auto file = FindFontFile("Manrope", "ExtraBold");
    const auto font = Font::Load(file);
    EXPECT_EQ(font->Name(), "Manrope ExtraBold");
    for (const char32_t code : DecodeUtf8("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"
                                          "áéíóúüñ¿¡ÁÉÍÓÚÑãõâêôçàÃÕÂÊÔÇÀ")) {
        EXPECT_TRUE(font->HasGlyph(code)) << static_cast<uint32_t>(code);
    }
    EXPECT_GT(font->Ascender(), 0.f);
    EXPECT_LT(font->Descender(), 0.f);
    EXPECT_GT(font->Advance(U'W'), font->Advance(U'i'));
    // Negative kerning pulls a pair together; the round "oo" below has none, so zero is compared
    // exactly.
    EXPECT_LT(font->Kerning(U'T', U'o'), 0.f);
    EXPECT_LT(font->Kerning(U'A', U'V'), 0.f);
    EXPECT_EQ(font->Kerning(U'o', U'o'), 0.f);
}

TEST(Font, NamesTheCauseWhenItCannotLoad) {
    EXPECT_THAT([] { FindFontFile("Nosuchfont", "Bold"); },
                testing::ThrowsMessage<FontError>(HasSubstr("font Nosuchfont Bold not found")));
    EXPECT_THAT([] { Font::Load("/nonexistent/x.ttf"); },
                testing::ThrowsMessage<FontError>(HasSubstr("/nonexistent/x.ttf: no such file")));
    const auto notAFont = std::filesystem::temp_directory_path() / "tarvex-not-a-font.ttf";
    std::ofstream(notAFont) << "plain text";
    // The file exists but is no font, so the error has to name its path for the user to find it.
    EXPECT_THAT([&] { Font::Load(notAFont); }, testing::ThrowsMessage<FontError>(HasSubstr(notAFont.string())));
    std::filesystem::remove(notAFont);
}

TEST(GlyphAtlas, PacksDistanceFieldsThatMarkTheEdge) {
    const auto font = Font::Load(FindFontFile("Manrope", "ExtraBold"));
    GlyphAtlas atlas(*font);
    // A blank has nothing to draw. It is requested before the version is read, so that the count
    // below starts from "o" alone.
    EXPECT_FALSE(atlas.Glyph(U' ').visible);
    const uint64_t before = atlas.Version();
    const AtlasGlyph o = atlas.Glyph(U'o');
    ASSERT_TRUE(o.visible);
    EXPECT_GT(atlas.Version(), before);
    EXPECT_EQ(atlas.Glyph(U'o').pixels, o.pixels);
    // One step for two requests: the first rasterised the glyph, the second found it already in
    // the atlas.
    EXPECT_EQ(atlas.Version(), before + 1);
    // The rows written are those of the glyph, and each is given once.
    const GlyphAtlas::Rows written = atlas.TakeWrittenRows();
    EXPECT_EQ(written.top, static_cast<int>(o.pixels.min.y));
    EXPECT_EQ(written.bottom, static_cast<int>(o.pixels.max.y));
    EXPECT_TRUE(atlas.TakeWrittenRows().empty());
    atlas.Glyph(U'o');
    EXPECT_TRUE(atlas.TakeWrittenRows().empty());

    // The field reaches a spread beyond the outline on every side.
    EXPECT_NEAR(o.plane.min.x, -GlyphAtlas::SpreadEms(), 0.1f);
    // Reads one field value; pixels lie row by row, and a fractional position falls to the pixel
    // that holds it. Values above 128 are inside the outline, lower ones outside.
    const auto at = [&](Vec2 p) {
        return atlas.Pixels()[static_cast<size_t>(p.y) * atlas.Width() + static_cast<size_t>(p.x)];
    };
    const Vec2 centre = o.pixels.Centre();
    EXPECT_LT(at(centre), 128);                                                // the counter is outside
    EXPECT_LT(at(o.pixels.min + Vec2(1)), 10);                                 // far outside
    // Skips the margin of the spread on the left, then goes 4 pixels further to land within the
    // stroke.
    EXPECT_GT(at({o.pixels.min.x + GlyphAtlas::kSpread + 4, centre.y}), 128);  // the bowl's stroke

    std::vector<Rect> placed;
    for (const char32_t code : DecodeUtf8("Tarvex Привет ¿Qué?")) {
        const AtlasGlyph& glyph = atlas.Glyph(code);
        if (!glyph.visible) continue;
        for (const Rect& other : placed) {
            // Characters may share one glyph and so one rectangle, as missing ones do in the next
            // test; that is no overlap.
            if (other == glyph.pixels) continue;
            EXPECT_TRUE(glyph.pixels.Intersection(other).IsEmpty());
        }
        placed.push_back(glyph.pixels);
        const Rect uv = atlas.Uv(glyph);
        EXPECT_GE(uv.min.x, 0.f);
        EXPECT_LE(uv.max.y, 1.f);
    }
    // Distances are in ems and positive outwards: the outline itself is 128 of 255, the value
    // falls to 0 at the full spread, and it rises inside.
    EXPECT_NEAR(GlyphAtlas::EdgeValue(0), 128 / 255.f, 1e-6f);
    EXPECT_EQ(GlyphAtlas::EdgeValue(GlyphAtlas::SpreadEms()), 0.f);
    EXPECT_GT(GlyphAtlas::EdgeValue(-0.05f), GlyphAtlas::EdgeValue(0.05f));
}

TEST(GlyphAtlas, HoldsNoMoreThanTheFontWhateverATextBrings) {
    const auto font = Font::Load(FindFontFile("Manrope", "ExtraBold"));
    GlyphAtlas atlas(*font);
    // Discards faults counted before this point, so that the check at the end sees those of this
    // test alone.
    TakeFaultCount();
    // Characters the font lacks (Georgian, Chinese, a broken byte's replacement) share one missing-glyph box,
    // rasterised once.
    const AtlasGlyph missing = atlas.Glyph(U'\u10D0');
    ASSERT_TRUE(missing.visible);
    const uint64_t version = atlas.Version();
    // Were each missing character given its own place, 3000 of them would change the version and
    // use up the atlas.
    for (char32_t code = 0x4E00; code < 0x4E00 + 3000; ++code) EXPECT_EQ(atlas.Glyph(code).pixels, missing.pixels);
    EXPECT_EQ(atlas.Glyph(kReplacementCharacter).pixels, missing.pixels);
    EXPECT_EQ(atlas.Version(), version);
    EXPECT_EQ(font->Kerning(U'\u4E00', U'A'), 0.f);

    // Every glyph of the font fits, so no text can fill the atlas.
    int glyphs = 0;
    for (char32_t code = 0; code <= 0xFFFF; ++code) {
        if (!font->HasGlyph(code)) continue;
        atlas.Glyph(code);
        ++glyphs;
    }
    // Guards the height check below, which would prove little if the loop had met hardly any
    // glyphs.
    EXPECT_GT(glyphs, 400);
    EXPECT_LE(atlas.Height(), GlyphAtlas::kMaxHeight);
    EXPECT_EQ(TakeFaultCount(), 0);
}

}  // namespace
}  // namespace Tarvex::Engine
