#pragma once

#include <cstdint>

#include "data/database/design_data.h"
#include "data/profile/player_profile.h"
#include "devserver/observer/profile_commands.h"
#include "engine/core/random.h"

namespace Tarvex::Server {

/// Claims reward `number` of the arena with that battlefield index, once the profile's best rating has reached
/// it: sets its bit in the arena's mask and gives what it holds. A loot box is opened at once and a random card
/// drawn, each answered with a loot result (66); the random card is kept in `collectedRewards` under the reward's
/// index. An arena outside the ladder, a reward not reached, one already claimed or past the mask's 16 bits is
/// refused and changes nothing.
void ClaimArenaReward(uint16_t arena, uint8_t number, Database::PlayerProfileInstance& profile,
                      const Database::DesignData& design, Engine::Random& random, CommandOutcome& outcome);

}  // namespace Tarvex::Server
