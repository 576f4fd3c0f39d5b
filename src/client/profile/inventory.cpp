/*
 * Keeps the player's card collection and works out the badge counters for new cards and affordable
 * upgrades. The constructor fills it with starting cards, and Read later swaps in the profile's.
 * The lookups go through Find, a linear search by card id, and the price questions go to the level
 * tables. The counters also need the stock's soft currency and the active deck, which come through
 * the pointers that Attach stores.
 */
#include "client/profile/inventory.h"

#include <algorithm>

#include "client/profile/decks.h"
#include "client/profile/player_stock.h"
#include "data/database/design_data.h"
#include "data/database/settings.h"
#include "data/profile/player_profile.h"

namespace Tarvex::Client {
namespace {

using Database::UpgradeCostType;

// The price depends on the card's current level, so it must be asked before that level is raised.
uint32_t UpgradeCost(const ClientCardData& card, UpgradeCostType type) {
    return Database::Levels::Instance().GetCountToUpgradeCard(card.index, card.level, type);
}

}  // namespace

uint32_t ClientCardData::CardsToUpgrade() const { return UpgradeCost(*this, UpgradeCostType::CardsCount); }
uint32_t ClientCardData::SoftToUpgrade() const { return UpgradeCost(*this, UpgradeCostType::CardsSoft); }
uint32_t ClientCardData::ExpToUpgrade() const { return UpgradeCost(*this, UpgradeCostType::CardsAccountExp); }

// Having cards before a profile arrives lets DecksCollection draw its random decks from this
// inventory during construction.
Inventory::Inventory() : cardSettings_(Database::Settings::Get<Database::CardsSettings>()) {
    for (const auto& [card, arena] : Database::Cards::Instance().GetEnabledCardsByArena()) {
        cards_.push_back({.index = card, .level = cardSettings_.GetStartLevel(card), .count = 1, .isNew = false});
    }
}

// The pointers are borrowed. While they are null, the counters work with 0 soft currency and no
// deck.
void Inventory::Attach(const PlayerStock* stock, const DecksCollection* decks) {
    stock_ = stock;
    decks_ = decks;
}

// Replacing the vector invalidates pointers from Find and spans from AvailableCards, so neither
// may be kept across a profile update.
void Inventory::Read(const Database::PlayerProfileInstance& player) {
    std::vector<ClientCardData> cards;
    cards.reserve(static_cast<size_t>(player.cards.Count()));
    player.cards.Each([&](uint16_t index, const Database::PlayerProfileCard& card) {
        cards.push_back({.index = index, .level = card.level(), .count = card.count(), .isNew = card.isNew()});
    });
    cards_ = std::move(cards);
}

const ClientCardData* Inventory::Find(uint16_t index) const {
    const auto found = std::ranges::find(cards_, index, &ClientCardData::index);
    return found == cards_.end() ? nullptr : &*found;
}

ClientCardData Inventory::GetCardData(uint16_t index) const {
    const ClientCardData* card = Find(index);
    return card ? *card : ClientCardData{};
}

bool Inventory::HasCard(uint16_t cardID) const {
    const ClientCardData* card = Find(cardID);
    return card && card->level != 0;
}

// The event is raised for a card that is present even when its flag was already clear.
void Inventory::CardNewFlag(uint16_t index) {
    auto* card = const_cast<ClientCardData*>(Find(index));
    if (!card) return;
    card->isNew = false;
    AllertUpdated.Invoke();
}

bool Inventory::UpgradeCard(uint16_t sid) {
    auto* card = const_cast<ClientCardData*>(Find(sid));
    if (!card) return false;
    // Read before the level goes up, since the next level has its own cost. With 25 copies and a
    // cost of 20 at level 3, the card ends at level 4 with 5 copies.
    const uint32_t needed = card->CardsToUpgrade();
    card->level = static_cast<uint8_t>(card->level + 1);
    card->count = static_cast<uint16_t>(card->count - needed);
    return true;
}

void Inventory::CalculateUpgradesAndNewCards() {
    canUpgradeInDeck_ = 0;
    canUpgradeTotal_ = 0;
    newCards_ = 0;
    const uint32_t soft = stock_ ? stock_->GetCount(CurrencyType::Soft) : 0;
    const CardSet* deck = decks_ ? decks_->ActiveSet() : nullptr;
    for (const ClientCardData& card : cards_) {
        if (card.isNew) ++newCards_;
        // Each card is weighed alone against the whole balance. With 100 soft, two cards at 80
        // each both count, although only one can be bought.
        const uint32_t price = card.SoftToUpgrade();
        // A card at the top level has nothing left to buy: it never wears the badge.
        if (price == 0 || !card.CanUpgrade() || soft < price) continue;
        ++canUpgradeTotal_;
        if (deck && deck->HasCard(card.index)) ++canUpgradeInDeck_;
    }
}

int32_t Inventory::CanUpgradeCardsCountInDeck() {
    CalculateUpgradesAndNewCards();
    return canUpgradeInDeck_;
}

int32_t Inventory::CanUpgradeCardsCountTotal() {
    CalculateUpgradesAndNewCards();
    return canUpgradeTotal_;
}

int32_t Inventory::NewCardsCount() {
    CalculateUpgradesAndNewCards();
    return newCards_;
}

// An id that is not in the inventory reads as level 0 and so sinks towards the end. Levels 2, 2
// and 5 for ids 4, 9 and 7 give the order 7, 9, 4.
void Inventory::SortByLevel(std::span<uint16_t> cards) const {
    std::ranges::sort(cards, [&](uint16_t a, uint16_t b) {
        const uint8_t levelA = GetCardData(a).level;
        const uint8_t levelB = GetCardData(b).level;
        if (levelA != levelB) return levelA > levelB;
        return a > b;
    });
}

// Keeps the inventory's order and includes entries at level 0, which HasCard would reject.
std::vector<uint16_t> Inventory::AvailableCardsIndexes() const {
    std::vector<uint16_t> indexes;
    indexes.reserve(cards_.size());
    for (const ClientCardData& card : cards_) indexes.push_back(card.index);
    return indexes;
}

}  // namespace Tarvex::Client
