#pragma once

#include "data/database/design_data.h"
#include "data/profile/player_profile.h"
#include "devserver/observer/profile_commands.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"

namespace Tarvex::Server {

/// Runs the loot slots' clock to `now`: each started box's seconds left, rounded up; a finished unlocking box
/// leaves its place, and the queued box, if any, starts unlocking from the moment the other finished.
void RunLootClock(Database::PlayerProfileInstance& profile, const Database::DesignData& design, Engine::UtcTime now);

/// Applies a loot command of group 2 to the slot numbered from 1. A command that the slot's box does not allow
/// changes nothing and is refused (LootRefused); a skip without the gems, NotEnoughHard.
/// - Open: starts the timer when no box unlocks, else queues the box (premium pass only, one place).
/// - Reward: opens a finished box (its loot result goes in `outcome`) and empties the slot.
/// - Skip: charges the gems for the seconds left and finishes the box.
/// - Arrive: the box has landed in its slot.
/// - Boost: the arena booster shortens the unlocking box's timer once.
void ApplyLootCommand(Database::LootCommandType operation, uint8_t number, Database::PlayerProfileInstance& profile,
                      const Database::DesignData& design, Engine::Random& random, Engine::UtcTime now,
                      CommandOutcome& outcome);

}  // namespace Tarvex::Server
