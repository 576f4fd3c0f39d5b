#pragma once

#include <string>
#include <type_traits>

#include "engine/core/enum_names.h"

namespace Tarvex::Database {

/// An enumeration's name for a log line, or its number when the value has no name.
template <class Enum>
    requires std::is_enum_v<Enum>
std::string EnumText(Enum value) {
    const std::string_view name = EnumName(value);
    if (!name.empty()) return std::string(name);
    return std::to_string(static_cast<long long>(value));
}

}  // namespace Tarvex::Database
