#pragma once

#include <cstdint>
#include <optional>

#include "client/profile/inventory.h"
#include "data/profile/profile_records.h"

namespace Tarvex::Client {

class ProfileInstance;

/// What the card and hero chains of the menu tutorial offer to upgrade. A card or hero at the top level is never
/// offered: its windows have no upgrade to make, so a hand on it would wait for ever.

/// The card's next level can be made now: owned, below the top level, copies enough, and the soft currency held
/// covers the price (a price of 0 is covered).
bool CardUpgradeAffordable(const ClientCardData& card, uint32_t soft);

/// The first card of the active deck, in deck order, whose upgrade is affordable.
std::optional<uint16_t> DeckCardToUpgrade(ProfileInstance& profile);

/// The owned hero's next level can be bought now: below the top level and its soft price can be taken.
bool HeroUpgradeAffordable(const ProfileInstance& profile, const Database::PlayerProfileHero& hero);

}  // namespace Tarvex::Client
