#pragma once

#include <cstdint>

#include "devserver/observer/profile_commands.h"

namespace Tarvex::Server {

/// A new day of deals once the generation time has come: the profile's deals are offered again, none bought, and
/// the free deal's advert repeat is back. The next generation is `generation_time` seconds on.
void RunDealsClock(Database::PlayerProfileInstance& profile, const Database::DesignData& design, Engine::UtcTime now);

/// Gives what a daily deal sells: its coins or gems (noted in `outcome`), its copies of a card, or its box opened
/// (the loot result in `outcome`).
void GrantDeal(const Database::PlayerDailyDealsItem& deal, Database::PlayerProfileInstance& profile,
               const Database::DesignData& design, Engine::Random& random, CommandOutcome& outcome);

/// Buys the deal at `position` of the profile's list for its price, once. A position past the list, or a deal
/// already bought, changes nothing; too little currency is refused.
void BuyDailyDeal(uint16_t position, Database::PlayerProfileInstance& profile, const Database::DesignData& design,
                  Engine::Random& random, CommandOutcome& outcome);

/// Buys the soft currency that a price lacks: `amount` soft for max(1, ⌈amount / 16⌉) hard.
void BuyMissingCoins(int32_t amount, Database::PlayerProfileInstance& profile, CommandOutcome& outcome);

/// The app-version command: the reward for an update, once for each version, and the version is kept.
void UpdateAppVersion(Database::PlayerProfileInstance& profile, const Database::DesignData& design,
                      const std::string& applicationVersion, CommandOutcome& outcome);

}  // namespace Tarvex::Server
