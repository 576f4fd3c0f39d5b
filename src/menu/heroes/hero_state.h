#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/database/unit_tables.h"
#include "data/profile/player_profile.h"

namespace Tarvex::Client {

class ButtonWithPriceViewBehaviour;
class ProfileInstance;

/// How the hero window sees a hero.
enum class HeroState : uint8_t { None = 0, Exists = 1, NeedBuy = 2, NeedOpen = 3 };

/// A hero's standing for the player: its state, the owned record and the number of its unlocking arena.
struct HeroStanding {
    HeroState state = HeroState::None;
    Database::PlayerProfileHero owned;
    /// Counted from 0 along the arena queue; 0 when no arena unlocks the hero, 1 for no design record.
    uint8_t arena = 0;
};

/// The number of the arena that unlocks the hero, from 0; none when no arena of the queue lists it.
std::optional<uint8_t> UnlockArena(const Database::BinaryHero& hero);

/// The player has opened the hero's window (the server lists it as viewed).
bool HasViewed(const ProfileInstance& profile, uint16_t hero);

/// The hero window's classification: owned, may be bought, or locked (also while the battle tutorial lasts).
HeroStanding CheckHero(const ProfileInstance& profile, uint16_t hero);

/// The next (or previous) hero of the heroes order that is owned or may be bought; none at the end, no wrapping.
/// A hero not in the order starts the forward scan at the first position and has no previous hero.
std::optional<uint16_t> NextHero(const ProfileInstance& profile, const std::vector<uint16_t>& order, uint16_t shown);
std::optional<uint16_t> PreviousHero(const ProfileInstance& profile, const std::vector<uint16_t>& order,
                                     uint16_t shown);

/// The price on a buy button; a hero without one (won in its arena) reads Buy.
void ShowHeroPrice(ButtonWithPriceViewBehaviour& button, const Database::HeroPrice& price);

/// The soft price of the owned hero's next level, and the account experience it gives; both 0 at the top level.
struct HeroUpgradeCost {
    bool atTop = false;
    uint32_t soft = 0;
    uint32_t experience = 0;
};
HeroUpgradeCost UpgradeCost(const Database::PlayerProfileHero& hero);

}  // namespace Tarvex::Client
