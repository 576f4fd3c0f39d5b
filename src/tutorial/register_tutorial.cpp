/*
 * Adds the battle tutorial's message and pointer behaviours to the registry, then passes the same
 * registry to the menu tutorial and the cards and heroes steps.
 */
#include "tutorial/register_tutorial.h"

#include "tutorial/menu/cards_heroes/register_cards_heroes.h"
#include "tutorial/menu/register_menu_tutorial.h"
#include "tutorial/messages/tutorial_message_behaviour.h"
#include "tutorial/pointer/tutorial_pointer_behaviour.h"

namespace Tarvex::Client {

void RegisterTutorial(Engine::Registry& registry) {
    registry.Add<TutorialMessageBehaviour>();
    registry.Add<TutorialPointerBehaviour>();
    RegisterMenuTutorial(registry);
    RegisterCardsHeroesSteps(registry);
}

}  // namespace Tarvex::Client
