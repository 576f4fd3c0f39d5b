/*
 * Turns marked-up UTF-8 into characters and a parallel list of styles, one style per character.
 * ParseRichText walks the decoded text and offers each bracketed stretch to a TagReader, which
 * either updates its colour and size stacks or refuses, in which case the text stays visible.
 * StripRichText runs the same parse and keeps only the characters.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/utf8.h"

namespace Tarvex::Engine {
namespace {

/// Reads the text between `<` and `>` into the style stacks; false when it is no tag of ours.
class TagReader {
public:
    // The innermost tag wins outright: sizes do not multiply, so 50% inside 200% gives 0.5, not 1.
    CharStyle Current() const {
        return {colors_.empty() ? std::nullopt : std::optional(colors_.back()), sizes_.empty() ? 1.f : sizes_.back()};
    }

    bool Apply(std::u32string_view tag) {
        while (!tag.empty() && tag.back() == U' ') tag.remove_suffix(1);
        const std::string text = EncodeUtf8(tag);
        if (text == "/color") return Pop(colors_);
        if (text == "/size") return Pop(sizes_);
        if (text.starts_with('#')) return PushColor(text);
        if (text.starts_with("color=")) return PushColor(text.substr(6));
        if (text.starts_with("size=")) return PushSize(text.substr(5));
        return false;
    }

private:
    template <class T>
    static bool Pop(std::vector<T>& stack) {
        // A closing tag without an open one still counts as a tag, so it vanishes from the output.
        if (!stack.empty()) stack.pop_back();
        return true;
    }

    bool PushColor(std::string value) {
        if (!value.starts_with('#')) {
            // Colour names match in any letter case; the unsigned char parameter keeps
            // std::tolower defined for bytes above 127.
            std::ranges::transform(value, value.begin(), [](unsigned char c) { return std::tolower(c); });
        }
        const auto color = Color::Parse(value);
        if (!color) return false;
        colors_.push_back(*color);
        return true;
    }

    bool PushSize(std::string_view value) {
        if (!value.ends_with('%')) return false;
        value.remove_suffix(1);
        // Admitting only digits and dots keeps out signs, exponents, "inf" and "nan", which
        // from_chars could accept.
        if (value.empty() || !std::ranges::all_of(value, [](unsigned char c) { return std::isdigit(c) || c == '.'; })) {
            return false;
        }
        float percent = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), percent);
        // A value such as "1.2.3" stops the parse at its second dot and is refused here.
        if (error != std::errc() || end != value.data() + value.size()) return false;
        sizes_.push_back(percent / 100.f);
        return true;
    }

    std::vector<Color> colors_;
    std::vector<float> sizes_;
};

}  // namespace

StyledText ParseRichText(std::string_view markup, bool tagsEnabled) {
    const std::u32string chars = DecodeUtf8(markup);
    StyledText out;
    out.chars.reserve(chars.size());
    out.styles.reserve(chars.size());
    TagReader tags;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (tagsEnabled && chars[i] == U'<') {
            // Stopping at either bracket lets a stray "<" stay literal while a real tag after it
            // is still read.
            const size_t close = chars.find_first_of(U"<>", i + 1);
            if (close != std::u32string::npos && chars[close] == U'>' &&
                tags.Apply(std::u32string_view(chars).substr(i + 1, close - i - 1))) {
                // The loop's increment then steps past the ">".
                i = close;
                continue;
            }
        }
        out.chars.push_back(chars[i]);
        out.styles.push_back(tags.Current());
    }
    return out;
}

std::string StripRichText(std::string_view markup) { return EncodeUtf8(ParseRichText(markup).chars); }

}  // namespace Tarvex::Engine
