/*
 * Runs the shop's daily deals panel over four deals and a player who can afford little, and
 * watches where each tap leads. The free deal is sent at once, a card deal goes to the recording
 * shop for confirmation, and a box deal goes to the box pop-up. Funds are checked at the purchase
 * step: a shortfall of coins opens the coins window, one of gems leads to the bank, and otherwise
 * a message goes out. Profile changes need a rebuild, and clearing and initialising the panel
 * draws the offers anew.
 */
#include "economy/shop/deals/daily_deals_panel.h"
#include "tests/menu/menu_fixture.h"

namespace Tarvex::Client {
namespace {

using Database::DailyDealsTreasureType;
using Database::PlayerDailyDealsItem;

/// A shop window that keeps what the daily deals asked of it.
class RecordingShop : public Testing::CountingWindow, public DealsShop {
public:
    // Keeps the purchase callback and does not run it, so a test can look at the state between the
    // tap and the confirmation and then confirm by calling `confirm`.
    void OpenConfirmDailyPurchasePopup(const PlayerDailyDealsItem&, uint16_t index, BasicOfferBehaviour*,
                                       Purchase buy) override {
        confirmed.push_back(index);
        confirm = std::move(buy);
    }
    void OpenLootBoxPopUpWindow(LootBoxViewBehaviour*, const PlayerDailyDealsItem&, uint16_t index,
                                BasicOfferBehaviour*, Purchase) override {
        boxes.push_back(index);
    }
    void OpenLootBoxWindow(LootBoxViewBehaviour*) override { ++openings; }
    void RedirectToSection(RedirectMenuSection section) override { sections.push_back(section); }

    std::vector<uint16_t> confirmed, boxes;
    std::vector<RedirectMenuSection> sections;
    Purchase confirm;
    int openings = 0;
};

// Prices come as coins first, then gems, and a deal with both at zero is free: Deal(Cards, 5, 12,
// 900, 0) sells 12 cards of index 5 for 900 coins.
PlayerDailyDealsItem Deal(DailyDealsTreasureType type, uint16_t tid, uint32_t count, uint32_t soft, uint32_t hard) {
    PlayerDailyDealsItem deal{.hard = hard, .soft = soft, .type = type};
    deal.treasure = {.tid = tid, .count = count};
    return deal;
}

/// The daily deals panel over the poor player's deals: 600 coins, 10 gems.
class DailyDeals : public Testing::MenuFixture {
protected:
    DailyDeals() {
        player->currency.soft(600);
        player->currency.hard(10);
        player->dailyDeals.offers = {
            Deal(DailyDealsTreasureType::Soft, 0, 120, 0, 0), Deal(DailyDealsTreasureType::Cards, 5, 12, 900, 0),
            Deal(DailyDealsTreasureType::Cards, 11, 3, 0, 30), Deal(DailyDealsTreasureType::LootBoX, 2, 1, 0, 60)};
        Rebuild();
        manager->MainWindow = Engine::Ref<WindowBehaviour>(&main);
        // The coins window is opened through its slot, so the list must reach that slot; the
        // others stay empty.
        manager->Windows.resize(WindowManager::kNotEnoughCoinsWindow + 1);
        manager->Windows[WindowManager::kNotEnoughCoinsWindow] = Engine::Ref<WindowBehaviour>(&coins);
        manager->OpenWindow(shop);
        Run(0.6f);
        panel = PlaceYaml("{use: menu/shop/deals/panel}").Get<DailyDealsPanelBehaviour>().Get();
        // The panel is placed without a surrounding shop, so it gets the recording one by hand
        // before InitData draws the offers.
        panel->shopWindow = Engine::Ref<WindowBehaviour>(&shop);
        panel->InitData();
        TakeObserverMessages();
    }
    DailyDealsOfferBehaviour& Offer(size_t index) { return *panel->Offers().at(index); }
    // Calls the panel's handler and not the button, so a locked button does not stop the tap and a
    // refusal has to come from the panel.
    void Tap(uint16_t index) { panel->OnOfferBuyButtonClick(index, &Offer(index)); }

