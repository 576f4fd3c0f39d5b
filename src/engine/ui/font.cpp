/*
 * Reads a typeface through FreeType, answers layout questions in ems, rasterises distance fields
 * and finds font files by family and style. Load fills an Impl with advances and kerning up front;
 * if a step throws, the Impl's destructor releases what was already opened. Characters are turned
 * into glyph indices first, and index 0 is the missing-glyph box. Kerning fills a cache and
 * RenderSdf changes the face's size and glyph slot, so these const methods still write shared
 * state: calls on one Font from several threads need a lock.
 */
#include "engine/ui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_MODULE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cctype>
#include <cstring>
#include <unordered_map>

#include "engine/ui/kerning_table.h"

namespace Tarvex::Engine {
namespace {

// FreeType returns null here when it was built without its error texts; the bare number then
// serves.
std::string ErrorText(FT_Error error) {
    const char* text = FT_Error_String(error);
    return text ? text : fmt::format("error {}", error);
}

}  // namespace

// Defined here so that the FreeType headers stay out of font.h.
struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string name;
    float unitsPerEm = 1;
    std::vector<float> advances;  // per glyph index, in ems
    KerningTable kerning;
    // Mutable because Kerning is const and fills it on demand.
    mutable std::unordered_map<uint64_t, float> kerningCache;  // by pair of glyph indices

    // The face goes before the library: FT_Done_FreeType also destroys the library's faces, so the
    // other order would release the face twice. Either may still be null when Load stopped early.
    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    FT_UInt GlyphIndex(char32_t code) const { return FT_Get_Char_Index(face, code); }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Has to stand where Impl is a complete type, since the unique_ptr deletes it.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file) {
    // Only builds the error; the caller throws it, so each failure carries the file's name.
    const auto fail = [&](std::string_view cause) {
        return FontError(fmt::format("font {}: {}", file.string(), cause));
    };
    auto impl = std::make_unique<Impl>();
    if (const FT_Error error = FT_Init_FreeType(&impl->library)) throw fail(ErrorText(error));
    if (!std::filesystem::is_regular_file(file)) throw fail("no such file");
    if (const FT_Error error = FT_New_Face(impl->library, file.c_str(), 0, &impl->face)) throw fail(ErrorText(error));
    FT_Face face = impl->face;
    // The em size is the divisor for every measure below, so zero cannot pass.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) throw fail("not an outline font");

    impl->name =
        fmt::format("{} {}", face->family_name ? face->family_name : "?", face->style_name ? face->style_name : "");
    impl->unitsPerEm = static_cast<float>(face->units_per_EM);
    std::vector<FT_Fixed> advances(static_cast<size_t>(face->num_glyphs));
    // Unscaled advances come in font units and do not depend on any pixel size: 600 in a font of
    // 1000 units to the em becomes 0.6.
    if (const FT_Error error =
            FT_Get_Advances(face, 0, static_cast<FT_UInt>(advances.size()), FT_LOAD_NO_SCALE, advances.data())) {
        throw fail(ErrorText(error));
    }
    impl->advances.reserve(advances.size());
    for (const FT_Fixed advance : advances) impl->advances.push_back(static_cast<float>(advance) / impl->unitsPerEm);

    FT_ULong length = 0;
    // A call without a buffer and with length 0 only asks for the table's length. A font without
    // this table is valid and simply keeps an empty kerning table.
    if (FT_Load_Sfnt_Table(face, TTAG_GPOS, 0, nullptr, &length) == 0 && length > 0) {
        std::vector<uint8_t> table(length);
        FT_Load_Sfnt_Table(face, TTAG_GPOS, 0, table.data(), &length);
        try {
            impl->kerning = KerningTable::Read(table);
        } catch (const std::runtime_error& error) {
            // Rethrown as a FontError so that a malformed table also names the file.
            throw fail(error.what());
        }
    }
    // The constructor is private, so std::make_unique cannot call it.
    return std::unique_ptr<Font>(new Font(std::move(impl)));
}

const std::string& Font::Name() const { return impl_->name; }
bool Font::HasGlyph(char32_t code) const { return impl_->GlyphIndex(code) != 0; }

