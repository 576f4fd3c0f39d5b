/*
 * Sends error messages to the engine log behind a switch kept in the client's lifetime record, so
 * resetting that record turns the switch on again; a failed assertion becomes an exception.
 */
#include "data/game_debug.h"

#include <string>

#include "data/lifetimes.h"
#include "engine/core/log.h"

namespace Tarvex::Database {

namespace {

struct DebugForward {
    bool on = true;
    bool operator==(const DebugForward&) const = default;
};

}  // namespace

bool& GameDebug::forwardToDebug() { return ClientLifetime().Of<DebugForward>().on; }

void GameDebug::LogError(std::string_view message) {
    if (forwardToDebug()) Log::Error("{}", message);
}

void GameDebug::Assert(bool condition, std::string_view msg) {
    if (!condition) throw GameAssertError("GAME ASSERT FAILED : " + std::string(msg));
}

}  // namespace Tarvex::Database
