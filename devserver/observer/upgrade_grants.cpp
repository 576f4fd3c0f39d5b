#include "devserver/observer/upgrade_grants.h"

#include <algorithm>

namespace Tarvex::Server {

using Database::Levels;
using Database::UpgradeCostType;

namespace {

/// The coins that the next level of the deck's first card below the top level needs, once its copies are there.
uint32_t GrantCardCopies(Database::PlayerProfileInstance& profile, Database::DesignData& design) {
    Levels& levels = design.levels;
    const Database::PlayerProfileDeck& deck = profile.sets.At(profile.config.deck());
    for (const uint16_t index : deck.list()) {
        Database::PlayerProfileCard* card = profile.cards.GetByIndex(index);
        if (!card || card->level() == 0 || levels.IsMaxLevel(card->level())) continue;
        const uint32_t copies = levels.GetCountToUpgradeCard(index, card->level(), UpgradeCostType::CardsCount);
        const uint32_t soft = levels.GetCountToUpgradeCard(index, card->level(), UpgradeCostType::CardsSoft);
        if (copies == Levels::kUnaffordable || soft == Levels::kUnaffordable) continue;
        card->count(static_cast<uint16_t>(std::max<uint32_t>(card->count(), copies)));
        card->isNew(false);
        return soft;
    }
    return 0;
}

/// The coins that the deck hero's next level needs; 0 for a hero not owned or at the top level.
uint32_t HeroPrice(const Database::PlayerProfileInstance& profile, Database::DesignData& design) {
    Levels& levels = design.levels;
    const Database::PlayerProfileDeck& deck = profile.sets.At(profile.config.deck());
    const Database::PlayerProfileHero* hero = profile.heroes.Find(deck.heroID());
    if (!hero || levels.IsMaxLevel(hero->level())) return 0;
    const uint32_t soft = levels.GetToUpgradeCount(hero->level(), UpgradeCostType::HeroSoft);
    return soft == Levels::kUnaffordable ? 0 : soft;
}

}  // namespace

void GrantFirstUpgrades(Database::PlayerProfileInstance& profile, Database::DesignData& design) {
    const uint32_t coins = GrantCardCopies(profile, design) + HeroPrice(profile, design);
    profile.currency.soft(std::max(profile.currency.soft(), coins));
}

}  // namespace Tarvex::Server
