#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/profile/menu_state.h"
#include "engine/core/event.h"

namespace Tarvex::Database {
class PlayerProfileDeck;
template <class T>
class DatabaseList;
}  // namespace Tarvex::Database

namespace Tarvex::Client {

class ClientWorld;
class Inventory;

/// The orders of the collection list. The Down orders are the exact reverse of their Up orders.
using Database::CardSortType;
inline constexpr uint8_t kCardSortTypeCount = 6;

/// One deck: its card slots (0 is an empty slot) and its hero.
class CardSet {
public:
    CardSet(ClientWorld& world, std::vector<uint16_t> cards, uint16_t heroID);
    /// A random deck of up to `setSize` distinct cards that the inventory holds, ids ascending.
    CardSet(ClientWorld& world, const Inventory& inventory, uint8_t setSize);

    /// Swaps `ID1` out for `ID2` when the deck holds `ID1`, else `ID2` out for `ID1` when it holds `ID2`, sends
    /// the swap and raises ModifyEvent. Nothing happens when the deck holds neither, or already holds the
    /// non-zero card that would come in.
    void ReplaceCards(uint16_t ID1, uint16_t ID2);
    bool HasCard(uint16_t index) const;
    /// Stores a different hero and raises ChangeHeroEvent; nothing for the same hero.
    void SetHero(uint16_t heroID);
    /// The design mana costs of the slots over the number of slots; an empty slot or unknown card counts 0.
    float AverageMana() const;
    /// Every slot's card id followed by a comma.
    std::string stringPresetation() const;

    std::span<const uint16_t> Cards() const { return cards_; }
    uint16_t HeroID() const { return heroID_; }

    Engine::Event<> ModifyEvent;
    Engine::Event<> ChangeHeroEvent;

private:
    ClientWorld& world_;
    uint16_t heroID_ = 1;
    std::vector<uint16_t> cards_;
};

/// The decks, the active one, and the card lists of the deck editor derived from them.
class DecksCollection : public Engine::Tracked {
public:
    static constexpr uint8_t kRandomDecks = 5;
    static constexpr uint8_t kDeckSize = 8;

    /// Five random decks over the inventory, none active yet.
    DecksCollection(ClientWorld& world, Inventory& inventory);

    /// Makes deck `ID` active and rebuilds the lists. When `send` is true and the id differs from the active
    /// one, the choice is sent to the server first. A deck number past the decks falls back to deck 0.
    void ChooseSet(uint8_t ID, bool send = true);
    void UpdateSet();
    /// Sorts the enabled cards into the collection lists and raises DeckChangeEvent.
    void UpdateCollectionList();
    void RebuildCollection() { UpdateCollectionList(); }
    /// The next sort order (wrapping), sent to the server; sorts the collection and raises SortChangeEvent.
    void NextSort();
    void SetSort(uint8_t sort) { currentSort_ = static_cast<CardSortType>(sort); }
    /// The cards opened up to arena `number`.
    void UpdateAvailable(uint8_t number);
    bool IsOpenedCard(uint16_t cardID) const;
    /// One new deck a profile deck, in order; the active deck is left to ChooseSet.
    void ResetDecks(const Database::DatabaseList<Database::PlayerProfileDeck>& decks);
    /// Deck index 0 is the active deck.
    bool IsCardInDeck(uint16_t index, uint8_t deckIndex) const;
    /// No slot of the active deck is empty.
    bool IsFullDeck() const;
    /// The localised name of the sort order.
    std::string CurrentSortName() const;
    /// Sorts `cards` by `sort`; every order ends in a tie-break on the id, so it is total.
    void Sort(std::vector<uint16_t>& cards, CardSortType sort) const;

    const std::vector<std::shared_ptr<CardSet>>& CardSets() const { return cardSets_; }
    /// The active deck; null before the first ChooseSet.
    CardSet* ActiveSet() const { return activeSet_.get(); }
    int32_t Active_set_id() const { return activeSetId_; }
    Inventory& inventory() const { return inventory_; }
    std::span<const uint16_t> In_deck() const;
    const std::vector<uint16_t>& In_collection() const { return inCollection_; }
    const std::vector<uint16_t>& Unavailable() const { return unavailable_; }
    const std::vector<uint16_t>& NotFound() const { return notFound_; }
    CardSortType CurrentSort() const { return currentSort_; }
    const std::vector<uint16_t>& AvailableCards() const { return availableCards_; }
    void AvailableCards(std::vector<uint16_t> cards) { availableCards_ = std::move(cards); }

    Engine::Event<> DeckChangeEvent;
    Engine::Event<> SortChangeEvent;

private:
    ClientWorld& world_;
    std::vector<std::shared_ptr<CardSet>> cardSets_;
    std::shared_ptr<CardSet> activeSet_;
    int32_t activeSetId_ = 0;
    Inventory& inventory_;
    std::vector<uint16_t> inCollection_;
    std::vector<uint16_t> unavailable_;
    std::vector<uint16_t> notFound_;
    CardSortType currentSort_ = CardSortType::Level;
    std::vector<uint16_t> availableCards_;
};

}  // namespace Tarvex::Client