float Font::Ascender() const { return static_cast<float>(impl_->face->ascender) / impl_->unitsPerEm; }
float Font::Descender() const { return static_cast<float>(impl_->face->descender) / impl_->unitsPerEm; }
float Font::LineHeight() const { return static_cast<float>(impl_->face->height) / impl_->unitsPerEm; }

float Font::Advance(char32_t code) const {
    const FT_UInt index = impl_->GlyphIndex(code);
    // An index past the table measures 0 instead of reading beyond its end.
    return index < impl_->advances.size() ? impl_->advances[index] : 0.f;
}

float Font::Kerning(char32_t left, char32_t right) const {
    if (impl_->kerning.IsEmpty()) return 0.f;
    // Kept by glyph, not by character: the cache holds no more pairs than the font has, and a character the font
    // lacks (its missing-glyph box) does not kern.
    const FT_UInt a = impl_->GlyphIndex(left), b = impl_->GlyphIndex(right);
    // Adjustment takes 16-bit glyph numbers; a larger one would be cut down to some other glyph by
    // the casts below.
    if (a == 0 || b == 0 || a > 0xFFFF || b > 0xFFFF) return 0.f;
    // The left glyph fills the upper half, so the pair (3, 5) and the pair (5, 3) have different
    // keys.
    const uint64_t key = uint64_t{a} << 32 | b;
    const auto cached = impl_->kerningCache.find(key);
    if (cached != impl_->kerningCache.end()) return cached->second;
    const float value =
        static_cast<float>(impl_->kerning.Adjustment(static_cast<uint16_t>(a), static_cast<uint16_t>(b))) /
        impl_->unitsPerEm;
    // An adjustment of 0 is stored as well, so pairs that do not kern are also looked up only
    // once.
    impl_->kerningCache.emplace(key, value);
    return value;
}

SdfGlyph Font::RenderSdf(char32_t code, int pixelsPerEm, int spread) const {
    FT_Face face = impl_->face;
    FT_Int spreadValue = spread;
    // The spread belongs to the library, not to the glyph, so it is set before each rendering.
    // FreeType has two such renderers, "sdf" for outlines and "bsdf" for bitmaps, and both get the
    // same value.
    FT_Property_Set(impl_->library, "sdf", "spread", &spreadValue);
    FT_Property_Set(impl_->library, "bsdf", "spread", &spreadValue);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelsPerEm)) != 0) return {};
    // Without hinting the shape keeps the proportions of the unscaled advances; without embedded
    // bitmaps the slot holds an outline, which the field is made from.
    if (FT_Load_Glyph(face, impl_->GlyphIndex(code), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return {};
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_contours == 0) return {};
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) != 0) return {};

    const FT_Bitmap& bitmap = slot->bitmap;
    SdfGlyph out;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    for (int row = 0; row < out.height; ++row) {
        // FreeType's rows lie `pitch` bytes apart, which need not equal the width, while the
        // result is packed tightly. The copy is needed because the next glyph loaded reuses the
        // slot.
        const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        std::memcpy(out.pixels.data() + static_cast<size_t>(row) * out.width, source, static_cast<size_t>(out.width));
    }
    return out;
}

const std::vector<std::filesystem::path>& FontFolders() {
    static const std::vector<std::filesystem::path> folders{
        "/usr/share/fonts/truetype",
        "/usr/share/fonts/opentype",
        "/usr/local/share/fonts",
    };
    return folders;
}

std::filesystem::path FindFontFile(std::string_view family, std::string_view style) {
    std::string folderName(family);
    // Goes through unsigned char because std::tolower is undefined for negative values.
    for (char& c : folderName) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::vector<std::string> looked;
    for (const auto& folder : FontFolders()) {
        // For "Demo" and "Bold" the first folder is searched as demo/Demo-Bold.ttf,
        // demo/Demo-Bold.otf, Demo-Bold.ttf, Demo-Bold.otf; the first file found wins.
        for (const auto& where : {folder / folderName, folder}) {
            for (const char* extension : {".ttf", ".otf"}) {
                const auto file = where / fmt::format("{}-{}{}", family, style, extension);
                if (std::filesystem::is_regular_file(file)) return file;
            }
            looked.push_back(where.string());
        }
    }
    throw FontError(fmt::format("font {} {} not found: no {}-{}.ttf in {} (the package fonts-{} provides it)", family,
                                style, family, style, fmt::join(looked, ", "), folderName));
}

}  // namespace Tarvex::Engine
