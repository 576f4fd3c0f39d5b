#pragma once

#include <filesystem>
#include <string_view>

#include "data/database/design_data.h"
#include "data/profile/player_profile.h"
#include "engine/core/clock.h"

namespace Tarvex::Server {

/// The profile that a new device starts with: the new-player profile of the design data with the named file's
/// values laid over it. `folder / (name + ".yaml")` holds them (every key optional):
///
///     name: Veteran
///     rating: 350              # current and highest
///     tutorial: finished       # battle tutorials played: a number, or "finished" for all of them
///     level: 5                 # account level
///     soft: 5000
///     hard: 100
///     cards: {1: 3, 2: 3}      # card index: level; one copy each
///     new: [2]                 # owned cards the player has not looked at yet
///     heroes: {1: 2}           # hero index: level
///     deck: [1, 2, 3, 4, 5, 6, 7, 8]   # every deck's cards; each must be among `cards`
///     hero: 1                  # every deck's hero; must be among `heroes`
///     language: ru             # en, ru, es or pt: the language the player switches to soon after the first
///                              # log-in, as if chosen on another device (see Observer); otherwise en
///     sandbox: true            # the device plays the debug sandbox (see StartsInSandbox)
///     scripted_tutorial: true  # the tutorial battles play their events (see PlaysScriptedTutorial)
///
/// A name that is no file, an unknown key or a value that does not fit throws a ContentError naming file and line.
Database::PlayerProfileInstance LoadStartingProfile(const std::filesystem::path& folder, std::string_view name,
                                                    const Database::DesignData& design, UtcTime now);

/// Whether the tutorial battles of the named starting profile's devices play the events of their tutorial record
/// (messages and the hand), by its key `scripted_tutorial: true`.
bool PlaysScriptedTutorial(const std::filesystem::path& folder, std::string_view name);

}  // namespace Tarvex::Server
