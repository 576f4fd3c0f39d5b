#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace Tarvex::Engine {

/// A font that cannot be found or read. The message names the file and the cause in one line.
class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What text layout needs to know of a typeface. Every distance is in ems: multiply by the font size.
class GlyphSource {
public:
    virtual ~GlyphSource() = default;

    /// Above the baseline, positive.
    virtual float Ascender() const = 0;
    /// Below the baseline, negative.
    virtual float Descender() const = 0;
    /// From one baseline to the next.
    virtual float LineHeight() const = 0;
    virtual float Advance(char32_t code) const = 0;
    /// The change to the pen's advance between two neighbours; usually negative or 0.
    virtual float Kerning(char32_t left, char32_t right) const = 0;
};

/// One glyph as a signed distance field: one byte a pixel, rows from the top. The edge lies at 128,
/// inside is brighter, and the value falls by 128 / `spread` a pixel outwards.
struct SdfGlyph {
    int width = 0;
    int height = 0;
    /// From the pen position on the baseline to the bitmap's top-left corner, in pixels, y up.
    int left = 0;
    int top = 0;
    std::vector<uint8_t> pixels;
};

/// A typeface read from a TrueType or OpenType file, with the kerning of its pair-adjustment tables.
/// A character the font lacks is drawn and measured as its missing-glyph box.
class Font final : public GlyphSource {
public:
    static std::unique_ptr<Font> Load(const std::filesystem::path& file);
    ~Font() override;

    /// "Manrope ExtraBold".
    const std::string& Name() const;
    bool HasGlyph(char32_t code) const;

    float Ascender() const override;
    float Descender() const override;
    float LineHeight() const override;
    float Advance(char32_t code) const override;
    float Kerning(char32_t left, char32_t right) const override;

    /// The glyph rasterised at `pixelsPerEm`, with `spread` pixels of distance on either side of its edge.
    /// A glyph without an outline (a blank) gives an empty field.
    SdfGlyph RenderSdf(char32_t code, int pixelsPerEm, int spread) const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

/// The folders searched for fonts, in order.
const std::vector<std::filesystem::path>& FontFolders();

/// Finds `Family-Style.ttf` (or `.otf`) in the font folders or a subfolder named for the family in lower case.
/// Throws a FontError that says where it looked.
std::filesystem::path FindFontFile(std::string_view family, std::string_view style);

}  // namespace Tarvex::Engine
