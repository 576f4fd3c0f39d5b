/*
 * Pads the decks of a profile with zeros up to 8 entries: a deck of five gains three, and one with
 * eight or more is left as it is.
 */
#include "devserver/observer/deck_commands.h"

namespace Tarvex::Server {

namespace {
constexpr int32_t kDeckSlots = 8;
}  // namespace

void PadDecks(Database::PlayerProfileInstance& profile) {
    for (int32_t number = 0; number < profile.sets.Count(); ++number) {
        Database::PlayerProfileDeck& deck = profile.sets[number];
        if (deck.list().Count() >= kDeckSlots) continue;
        Database::DatabaseList<uint16_t> cards = deck.list();
        while (cards.Count() < kDeckSlots) cards.Add(0);
        deck.list(cards);
    }
}

}  // namespace Tarvex::Server
