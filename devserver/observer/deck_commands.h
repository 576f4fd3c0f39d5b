#pragma once

#include "data/profile/player_profile.h"

namespace Tarvex::Server {

/// How long the answer to a card swap waits: the client moves both cards itself and rebuilds its deck from the
/// next profile, so an answer in the middle of the move would cut it short.
inline constexpr int64_t kCardSwapAnswerDelayMs = 500;

/// Fills every deck shorter than 8 entries up with empty slots: the client's (0, 0) deck command asks for it once
/// when it finds a short deck, so that cards can go into the new slots.
void PadDecks(Database::PlayerProfileInstance& profile);

}  // namespace Tarvex::Server
