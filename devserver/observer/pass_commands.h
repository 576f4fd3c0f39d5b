#pragma once

#include <cstdint>

#include "data/database/design_data.h"
#include "data/profile/player_profile.h"
#include "devserver/observer/profile_commands.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"

namespace Tarvex::Server {

/// Claims the free (or premium) reward of a level of the season running at `now`: the level is reached by the
/// profile's stars, its day has come, the reward is not yet taken, and a premium reward needs the premium pass.
/// A loot box opens at once and its loot result goes in `outcome`; any other reward is given to the profile.
/// Anything else changes nothing and is refused (LootRefused).
void ClaimPassLevel(bool free, uint16_t level, Database::PlayerProfileInstance& profile, Database::DesignData& design,
                    Engine::Random& random, Engine::UtcTime now, CommandOutcome& outcome);

}  // namespace Tarvex::Server
