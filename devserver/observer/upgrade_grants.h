#pragma once

#include "data/database/design_data.h"
#include "data/profile/player_profile.h"

namespace Tarvex::Server {

/// What the end of the battle tutorial leaves a player, so that the menu can teach both upgrades at once: the
/// first card of the active deck below the top level gets the copies its next level needs (played in the
/// tutorial, it is no new card), and the coins held cover that card's next level and the deck hero's. Nothing is
/// taken away: a player who holds more keeps it.
void GrantFirstUpgrades(Database::PlayerProfileInstance& profile, Database::DesignData& design);

}  // namespace Tarvex::Server
