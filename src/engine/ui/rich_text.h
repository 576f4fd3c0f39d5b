#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace Tarvex::Engine {

/// What markup gives one character: a colour that replaces the text's own, and a factor on the font size.
struct CharStyle {
    std::optional<Color> color;
    float sizeScale = 1.f;

    bool operator==(const CharStyle&) const = default;
};

/// Characters ready for layout, each with its style.
struct StyledText {
    std::u32string chars;
    std::vector<CharStyle> styles;

    size_t size() const { return chars.size(); }
};

/// Reads the markup of a text:
/// - `<color=NAME>` or `<color=#RGB[A]>`/`<color=#RRGGBB[AA]>`, and the short `<#RRGGBB>`, closed by `</color>`;
/// - `<size=N%>`, closed by `</size>`.
/// Tags nest; a closing tag ends the newest open one of its kind and is dropped when none is open.
/// A blank may stand before the `>` of any tag (`</size >`). Anything else between `<` and `>` (an unknown tag,
/// a colour that does not parse, a size without `%`) is shown as written.
/// With `tagsEnabled` false, every character is shown as written.
StyledText ParseRichText(std::string_view markup, bool tagsEnabled = true);

/// The text without its tags, as a reader sees it.
std::string StripRichText(std::string_view markup);

}  // namespace Tarvex::Engine
