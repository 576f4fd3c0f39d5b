/*
 * Converts between UTF-8 bytes and code points and classifies single code points. Decoding reads
 * the lead byte for a length, gathers the continuation bytes and then checks the result; encoding
 * picks the length from the size of the code point. Both directions put kReplacementCharacter in
 * place of what Unicode does not allow, so neither reports an error.
 */
#include "engine/core/utf8.h"

#include <cctype>
#include <clocale>
#include <cwctype>

#include <locale.h>

namespace Tarvex::Engine {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

/// The length a lead byte announces, and the smallest code point that needs it; 0 for a stray byte.
int SequenceLength(unsigned char lead, char32_t& smallest) {
    // The comma sets `smallest` first and then returns the length.
    if (lead < 0x80) return smallest = 0, 1;
    if ((lead & 0xE0) == 0xC0) return smallest = 0x80, 2;
    if ((lead & 0xF0) == 0xE0) return smallest = 0x800, 3;
    if ((lead & 0xF8) == 0xF0) return smallest = 0x10000, 4;
    return 0;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        char32_t smallest = 0;
        const int length = SequenceLength(lead, smallest);
        if (length == 1) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // The length is checked against the end of the text first, so the loop below cannot read
        // past a cut-off sequence.
        bool valid = length > 0 && i + length <= text.size();
        char32_t code = length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = IsContinuation(next);
            code = code << 6 | (next & 0x3F);
        }
        // `smallest` catches overlong forms: C0 AF decodes to 0x2F, below 0x80, and is refused. AF
        // is then met as a stray byte, so the pair gives two replacement characters.
        valid = valid && code >= smallest && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        out.push_back(valid ? code : kReplacementCharacter);
        // Stepping over just the lead byte keeps a good character behind a broken one: E2 41 gives
        // U+FFFD and then "A".
        i += valid ? length : 1;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = kReplacementCharacter;
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        // U+00E9 becomes C3 A9: the upper bits, 3, go into the lead byte and the lower six, 0x29,
        // into the continuation byte.
        out.push_back(static_cast<char>(0xC0 | code >> 6));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | code >> 12));
        out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | code >> 18));
        out.push_back(static_cast<char>(0x80 | (code >> 12 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

bool IsLetterOrDigit(char32_t code) {
    if (code < 0x80) return std::isalnum(static_cast<int>(code)) != 0;
    // The classes of the C library's built-in UTF-8 locale, made once and never changed.
    static const locale_t kUtf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    // newlocale gives null when it fails; then nothing outside ASCII counts as a letter or digit.
    if (!kUtf8 || code > 0x10FFFF) return false;
    return iswalnum_l(static_cast<wint_t>(code), kUtf8) != 0;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t code : text) AppendUtf8(out, code);
    return out;
}

}  // namespace Tarvex::Engine
