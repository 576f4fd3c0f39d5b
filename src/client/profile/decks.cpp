/*
 * Holds the player's decks and sorts the enabled cards into lists around the active deck. Editing
 * a deck sends the change and raises its ModifyEvent, on which the collection rebuilds its lists
 * and raises DeckChangeEvent in turn. Random decks stand in until ResetDecks brings the profile's.
 * Neither ResetDecks nor UpdateAvailable refreshes the active deck or the lists, so ChooseSet or
 * UpdateSet has to follow them.
 */
#include "client/profile/decks.h"

#include <algorithm>
#include <random>

#include "client/app/client_world.h"
#include "client/net/network_message_helper.h"
#include "client/profile/inventory.h"
#include "data/database/design_data.h"
#include "data/database/locales.h"
#include "data/database/settings.h"
#include "data/lifetimes.h"
#include "data/profile/profile_records.h"
#include "engine/core/random.h"

namespace Tarvex::Client {
namespace {

/// The deck sorting's random source, seeded once for each client.
struct SeededRandom {
    Engine::Random random{std::random_device{}()};
};

Engine::Random& DeckRandom() { return Database::ClientLifetime().Of<SeededRandom>().random; }

const Database::BinaryCard* CardRecord(uint16_t id) { return Database::Cards::Instance().Find(id); }
// A card missing from the table costs 0 and so comes first in the Up order; rarity and arena below
// work the same way.
uint8_t ManaCost(uint16_t id) {
    const auto* card = CardRecord(id);
    return card ? card->manaCost : 0;
}
uint8_t RarityOf(uint16_t id) {
    const auto* card = CardRecord(id);
    return card ? static_cast<uint8_t>(card->rarity) : 0;
}
uint8_t ArenaOf(uint16_t id) {
    const auto* arena = Database::Cards::Instance().GetEnabledCardsByArena().Find(id);
    return arena ? *arena : 0;
}

/// Three-way comparison of an Up order: the key lower first, then the id higher first.
int CompareUp(int keyA, int keyB, uint16_t a, uint16_t b) {
    // Keys 3 and 5 give -1. With equal keys, id 12 comes before id 7, so 0 is returned only for
    // the same card.
    if (keyA != keyB) return keyA < keyB ? -1 : 1;
    if (a != b) return a > b ? -1 : 1;
    return 0;
}

}  // namespace

CardSet::CardSet(ClientWorld& world, std::vector<uint16_t> cards, uint16_t heroID)
    : world_(world), heroID_(heroID), cards_(std::move(cards)) {}

CardSet::CardSet(ClientWorld& world, const Inventory& inventory, uint8_t setSize) : world_(world) {
    const auto entries = inventory.AvailableCards();
    // Only distinct cards with copies qualify; stopping at their number keeps the draw from running for ever.
    std::vector<uint16_t> drawable;
    for (const ClientCardData& card : entries) {
        if (card.count != 0 && std::ranges::find(drawable, card.index) == drawable.end())
            drawable.push_back(card.index);
    }
    // For a set size of 8, with 20 entries of which 5 are distinct cards with copies, the target
    // is 5.
    const size_t target = std::min<size_t>({setSize, entries.size(), drawable.size()});
    // Draws are repeated until enough succeed: an entry without copies or already chosen adds
    // nothing, and the loop simply draws again.
    while (cards_.size() < target) {
        const ClientCardData& card =
            entries[static_cast<size_t>(DeckRandom().Range(0, static_cast<int>(entries.size())))];
        if (card.count != 0 && !HasCard(card.index)) cards_.push_back(card.index);
    }
    std::ranges::sort(cards_);
}

// The two ids may come in either order: with 7 in the deck and 9 not, both (7, 9) and (9, 7) put 9
// in the slot of 7. If neither is in the deck, nothing happens. An id of 0 stands for an empty
// slot, so (7, 0) clears the slot of 7, and (0, 9) fills the first empty slot.
void CardSet::ReplaceCards(uint16_t ID1, uint16_t ID2) {
    uint16_t out = ID1;
    uint16_t in = ID2;
    if (!HasCard(ID1)) {
        if (!HasCard(ID2)) return;
        std::swap(out, in);
    }
    // Putting in a card the deck already holds would hold it twice.
    if (in != 0 && HasCard(in)) return;
    // Sent only after the checks, so a refused exchange sends nothing. The ids go out in the
    // caller's order, not as the swapped out and in.
    NetworkMessageHelper::ChangeCardInDeck(world_, ID1, ID2);
    *std::ranges::find(cards_, out) = in;
    ModifyEvent.Invoke();
}

bool CardSet::HasCard(uint16_t index) const { return std::ranges::find(cards_, index) != cards_.end(); }

void CardSet::SetHero(uint16_t heroID) {
    // Choosing the same hero again raises no event.
    if (heroID == heroID_) return;
    heroID_ = heroID;
    ChangeHeroEvent.Invoke();
}

float CardSet::AverageMana() const {
    if (cards_.empty()) return 0;
    int32_t sum = 0;
    // An empty slot adds no mana but still counts in the divisor: costs 3, 5 and 4 with one empty
    // slot average 12 / 4 = 3.
    for (const uint16_t card : cards_) sum += card == 0 ? 0 : ManaCost(card);
    return static_cast<float>(sum) / static_cast<float>(cards_.size());
}

std::string CardSet::stringPresetation() const {
    std::string text;
    for (const uint16_t card : cards_) text += std::to_string(card) + ",";
    return text;
}

DecksCollection::DecksCollection(ClientWorld& world, Inventory& inventory) : world_(world), inventory_(inventory) {
    // This fills the decks but makes none active; until a set is chosen, In_deck gives an empty
    // span.
    for (uint8_t deck = 0; deck < kRandomDecks; ++deck) {
        cardSets_.push_back(std::make_shared<CardSet>(world, inventory, kDeckSize));
    }
}

void DecksCollection::ChooseSet(uint8_t ID, bool send) {
    if (cardSets_.empty()) return;
    // The fallback to the first deck comes before the comparison and the send, so the id sent is
    // the one really used.
    if (ID >= cardSets_.size()) ID = 0;
    if (send && ID != activeSetId_) NetworkMessageHelper::ChangeDeck(world_, ID);
    activeSetId_ = ID;
    UpdateSet();
}

void DecksCollection::UpdateSet() {
    // at() throws if the active id is beyond the decks, which can happen when ResetDecks has
    // brought fewer; ChooseSet corrects the id first.
    activeSet_ = cardSets_.at(static_cast<size_t>(activeSetId_));
    activeSet_->ModifyEvent.Add(*this, [this] { UpdateCollectionList(); });
    UpdateCollectionList();
}

std::span<const uint16_t> DecksCollection::In_deck() const {
    return activeSet_ ? activeSet_->Cards() : std::span<const uint16_t>{};
}

// A card not yet opened goes to unavailable_, an opened one the player lacks to notFound_, and an
// owned one to inCollection_. An opened, owned card in the active deck lands in none of the three.
void DecksCollection::UpdateCollectionList() {
    // By arena, lowest first; cards of one arena keep the table's order.
    struct Enabled {
        uint8_t arena;
        size_t position;
        uint16_t card;
        // Compares the members in the order declared, so that order matters: arena first, then
        // position. Positions are unique, which is how a sort that is not stable still keeps the
        // table's order within an arena.
        auto operator<=>(const Enabled&) const = default;
    };
    std::vector<Enabled> enabled;
    for (const auto& [card, arena] : Database::Cards::Instance().GetEnabledCardsByArena()) {
        enabled.push_back({arena, enabled.size(), card});
    }
    std::ranges::sort(enabled);
    inCollection_.clear();
    unavailable_.clear();
    notFound_.clear();
    for (const auto& [arena, position, card] : enabled) {
        // Tested before ownership, so a card the player owns but has not opened counts as
        // unavailable.
        if (!IsOpenedCard(card)) {
            unavailable_.push_back(card);
        } else if (inventory_.HasCard(card)) {
            if (!activeSet_ || !activeSet_->HasCard(card)) inCollection_.push_back(card);
        } else {
            notFound_.push_back(card);
        }
    }
    // Only the collection follows the chosen order; the other two lists stay ordered by arena.
    Sort(inCollection_, currentSort_);
    DeckChangeEvent.Invoke();
}

void DecksCollection::Sort(std::vector<uint16_t>& cards, CardSortType sort) const {
    const auto compare = [&](uint16_t a, uint16_t b) -> int {
        switch (sort) {
            case CardSortType::Level: break;
            case CardSortType::Arena: return CompareUp(ArenaOf(a), ArenaOf(b), a, b);
            case CardSortType::EtherUp: return CompareUp(ManaCost(a), ManaCost(b), a, b);
            // The negation turns the tie-break round as well: of two cards with equal cost, ids 12
            // and 7, the Up order puts 12 first and the Down order 7.
            case CardSortType::EtherDown: return -CompareUp(ManaCost(a), ManaCost(b), a, b);
            case CardSortType::RarityUp: return CompareUp(RarityOf(a), RarityOf(b), a, b);
            case CardSortType::RarityDown: return -CompareUp(RarityOf(a), RarityOf(b), a, b);
        }
        // Level, and any unknown order: the higher level first, then the higher id.
        const int levelA = inventory_.GetCardData(a).level;
        const int levelB = inventory_.GetCardData(b).level;
        if (levelA != levelB) return levelA > levelB ? -1 : 1;
        return a == b ? 0 : (a > b ? -1 : 1);
    };
    // Different ids never compare as equal, so the result does not depend on the order the cards
    // came in.
    std::ranges::sort(cards, [&](uint16_t a, uint16_t b) { return compare(a, b) < 0; });
}

void DecksCollection::NextSort() {
    // The modulo leads from the last order back to value 0, so the enum's values must run from 0
    // without gaps and kCardSortTypeCount must match them.
    currentSort_ = static_cast<CardSortType>((static_cast<uint8_t>(currentSort_) + 1) % kCardSortTypeCount);
    NetworkMessageHelper::NextSort(world_, static_cast<uint8_t>(currentSort_));
    // The same cards in a new order: the lists need no rebuilding, so SortChangeEvent is raised
    // and not DeckChangeEvent.
    Sort(inCollection_, currentSort_);
    SortChangeEvent.Invoke();
}

void DecksCollection::UpdateAvailable(uint8_t number) {
    // Cards move between the lists only at the next UpdateCollectionList.
    availableCards_ = Database::Settings::Get<Database::ArenaSettings>().GetAvailableCards(number);
}

bool DecksCollection::IsOpenedCard(uint16_t cardID) const {
    return std::ranges::find(availableCards_, cardID) != availableCards_.end();
}

void DecksCollection::ResetDecks(const Database::DatabaseList<Database::PlayerProfileDeck>& decks) {
    std::vector<std::shared_ptr<CardSet>> sets;
    for (const Database::PlayerProfileDeck& deck : decks) {
        sets.push_back(std::make_shared<CardSet>(world_, std::vector<uint16_t>(deck.list().begin(), deck.list().end()),
                                                 deck.heroID()));
    }
    // The active set is held by its own shared pointer, so it outlives this replacement and stays
    // in use until a set is chosen again.
    cardSets_ = std::move(sets);
}

bool DecksCollection::IsCardInDeck(uint16_t index, uint8_t deckIndex) const {
    // Index 0 asks about the active deck, whichever that is; other indices name a deck by
    // position, and one past the end gives false.
    if (deckIndex == 0) return activeSet_ && activeSet_->HasCard(index);
    return deckIndex < cardSets_.size() && cardSets_[deckIndex]->HasCard(index);
}

// A single slot holding 0 makes the deck not full.
bool DecksCollection::IsFullDeck() const { return std::ranges::find(In_deck(), uint16_t{0}) == In_deck().end(); }

std::string DecksCollection::CurrentSortName() const {
    switch (currentSort_) {
        case CardSortType::Arena: return Database::Locales::Get("locale:958");
        case CardSortType::EtherUp: return Database::Locales::Get("locale:961");
        case CardSortType::EtherDown: return Database::Locales::Get("locale:1486");
        case CardSortType::RarityUp: return Database::Locales::Get("locale:964");
        case CardSortType::RarityDown: return Database::Locales::Get("locale:967");
        case CardSortType::Level: break;
    }
    return Database::Locales::Get("locale:955");
}

}  // namespace Tarvex::Client
