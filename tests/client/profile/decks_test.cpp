/*
 * Checks deck editing, the card lists built from a player's profile, and the small stock and
 * campaign records. DecksTest edits a lone CardSet, while CollectionTest changes the player tree
 * and hands it to the profile with Build, after which the lists and counters are read. An edit to
 * the tree shows in the profile only after the next Build. TakeObserverMessages empties the queue
 * as it reads, so each check sees just what was sent since the last call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/profile/profile_instance.h"
#include "data/database/design_data.h"
#include "tests/client/client_fixture.h"

namespace Tarvex::Client {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using Bytes = std::vector<uint8_t>;

class DecksTest : public ClientFixture {
protected:
    CardSet Deck(std::vector<uint16_t> cards) { return CardSet(world, std::move(cards), 1); }
};

TEST_F(DecksTest, ReplaceCardsSwapsOneCardAndNeverDuplicates) {
    struct Case {
        const char* name;
        std::vector<uint16_t> deck;
        uint16_t id1, id2;
        std::vector<uint16_t> after;
        bool sent;
    };
    // Id 0 stands for an empty slot. In the third case the first slot is already empty, and card 3
    // must still be found and its own slot cleared, giving {0, 2, 0}; putting 3 into the first
    // slot instead would leave {3, 2, 3}, with the card twice.
    const std::vector<Case> cases = {
        {"out for in", {1, 2, 3}, 2, 9, {1, 9, 3}, true},
        {"in for out, ids given the other way", {1, 2, 3}, 9, 2, {1, 9, 3}, true},
        {"taken out to an empty slot after an earlier one", {0, 2, 3}, 3, 0, {0, 2, 0}, true},
        {"an empty slot filled", {1, 0, 3}, 0, 5, {1, 5, 3}, true},
        {"both in the deck", {1, 2, 3}, 1, 3, {1, 2, 3}, false},
        {"neither in the deck", {1, 2, 3}, 7, 8, {1, 2, 3}, false},
    };
    for (const Case& each : cases) {
        CardSet deck = Deck(each.deck);
        int modified = 0;
        Engine::Tracked listener;
        deck.ModifyEvent.Add(listener, [&] { ++modified; });
        deck.ReplaceCards(each.id1, each.id2);
        EXPECT_THAT(deck.Cards(), ElementsAreArray(each.after)) << each.name;
        EXPECT_EQ(modified, each.sent ? 1 : 0) << each.name;
        const auto sent = TakeObserverMessages();
        if (each.sent) {
            // The ids are sent in the order they were given, so ReplaceCards(9, 2) sends 9 before
            // 2 although 2 is the card that leaves. The high bytes are 0 because the ids used here
            // are below 256.
            EXPECT_THAT(sent, ElementsAre(Bytes{62, 0, 1, static_cast<uint8_t>(each.id1), 0,
                                                static_cast<uint8_t>(each.id2), 0}))
                << each.name;
        } else {
            // A refused swap is silent: no event, no message, and the deck stays as it was.
            EXPECT_THAT(sent, IsEmpty()) << each.name;
        }
    }
}

TEST_F(DecksTest, AnEmptySlotCountsAsNoManaAndMakesTheDeckIncomplete) {
    const auto& cards = Database::Cards::Instance();
    CardSet deck = Deck({1, 0, 3, 0});
    // The sum of the two costs is divided by all four slots, not by the two cards present.
    EXPECT_FLOAT_EQ(deck.AverageMana(), (cards.Find(1)->manaCost + cards.Find(3)->manaCost) / 4.f);
    EXPECT_EQ(deck.stringPresetation(), "1,0,3,0,");
}

class CollectionTest : public ClientFixture {
protected:
    ProfileInstance profile{world};
    std::shared_ptr<Database::PlayerProfileInstance> player = NewProfile();
    // Bound to the collection inside profile, so it must be declared after it. The tests go on
    // reading through it after later builds.
    DecksCollection& decks = profile.Decks();

    // A failed ASSERT leaves only this helper, not the test that called it.
    void Build() { ASSERT_TRUE(profile.BuildFromObserverInstance(player, true)); }
    /// A new tree whose first deck holds `cards`.
    void NextDeck(const std::vector<uint16_t>& cards) {
        // The edits go into a copy, so the tree object that an earlier Build received is not the
        // one being changed.
        player = std::make_shared<Database::PlayerProfileInstance>(*player);
        Database::DatabaseList<uint16_t> list;
        for (const uint16_t card : cards) list.Add(card);
        player->sets[0].list(list);
    }
};

TEST_F(CollectionTest, CardsLandInTheListOfTheirState) {
    Build();
    // Copied because inDeck[0] is still needed after the profile is built again below.
    const auto inDeck = std::vector<uint16_t>(decks.In_deck().begin(), decks.In_deck().end());
    ASSERT_FALSE(inDeck.empty());
    for (const uint16_t card : decks.Unavailable()) EXPECT_FALSE(decks.IsOpenedCard(card)) << card;
    for (const uint16_t card : decks.In_collection()) {
        EXPECT_TRUE(profile.inventory().HasCard(card)) << card;
        EXPECT_FALSE(decks.IsCardInDeck(card, 0)) << card;
    }
    // A card of the deck that the player does not own is among the cards not found.
    NextDeck({inDeck[0], 0, 0, 0, 0, 0, 0, 0});
    // The deck keeps naming the card while the player no longer owns it.
    player->cards.Remove(Database::IndexKey(inDeck[0]));
    Build();
    EXPECT_THAT(decks.NotFound(), testing::Contains(inDeck[0]));
    EXPECT_FALSE(decks.IsFullDeck());
}

TEST_F(CollectionTest, SortOrdersAreTotalAndTheDownOrdersReverseTheUpOrders) {
    Build();
    std::vector<uint16_t> cards;
    for (const auto& [card, arena] : Database::Cards::Instance().GetEnabledCardsByArena()) cards.push_back(card);
    // Sorts a copy, so that every order starts from the same sequence of cards.
    const auto sorted = [&](CardSortType sort) {
        std::vector<uint16_t> copy = cards;
        decks.Sort(copy, sort);
        return copy;
    };
    // An exact reversal is possible only if ties are settled too, and the other way round in the
    // down order. If equal cards kept their input order, both results would list them alike and
    // the comparison would fail.
    for (const auto [up, down] : {std::pair{CardSortType::EtherUp, CardSortType::EtherDown},
                                  std::pair{CardSortType::RarityUp, CardSortType::RarityDown}}) {
        std::vector<uint16_t> reversed = sorted(down);
        std::ranges::reverse(reversed);
        EXPECT_EQ(sorted(up), reversed);
    }
    const auto byMana = sorted(CardSortType::EtherUp);
    for (size_t i = 1; i < byMana.size(); ++i) {
        const auto& cardsTable = Database::Cards::Instance();
        const int before = cardsTable.Find(byMana[i - 1])->manaCost;
        const int after = cardsTable.Find(byMana[i])->manaCost;
        // At equal mana the higher id comes first in the up order: cards 4 and 9 of the same cost
        // are listed as 9, 4.
        EXPECT_TRUE(before < after || (before == after && byMana[i - 1] > byMana[i]));
    }
}

TEST_F(CollectionTest, NextSortWrapsAndIsSent) {
    Build();
    // Drops what the build itself sent, so that the last check sees the sort message alone.
    TakeObserverMessages();
    // RarityDown is the last sort, so the next step wraps to Level, which is sent as 0. The
    // listener is added afterwards and counts only the change made by NextSort.
    decks.SetSort(static_cast<uint8_t>(CardSortType::RarityDown));
    int sortChanges = 0;
    Engine::Tracked listener;
    decks.SortChangeEvent.Add(listener, [&] { ++sortChanges; });
    decks.NextSort();
    EXPECT_EQ(decks.CurrentSort(), CardSortType::Level);
    EXPECT_EQ(sortChanges, 1);
    EXPECT_THAT(TakeObserverMessages(), ElementsAre(Bytes{62, 0, 5, 0}));
}

TEST_F(CollectionTest, UpgradeCountersSkipCardsAtTheTopAndCountNewCards) {
    const auto inDeck = player->sets[0].list().At(0);
    // Plenty of coins and copies, so that only the level decides whether the card can be upgraded.
    player->currency.soft(1'000'000);
    player->cards[inDeck].count(5000);
    player->cards[inDeck].level(2);
    player->cards[inDeck].isNew(true);
    Build();
    EXPECT_EQ(profile.inventory().CanUpgradeCardsCountInDeck(), 1);
    EXPECT_EQ(profile.inventory().NewCardsCount(), 1);

    player = std::make_shared<Database::PlayerProfileInstance>(*player);
    // At the top level the card leaves the upgrade count, but the copied isNew flag still counts
    // it as new.
    player->cards[inDeck].level(Database::Levels::Instance().MaxLevel());
    Build();
    EXPECT_EQ(profile.inventory().CanUpgradeCardsCountTotal(), 0);
    EXPECT_EQ(profile.inventory().NewCardsCount(), 1);
}

TEST(PlayerStock, TakingNeedsAnItemExceptForRealMoneyOrNothing) {
    PlayerStock stock;
    stock.SetItem(CurrencyType::Soft, 10);
    // Neither Real nor AccountExp was ever set. Real can be taken in any amount here, AccountExp
    // only in the amount of zero.
    EXPECT_TRUE(stock.CanTake(CurrencyType::Real, 99));
    EXPECT_TRUE(stock.CanTake(CurrencyType::AccountExp, 0));
    EXPECT_FALSE(stock.CanTake(CurrencyType::AccountExp, 1));
    // A refused take must leave the stock alone: the 4 taken next come off the full 10 and leave
    // 6.
    EXPECT_FALSE(stock.take(CurrencyType::Soft, 11));
    EXPECT_TRUE(stock.take(CurrencyType::Soft, 4));
    EXPECT_EQ(stock.GetCount(CurrencyType::Soft), 6u);
}

TEST(PlayerCampaign, LivesNeverGoBelowZero) {
    PlayerCampaign campaign;
    campaign.Data.lives.free = 3;
    // Three free lives less five attempts would be -2, and HitPoints stops at 0.
    campaign.Read({.attempts = 5, .max_progress = 2, .complete = {1, 2}});
    EXPECT_EQ(campaign.HitPoints, 0);
    EXPECT_EQ(campaign.MissionsDone, 2);
    // One purchase brings back all three lives; adding one to the zero shown would give 1.
    campaign.BuyHP(1);
    EXPECT_EQ(campaign.HitPoints, 3);
}

}  // namespace
}  // namespace Tarvex::Client
