#include "devserver/observer/deck_commands.h"

#include "data/wire/message_types.h"

namespace Tarvex::Server {

namespace {
constexpr int32_t kDeckSlots = 8;
constexpr uint8_t kSwapCard = 1;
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

bool IsCardSwap(const Database::NetworkMessageRaw& command) {
    const size_t at = command.size;
    if (at + 6 > command.content.size()) return false;
    const auto id = [&](size_t offset) {
        return static_cast<uint16_t>(command.content[at + offset] | command.content[at + offset + 1] << 8);
    };
    return command.content[at] == static_cast<uint8_t>(Database::UserCommandType::DeckUpdate) &&
           command.content[at + 1] == kSwapCard && id(2) != 0 && id(4) != 0;
}

}  // namespace Tarvex::Server
