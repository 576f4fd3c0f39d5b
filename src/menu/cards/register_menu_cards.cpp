/*
 * Adds the behaviour types of the card windows and of the shared parameter rows to the registry
 * the caller passes in, with one Add call per type, and keeps no state of its own between calls.
 */
#include "menu/cards/register_menu_cards.h"

#include "menu/cards/card_upgrade_window.h"
#include "menu/cards/card_window.h"
#include "menu/cards/param_row.h"

namespace Tarvex::Client {

void RegisterMenuCards(Engine::Registry& registry) {
    registry.Add<ValueParamTextDefiner>();
    registry.Add<AdditionalValueParamTextDefiner>();
    registry.Add<HeroParamBehaviour>();
    registry.Add<HeroParamBarController>();
    registry.Add<HeroParamsChanger>();
    registry.Add<CardWindowDataBehaviour>();
    registry.Add<CardWindowBehaviour>();
    registry.Add<CardMiniWindowBehaviour>();
    registry.Add<CardGridUpBehaviour>();
    registry.Add<CardLevelUpAnimationsController>();
    registry.Add<LevelUpCardBehaviour>();
    registry.Add<CardUpgradeWindowBehavior>();
}

}  // namespace Tarvex::Client
