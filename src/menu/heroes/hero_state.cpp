/*
 * Answers questions about one hero from the profile and the design tables: its unlocking arena,
 * whether it is owned, for sale or locked, its neighbours in the order, and the cost of its next
 * level. CheckHero is the core, and both scans filter the order through it. No state is kept here,
 * so an answer holds just for the profile as it was at the call.
 */
#include "menu/heroes/hero_state.h"

#include <algorithm>

#include "client/profile/profile_instance.h"
#include "data/database/levels.h"
#include "data/database/locales.h"
#include "data/database/settings.h"
#include "engine/ui/text.h"
#include "widgets/offers.h"

namespace Tarvex::Client {

std::optional<uint8_t> UnlockArena(const Database::BinaryHero& hero) {
    Database::BinaryBattlefields arena;
    if (!hero.GetLockedByArena(arena)) return std::nullopt;
    return Database::Settings::Get<Database::ArenaSettings>().GetNumber(arena.index);
}

bool HasViewed(const ProfileInstance& profile, uint16_t hero) {
    const std::vector<uint16_t>& viewed = profile.ViewedHeroes();
    return std::ranges::find(viewed, hero) != viewed.end();
}

HeroStanding CheckHero(const ProfileInstance& profile, uint16_t hero) {
    HeroStanding standing;
    const Database::BinaryHero* record = Database::Heroes::Instance().Find(hero);
    if (!record) {
        // The state stays None, which the hero window's InitData handles like a locked hero.
        standing.arena = 1;
        return standing;
    }
    if (profile.GetPlayerHero(hero, standing.owned)) {
        standing.state = HeroState::Exists;
        return standing;
    }
    const std::optional<uint8_t> arena = UnlockArena(*record);
    if (!arena) {
        standing.state = HeroState::NeedBuy;
        return standing;
    }
    standing.arena = *arena;
    // An arena equal to the current one is already open: with the player in number 3, a hero of
    // arena 3 may be bought and one of arena 4 is locked.
    const bool beyond = *arena > profile.CurrentArena().number;
    standing.state = beyond || profile.IsBattleTutorial() ? HeroState::NeedOpen : HeroState::NeedBuy;
    return standing;
}

namespace {

bool Steppable(const ProfileInstance& profile, uint16_t hero) {
    const HeroState state = CheckHero(profile, hero).state;
    return state == HeroState::Exists || state == HeroState::NeedBuy;
}

}  // namespace

std::optional<uint16_t> NextHero(const ProfileInstance& profile, const std::vector<uint16_t>& order, uint16_t shown) {
    const auto at = std::ranges::find(order, shown);
    // The scan starts after the shown hero: in the order 5, 8, 9 with 8 shown, the first one
    // tested is 9.
    const auto from = at == order.end() ? order.begin() : at + 1;
    for (auto it = from; it != order.end(); ++it) {
        if (Steppable(profile, *it)) return *it;
    }
    return std::nullopt;
}

std::optional<uint16_t> PreviousHero(const ProfileInstance& profile, const std::vector<uint16_t>& order,
                                     uint16_t shown) {
    const auto at = std::ranges::find(order, shown);
    // Without this return the loop would walk back from the end and answer with the last hero of
    // the order.
    if (at == order.end()) return std::nullopt;
    for (auto it = at; it != order.begin();) {
        // Stepping back before the test keeps end() from being dereferenced and skips the shown
        // hero itself.
        --it;
        if (Steppable(profile, *it)) return *it;
    }
    return std::nullopt;
}

void ShowHeroPrice(ButtonWithPriceViewBehaviour& button, const Database::HeroPrice& price) {
    button.SetHeroPrice(price);
    const bool priced = price.isSoft() || price.isHard() || price.isReal();
    // This comes after SetHeroPrice so that the label set here is the one that stays.
    if (!priced && button.PriceText) button.PriceText->SetText(Database::Locales::Get("locale:8802"));
}

HeroUpgradeCost UpgradeCost(const Database::PlayerProfileHero& hero) {
    Database::Levels& levels = Database::Levels::Instance();
    // The costs stay 0 here, so callers test atTop first; a price of 0 alone would look
    // affordable.
    if (levels.IsMaxLevel(hero.level())) return {.atTop = true};
    return {.soft = hero.UpdatePrice(levels), .experience = hero.ExpForUpgrade(levels)};
}

}  // namespace Tarvex::Client
