#pragma once

#include "data/profile/player_profile.h"

namespace Tarvex::Server {

/// Fills every deck shorter than 8 entries up with empty slots: the client's (0, 0) deck command asks for it once
/// when it finds a short deck, so that cards can go into the new slots.
void PadDecks(Database::PlayerProfileInstance& profile);

}  // namespace Tarvex::Server
