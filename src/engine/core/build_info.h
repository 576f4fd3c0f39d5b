#pragma once

#include <filesystem>
#include <string_view>

namespace Tarvex::Engine {

/// The version that the design database must carry.
std::string_view ApplicationVersion();

/// The folder that this build was made from; `content/` and the stand-in's data lie below it.
std::filesystem::path ProjectFolder();

}  // namespace Tarvex::Engine
