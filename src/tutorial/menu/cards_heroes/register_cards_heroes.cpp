/*
 * Adds the card and hero upgrade steps to the engine's registry, one call per step type.
 */
#include "tutorial/menu/cards_heroes/register_cards_heroes.h"

#include "tutorial/menu/cards_heroes/card_steps.h"
#include "tutorial/menu/cards_heroes/hero_steps.h"

namespace Tarvex::Client {

void RegisterCardsHeroesSteps(Engine::Registry& registry) {
    registry.Add<OpenDecksList>();
    registry.Add<ScrollAllCards>();
    // This step and ChangeCardInDeckSoftTutorial are registered too, although their
    // CanStartTutorial returns false.
    registry.Add<AddNewCardToDeckSoftTutorial>();
    registry.Add<OpenCardWindow>();
    registry.Add<ChangeCardInDeckSoftTutorial>();
    registry.Add<UpgradeCard>();
    registry.Add<OpenHeroesList>();
    registry.Add<OpenHeroWindow>();
    registry.Add<UpgradeHero>();
}

}  // namespace Tarvex::Client
