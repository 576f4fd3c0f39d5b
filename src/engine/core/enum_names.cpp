/*
 * Finds the enum value whose name matches a content text. Both sides are folded to lower case
 * without hyphens or underscores before they are compared, and the position in `names` is the
 * value.
 */
#include "engine/core/enum_names.h"

#include <fmt/format.h>

#include <cctype>

namespace Tarvex::Engine::Detail {
namespace {

std::string Folded(std::string_view name) {
    std::string folded;
    // Unsigned, because std::tolower is undefined for negative char values.
    for (const unsigned char letter : name) {
        if (letter != '-' && letter != '_') folded += static_cast<char>(std::tolower(letter));
    }
    return folded;
}

}  // namespace

size_t ReadEnumValue(const ContentNode& node, std::span<const std::string_view> names) {
    const std::string wanted = Folded(node.AsString());
    std::vector<std::string_view> known;
    for (size_t value = 0; value < names.size(); ++value) {
        // Gaps in the enum have empty names. Skipping them keeps them out of the message and stops
        // a text like "-", which folds to nothing, from matching one.
        if (names[value].empty()) continue;
        if (Folded(names[value]) == wanted) return value;
        known.push_back(names[value]);
    }
    node.Fail(fmt::format("'{}' is none of: {}", node.AsString(), fmt::join(known, ", ")));
}

}  // namespace Tarvex::Engine::Detail
