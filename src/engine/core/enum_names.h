#pragma once

#include <array>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/content_node.h"

// Scoped enums with values from 0 to 63 are read from content by their names, as the compiler spells them.
namespace Tarvex::Engine {

inline constexpr size_t kNamedEnumValues = 64;

namespace Detail {

template <auto value>
constexpr std::string_view SpelledName() {
    std::string_view text = __PRETTY_FUNCTION__;  // ends in "Type::Name]", or in "(Type)7]" for a value without a name
    text.remove_suffix(1);
    text = text.substr(text.find_last_of(":)") + 1);
    return text[0] >= '0' && text[0] <= '9' ? std::string_view() : text;
}

template <class Enum>
inline constexpr auto kEnumNames = []<size_t... values>(std::index_sequence<values...>) {
    return std::array{SpelledName<static_cast<Enum>(values)>()...};
}(std::make_index_sequence<kNamedEnumValues>());

size_t ReadEnumValue(const ContentNode& node, std::span<const std::string_view> names);

}  // namespace Detail

/// Empty for a value without a name.
template <class Enum>
    requires std::is_enum_v<Enum>
constexpr std::string_view EnumName(Enum value) {
    const auto index = static_cast<size_t>(value);
    return index < kNamedEnumValues ? Detail::kEnumNames<Enum>[index] : std::string_view();
}

/// Case, hyphens and underscores do not matter: "top-left" reads as TopLeft. A number is taken as it is.
template <class Enum>
Enum ReadEnum(const ContentNode& node) {
    if (node.IsNumber()) return static_cast<Enum>(node.AsInt<std::underlying_type_t<Enum>>());
    return static_cast<Enum>(Detail::ReadEnumValue(node, Detail::kEnumNames<Enum>));
}

}  // namespace Tarvex::Engine
