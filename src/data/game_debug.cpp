#include "data/game_debug.h"

#include <string>

#include "engine/core/log.h"

namespace Tarvex::Database {

void GameDebug::LogError(std::string_view message) {
    if (forwardToDebug) Log::Error("{}", message);
}

void GameDebug::Assert(bool condition, std::string_view msg) {
    if (!condition) throw GameAssertError("GAME ASSERT FAILED : " + std::string(msg));
}

}  // namespace Tarvex::Database
