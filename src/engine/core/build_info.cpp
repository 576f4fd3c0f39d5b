/*
 * Returns the version and source folder fixed by macros at compile time.
 */
#include "engine/core/build_info.h"

namespace Tarvex::Engine {

std::string_view ApplicationVersion() { return TARVEX_VERSION; }

std::filesystem::path ProjectFolder() { return TARVEX_SOURCE_DIR; }

}  // namespace Tarvex::Engine
