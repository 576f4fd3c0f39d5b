#pragma once

#include <cstdint>

#include "data/database/design_data.h"
#include "data/profile/player_profile.h"
#include "data/wire/message_types.h"
#include "devserver/observer/profile_commands.h"
#include "engine/core/random.h"

namespace Tarvex::Server {

/// Pays for a rewarded advert of `type` that the client watched to its end (command 62 {10, type[, i32 count]}).
/// The limits of the advertising settings are kept here, as the client leaves them to the
/// server:
/// - the shop's advert box (0), when its cool-down is over: the design's advert box is opened for the player (66)
///   and the cool-down starts;
/// - the soft exchange (1): `count` soft, at most `soft_exchange_max`, `exchanges_count` times a period of
///   `soft.cool_down` minutes;
/// - the box-timer skip (2): the unlocking box opens `minutes` sooner, `times` times a period;
/// - the free daily deal (3), once taken and while the profile allows its repeat: its goods again, and the repeat
///   is used up.
/// An advert that the limits do not allow pays nothing. False when the command is not one of these.
bool ApplyAdvert(Database::AdvertisingType type, int32_t count, Database::PlayerProfileInstance& profile,
                 const Database::DesignData& design, Engine::Random& random, CommandOutcome& outcome);

/// Counts the profile's advert cool-downs down by `seconds`; none goes below 0.
void RunAdvertCooldowns(Database::PlayerProfileAdvertising& advertising, int64_t seconds);

}  // namespace Tarvex::Server