    Testing::CountingWindow& main = Window("Main");
    RecordingShop& shop = Window<RecordingShop>("Shop");
    Testing::CountingWindow& coins = Window("NotEnoughCoins", WindowType::PopUp);
    DailyDealsPanelBehaviour* panel = nullptr;
};

TEST_F(DailyDeals, TheFreeDealIsTakenWithOneTapAndThenOnlyShowsItIsTaken) {
    ASSERT_EQ(panel->Offers().size(), 4u);
    EXPECT_TRUE(Offer(0).IsFree());
    EXPECT_TRUE(Offer(0).freeLabelItems->activeSelf());
    Tap(0);
    EXPECT_EQ(TakeObserverMessages(), (std::vector<std::vector<uint8_t>>{{62, 5, 2, 0, 0}}));
    // The profile still has the deal unbought at this point; the offer changes its look on the tap
    // alone.
    EXPECT_FALSE(Offer(0).freeLabelItems->activeSelf());
    EXPECT_TRUE(Offer(0).boughtItems->activeSelf()) << "no advert is ready to repeat it";
    EXPECT_TRUE(Offer(0).buyButton->isLocked);
    player->dailyDeals.offers[0].buyed = true;
    Rebuild();
    Tap(0);
    EXPECT_TRUE(TakeObserverMessages().empty());
    EXPECT_TRUE(shop.confirmed.empty());
}

TEST_F(DailyDeals, APricedDealIsConfirmedFirstAndAShortfallLeadsWhereItCanBeMadeUp) {
    Tap(1);
    EXPECT_EQ(shop.confirmed, std::vector<uint16_t>{1});
    EXPECT_TRUE(TakeObserverMessages().empty());
    ASSERT_TRUE(shop.confirm);
    shop.confirm(1, &Offer(1));
    EXPECT_EQ(coins.opened, 1);
    // The price is 900 and the player has 600. Confirmation is asked for in spite of the
    // shortfall, which is acted on only when the callback runs.
    EXPECT_EQ(coins.settings.at("count"), "300") << "exactly the coins missing";
    EXPECT_TRUE(shop.sections.empty());

    // Called directly, passing over the confirmation: the deal costs 30 gems and the player has
    // 10.
    panel->BuyItem(2, &Offer(2));
    EXPECT_EQ(shop.sections, std::vector<RedirectMenuSection>{RedirectMenuSection::BankGems});
    EXPECT_EQ(coins.opened, 1) << "gems short: the bank, not the coins window";
    EXPECT_TRUE(TakeObserverMessages().empty());

    Tap(3);
    EXPECT_EQ(shop.boxes, std::vector<uint16_t>{3}) << "a box deal goes through the box pop-up";
}

TEST_F(DailyDeals, ABoughtDealIsMarkedAtOnceAndDrawnBoughtAgain) {
    // Exactly the price of 900, so having just enough must count as enough.
    player->currency.soft(900);
    Rebuild();
    panel->BuyItem(1, &Offer(1));
    EXPECT_EQ(TakeObserverMessages(), (std::vector<std::vector<uint8_t>>{{62, 5, 2, 1, 0}}));
    EXPECT_TRUE(Offer(1).boughtItems->activeSelf());
    EXPECT_FALSE(Offer(1).buttonImage->activeSelf());

    player->dailyDeals.offers[1].buyed = true;
    Rebuild();
    // The offers are rebuilt from the profile here, so the bought look must come from the stored
    // mark and not from the earlier tap. Offer looks the tile up again at each call.
    panel->ClearData();
    panel->InitData();
    EXPECT_TRUE(Offer(1).boughtItems->activeSelf());
    EXPECT_FALSE(Offer(1).buyButton->interactable);
    EXPECT_FALSE(Offer(2).boughtItems->activeSelf());
    EXPECT_EQ(Offer(2).buyButtonText->text, "30");
    EXPECT_TRUE(Offer(2).gemsIcon->activeSelf());
    EXPECT_TRUE(TakeObserverMessages().empty());
}

TEST_F(DailyDeals, TheContentsShowWhatEachDealSells) {
    auto* coinsContent = dynamic_cast<DailyDealsCurrenciesCardBehaviour*>(Offer(0).GetCard());
    ASSERT_NE(coinsContent, nullptr);
    EXPECT_EQ(coinsContent->amount->text, "X120");
    EXPECT_EQ(Offer(0).title->text, DailyDealsCurrenciesCardBehaviour::COINS_OFFER) << "the test has no locale table";
    auto* card = dynamic_cast<DailyDealsCardBehaviour*>(Offer(1).GetCard());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->amount->text, "X12");
    ASSERT_TRUE(card->currentCard);
    EXPECT_EQ(card->currentCard->index, 5);
    EXPECT_NE(dynamic_cast<DailyDealsLootBoxCardBehaviour*>(Offer(3).GetCard()), nullptr);
    // A bought box deal keeps opening while the free repeat is left, else shows the full-slots look.
    PlayerDailyDealsItem box = player->dailyDeals.offers[3];
    // `box` is a copy, so marking it bought leaves the profile alone. An unbought deal reads
    // Opening even with no free repeat left.
    EXPECT_EQ(DailyDealsLootBoxCardBehaviour::StateFor(box, false), BoxState::Opening);
    box.buyed = true;
    EXPECT_EQ(DailyDealsLootBoxCardBehaviour::StateFor(box, true), BoxState::Opening);
    EXPECT_EQ(DailyDealsLootBoxCardBehaviour::StateFor(box, false), BoxState::SlotsFull);
}

TEST_F(DailyDeals, EmptyingRemovesEveryOffer) {
    panel->ClearData();
    EXPECT_TRUE(panel->Offers().empty());
    // The list empties at once, but the tile objects are counted only after frames have run to
    // remove them.
    Run(0.1f);
    EXPECT_EQ(panel->sectionParentNew->childCount(), 0u);
}

}  // namespace
}  // namespace Tarvex::Client
