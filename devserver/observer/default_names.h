#pragma once

#include <map>
#include <string>
#include <string_view>

#include "data/database/locales.h"
#include "devserver/design_compiler/design_compiler.h"

namespace Tarvex::Server {

/// The name that the new-player profile of the design data carries.
inline constexpr std::string_view kDefaultPlayerName = "Player";
/// The locale key of that name in each language.
inline constexpr std::string_view kDefaultPlayerNameKey = "locale:7883";

/// The default name in each language whose locale file gives one, from the compiled design.
std::map<Database::Language, std::string> DefaultNames(const CompiledDesign& design);

}  // namespace Tarvex::Server
