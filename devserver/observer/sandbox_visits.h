#pragma once

#include <filesystem>
#include <string_view>

#include "devserver/game/battle_setup.h"

namespace Tarvex::Server {

/// Whether the named starting profile (see LoadStartingProfile) sends its devices to the debug sandbox: its key
/// `sandbox: true`. A device of such a profile gets the sandbox message (74) once it is in the menu, and each of its
/// searches (54) is answered with a sandbox battle, whose end changes nothing of its profile.
bool StartsInSandbox(const std::filesystem::path& folder, std::string_view name);

/// Turns an arranged battle into a sandbox battle: the game server runs it without a clock, and the computer
/// brings only its hero.
void MakeSandbox(BattleSetup& setup);

}  // namespace Tarvex::Server
