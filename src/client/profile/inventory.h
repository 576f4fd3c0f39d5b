#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "data/database/records.h"
#include "engine/core/event.h"

namespace Tarvex::Database {
class PlayerProfileInstance;
}

namespace Tarvex::Client {

class PlayerStock;
class DecksCollection;

/// One card of the collection. Level 0 means the player does not own it.
struct ClientCardData {
    uint16_t index = 0;
    uint8_t level = 0;
    uint16_t count = 0;
    bool isNew = false;

    /// Copies needed for the next level; 0 at the top level.
    uint32_t CardsToUpgrade() const;
    /// Soft currency that the next level costs; 0 at the top level.
    uint32_t SoftToUpgrade() const;
    /// Account experience that the next level grants.
    uint32_t ExpToUpgrade() const;
    /// Enough copies for the next level; the price is not looked at.
    bool CanUpgrade() const { return count >= CardsToUpgrade(); }
    void SetIsNew(bool value) { isNew = value; }
};

/// The player's cards, with the counters of the upgrade and new-card badges.
///
/// Until the first profile arrives it holds every enabled card once at its start level. The counters read the
/// mirror's stock and active deck, which the mirror attaches right after construction.
class Inventory : public Engine::Tracked {
public:
    Inventory();

    /// The mirror's stock and decks, which the counters read; both must outlive the inventory's use.
    void Attach(const PlayerStock* stock, const DecksCollection* decks);

    /// Replaces the cards with the profile's, in the profile's order.
    void Read(const Database::PlayerProfileInstance& player);

    /// The first entry with that card id, or an all-zero record.
    ClientCardData GetCardData(uint16_t index) const;
    /// Owned: an entry with that id and a level above 0.
    bool HasCard(uint16_t cardID) const;
    /// Clears the new flag of the card and raises AllertUpdated; nothing for an absent card.
    void CardNewFlag(uint16_t index);
    /// Raises the card's level locally and takes the copies of the old level; false for an absent card.
    bool UpgradeCard(uint16_t sid);

    // Each recounts all three counters and returns its own.
    int32_t CanUpgradeCardsCountInDeck();
    int32_t CanUpgradeCardsCountTotal();
    int32_t NewCardsCount();

    /// Sorts by level, higher first, then by card id, higher first.
    void SortByLevel(std::span<uint16_t> cards) const;

    std::span<const ClientCardData> AvailableCards() const { return cards_; }
    std::vector<uint16_t> AvailableCardsIndexes() const;
    const Database::CardsSettings& cardSettings() const { return cardSettings_; }

    /// A card's new flag changed.
    Engine::Event<> AllertUpdated;

private:
    void CalculateUpgradesAndNewCards();
    const ClientCardData* Find(uint16_t index) const;

    Database::CardsSettings cardSettings_{};
    int32_t canUpgradeInDeck_ = 0;
    int32_t canUpgradeTotal_ = 0;
    int32_t newCards_ = 0;
    std::vector<ClientCardData> cards_;
    const PlayerStock* stock_ = nullptr;
    const DecksCollection* decks_ = nullptr;
};

}  // namespace Tarvex::Client
