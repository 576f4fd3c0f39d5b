#pragma once

#include <filesystem>

namespace Tarvex::Server {

/// The stand-in's own folder below the user's data folder ($XDG_DATA_HOME, else ~/.local/share).
std::filesystem::path DefaultDataFolder();

}  // namespace Tarvex::Server
