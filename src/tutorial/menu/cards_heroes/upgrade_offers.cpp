/*
 * Decides from levels, copies and soft currency which card or hero upgrade the tutorial may offer.
 */
#include "tutorial/menu/cards_heroes/upgrade_offers.h"

#include "client/profile/profile_instance.h"
#include "data/database/levels.h"
#include "menu/heroes/hero_state.h"

namespace Tarvex::Client {

bool CardUpgradeAffordable(const ClientCardData& card, uint32_t soft) {
    // Level 0 is a card not owned; it and the top level are ruled out before the price is asked.
    if (card.level == 0 || Database::Levels::Instance().IsMaxLevel(card.level)) return false;
    return card.CanUpgrade() && card.SoftToUpgrade() <= soft;
}

std::optional<uint16_t> DeckCardToUpgrade(ProfileInstance& profile) {
    const CardSet* deck = profile.Decks().ActiveSet();
    if (!deck) return std::nullopt;
    const uint32_t soft = profile.Stock().GetCount(CurrencyType::Soft);
    for (const uint16_t card : deck->Cards()) {
        // An entry of 0 holds no card and is skipped before the inventory is asked.
        if (card != 0 && CardUpgradeAffordable(profile.inventory().GetCardData(card), soft)) return card;
    }
    return std::nullopt;
}

bool HeroUpgradeAffordable(const ProfileInstance& profile, const Database::PlayerProfileHero& hero) {
    const HeroUpgradeCost cost = UpgradeCost(hero);
    return !cost.atTop && profile.Stock().CanTake(CurrencyType::Soft, cost.soft);
}

}  // namespace Tarvex::Client
