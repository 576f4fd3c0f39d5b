/*
 * Registers the behaviour classes of the deck editor with the scene registry passed in, the window
 * first, then its cards, panels, tabs and hero parts. It holds no state; the registry stays with
 * the caller.
 */
#include "menu/decks/register_menu_decks.h"

#include "menu/decks/deck_card.h"
#include "menu/decks/deck_hero.h"
#include "menu/decks/deck_panels.h"
#include "menu/decks/decks_window.h"

namespace Tarvex::Client {

void RegisterMenuDecks(Engine::Registry& registry) {
    registry.Add<DecksWindowBehaviour>();
    registry.Add<DeckCardBehaviour>();
    registry.Add<InDeckBehaviour>();
    registry.Add<NotFoundedCardBehaviour>();
    registry.Add<InDeckPanel>();
    registry.Add<InFoundDeckPanel>();
    registry.Add<DeckTabPanel>();
    registry.Add<TabButtonBehaviour>();
    registry.Add<DeckHeroBehaviour>();
    registry.Add<HeroDeckItem>();
    registry.Add<DeckAlertBoxBehaviour>();
}

}  // namespace Tarvex::Client
