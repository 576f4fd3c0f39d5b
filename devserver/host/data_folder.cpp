/*
 * Picks the data folder from the environment without creating it, and takes absolute paths only:
 * an unset, empty or relative XDG_DATA_HOME falls through to HOME, and a HOME like that throws.
 */
#include "devserver/host/data_folder.h"

#include <cstdlib>
#include <stdexcept>

namespace Tarvex::Server {

std::filesystem::path DefaultDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/')
        return std::filesystem::path(data) / "tarvex-devserver";
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home != '/') throw std::runtime_error("neither XDG_DATA_HOME nor HOME names a folder");
    return std::filesystem::path(home) / ".local" / "share" / "tarvex-devserver";
}

}  // namespace Tarvex::Server
