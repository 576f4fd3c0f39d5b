#pragma once

#include <stdexcept>
#include <string_view>

#include "engine/core/namespace.h"

// The program's own logging front.
namespace Tarvex::Database {

class GameAssertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace GameDebug {

/// Whether LogError reaches the engine's error log; on from the start, for as long as the client runs.
bool& forwardToDebug();

/// Plain logging is switched off.
inline void Log(std::string_view) {}

void LogError(std::string_view message);

/// Throws GameAssertError "GAME ASSERT FAILED : " + `msg` when `condition` is false.
void Assert(bool condition, std::string_view msg);

}  // namespace GameDebug

}  // namespace Tarvex::Database
