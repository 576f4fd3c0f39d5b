/*
 * Turns colour text into Color values and back. Text that starts with '#' goes to ParseDigits; the
 * rest must match a table name exactly, in lower case. Text that fits neither gives an empty
 * optional rather than an exception.
 */
#include "engine/core/color.h"

#include <fmt/format.h>

#include <array>
#include <charconv>

namespace Tarvex::Engine {
namespace {

constexpr std::pair<std::string_view, uint32_t> kNamedColors[] = {
    {"black", 0x000000}, {"blue", 0x0000FF},   {"cyan", 0x00FFFF},    {"green", 0x008000},
    {"grey", 0x808080},  {"orange", 0xFFA500}, {"magenta", 0xFF00FF}, {"purple", 0x800080},
    {"red", 0xFF0000},   {"white", 0xFFFFFF},  {"yellow", 0xFFFF00},
};

std::optional<Color> ParseDigits(std::string_view digits) {
    const size_t size = digits.size();
    if (size != 3 && size != 4 && size != 6 && size != 8) return std::nullopt;

    // Up to four digits means one digit per channel, otherwise two. Alpha starts at 255, so "#RGB"
    // and "#RRGGBB" come out opaque.
    const size_t width = size <= 4 ? 1 : 2;
    std::array<uint8_t, 4> channels{0, 0, 0, 255};
    for (size_t i = 0; i * width < size; ++i) {
        const char* first = digits.data() + i * width;
        // from_chars stops at the first character that is not a hex digit, so the end pointer must
        // be checked too: "1G" would otherwise pass as 1.
        if (std::from_chars(first, first + width, channels[i], 16).ptr != first + width) return std::nullopt;
        // Doubles the digit: 8 becomes 8 * 17 = 136 = 0x88, and F becomes 255.
        if (width == 1) channels[i] *= 17;
    }
    return Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.starts_with('#')) return ParseDigits(text.substr(1));
    for (const auto& [name, rgb] : kNamedColors) {
        if (name == text) return FromRgb(rgb);
    }
    return std::nullopt;
}

std::string Color::ToHex() const {
    // Clamped first, because arithmetic can push a channel outside 0 to 1 and the result would no
    // longer fit two digits.
    const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255.f); };
    return fmt::format("{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b));
}

}  // namespace Tarvex::Engine
