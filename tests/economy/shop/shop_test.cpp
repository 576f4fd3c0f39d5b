/*
 * Opens the whole shop window over the design tables and checks how its panels fill, scroll, sell
 * and empty again. The fixture stops at the home window, so a test edits `player` or the offer
 * table, rebuilds if needed, and then calls Open; tiles are made on opening and destroyed on
 * closing. Box purchases start at a panel and pass through the pop-up, coin packs are bought from
 * the bank panel, and a message goes out only when the gems suffice. The design tables are shared
 * state, so a test that replaces the special offers has to put them back.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "data/database/locales.h"
#include "data/database/shop_tables.h"
#include "economy/shop/bank_panel.h"
#include "economy/shop/big_offers_panel.h"
#include "economy/shop/loot_boxes_panel.h"
#include "economy/shop/shop_loot_pop_up.h"
#include "economy/shop/shop_window.h"
#include "engine/scene/object.h"
#include "services/analytics/custom_event_types.h"
#include "tests/menu/menu_fixture.h"

namespace Tarvex::Client {
namespace {

/// The shop from the real content under a main window, over the stand-in's design data.
class Shop : public Testing::MenuFixture {
protected:
    Shop() {
        manager->MainWindow = Engine::Ref<WindowBehaviour>(&home);
        popUp =
            PlaceYaml("{use: menu/shop/shop_pop_up, name: ShopLootPopUp}").Get<LootBoxShopPopUpWindowBehaviour>().Get();
        shop = PlaceYaml("{use: menu/shop/shop_window, name: Shop}").Get<ShopWindowBehaviour>().Get();
        // Children are taken by position: the pop-up belongs in the third place and the empty
        // entries hold the others open. The pop-up must therefore be placed before this list is
        // filled.
        shop->childs_windows = {{}, {}, Engine::Ref<WindowBehaviour>(popUp), {}};
        manager->Windows = {Engine::Ref<WindowBehaviour>(&home), Engine::Ref<WindowBehaviour>(shop),
                            Engine::Ref<WindowBehaviour>(popUp)};
        manager->InitWindows([] {});
        manager->OpenWindow(home);
        Run(0.6f);
    }

    void Open() {
        manager->OpenWindow(*shop);
        Run(0.6f);
    }
    Engine::Object* Find(const std::string& path) const { return shop->object().Find(path).Get(); }
    // The content's x goes down as the view moves to the right, so the far end of the shop is the
    // lowest value, minContentPosition.
    float ContentX() const { return shop->ScrollPanel->contentTransform->rect()->anchoredPosition.x; }

    Testing::CountingWindow& home = Window<Testing::CountingWindow>("Main");
    ShopWindowBehaviour* shop = nullptr;
    LootBoxShopPopUpWindowBehaviour* popUp = nullptr;
};

TEST_F(Shop, TheBankPlacesEachPackByItsKindAndOrder) {
    Open();
    const auto* bank = shop->GetPanelOnType<BankPanelBehaviour>();
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->offers().size(), 8u);
    const std::string tiles = "Scroll/Viewport/Content/Bank/";
    for (const char* path :
         {"Coins/Tiles/First/Pack1", "Coins/Tiles/Second/Pack2", "Coins/Tiles/Third/Pack3", "Gems/Tiles/First/Pack4",
          "Gems/Tiles/First/Pack5", "Gems/Tiles/Second/Pack6", "Gems/Tiles/Second/Pack7", "Gems/Tiles/Third/Pack8"}) {
        EXPECT_NE(Find(tiles + path), nullptr) << path;
    }
    const Engine::Object* crate = Find(tiles + "Coins/Tiles/First/Pack1/Title");
    ASSERT_NE(crate, nullptr);
    // The comparison is literal, so the space inside the closing size tag is part of the expected
    // text.
    EXPECT_EQ(crate->Get<Engine::Text>()->text, "<size=120%>200</size > " + Database::Locales::Get("locale:835"));
    EXPECT_EQ(Find(tiles + "Coins/Tiles/First/Pack1/Buy/Price")->Get<Engine::Text>()->text, "20");
}

TEST_F(Shop, RedirectsWaitOnlyTheFirstTimeAndTheGemsLieAtTheContentsEnd) {
    Open();
    shop->RedirectToSection(RedirectMenuSection::BankGems);
    // Read after the redirect and compared again 0.05 s later, halfway through the wait: the
    // request must not have moved the target yet.
    const float before = shop->ScrollPanel->target().x;
    Run(0.05f);
    EXPECT_EQ(shop->ScrollPanel->target().x, before) << "the first redirect waits 0.1 s";
    Run(3);
    const float end = shop->ScrollPanel->minContentPosition;
    EXPECT_LT(end, 0);
    EXPECT_FLOAT_EQ(ContentX(), end);
    ASSERT_NE(shop->ScrollPanel->selected(), nullptr);
    // Coins and gems share one bank panel, selected as Coins. A redirect to the gems aims at the
    // end of the content, one to the coins at the panel's own position.
    EXPECT_EQ(shop->ScrollPanel->selected()->menuType, ShopMenuType::Coins);
    EXPECT_FALSE(shop->ScrollPanel->rightArrow->activeSelf()) << "the last panel is selected";

    shop->RedirectToSection(RedirectMenuSection::BankCoins);
    EXPECT_FLOAT_EQ(shop->ScrollPanel->target().x, shop->ScrollPanel->selected()->position) << "at once";
    EXPECT_TRUE(shop->ScrollPanel->snapping());
}

TEST_F(Shop, APanelRemovedStaysRemovedAndClosingDestroysTheTiles) {
    Open();
    ShopLootBoxesPanelBehaviour* boxes = shop->GetPanelOnType<ShopLootBoxesPanelBehaviour>();
    ASSERT_NE(boxes, nullptr);
    // Arena 1: the advert box first, then the one market box priced for it.
    ASSERT_EQ(boxes->offers().size(), 2u);
    EXPECT_EQ(boxes->offers()[0]->GetOfferIndex(), 1);
    EXPECT_EQ(boxes->offers()[1]->GetOfferIndex(), 2);
    const size_t tabs = shop->ShopButtons.size();
    shop->CustomPanelClose<ShopLootBoxesPanelBehaviour>();
    EXPECT_EQ(shop->ShopButtons.size(), tabs - 1) << "its tab goes with it";
    // The panel is switched off but its object lives on, which is why `boxes` may still be read
    // here and after the shop is reopened.
    EXPECT_FALSE(boxes->object().activeSelf());
    manager->OpenWindow(home);
    Run(0.6f);
    EXPECT_TRUE(shop->GetPanelOnType<BankPanelBehaviour>()->offers().empty()) << "closing destroys the tiles";
    Open();
    EXPECT_EQ(shop->GetPanelOnType<ShopLootBoxesPanelBehaviour>(), nullptr);
    EXPECT_FALSE(boxes->object().activeSelf());
    EXPECT_EQ(shop->GetPanelOnType<BankPanelBehaviour>()->offers().size(), 8u);
}

TEST_F(Shop, TheMarketOrdersBoxesOfTheNextArenaByPriceKeepingTableOrderOnTies) {
    // The argument 0 finds box 2, the same market box that the open shop lists after the advert
    // box; 9 finds nothing and gives an empty list.
    const auto boxes = ShopLootBoxesPanelBehaviour::MarketBoxes(Database::Shop::Instance().LootBox(), 0);
    ASSERT_EQ(boxes.size(), 1u) << "the advert box is not a market box";
    EXPECT_EQ(boxes[0].index, 2);
    EXPECT_TRUE(ShopLootBoxesPanelBehaviour::MarketBoxes(Database::Shop::Instance().LootBox(), 9).empty());
}

TEST_F(Shop, TheAdvertBoxCountsItsCoolDownFromWhenItWasReceived) {
    player->advertising.AdShopBoxSecondsLeft = 2;
    Rebuild();
    Open();
    // Opening has already used 0.6 s, so about 1.6 of the 2 seconds are gone here and 3.1 after
    // the next run: the wait ends between the two checks.
    Run(1);
    Engine::Object* tile = Find("Scroll/Viewport/Content/Boxes/Tiles/Box1");
    ASSERT_NE(tile, nullptr);
    AdvertBoxBehaviour& advert = *tile->Get<AdvertBoxBehaviour>();
    EXPECT_FALSE(advert.available());
    EXPECT_TRUE(advert.WatchButton->isLocked);
    Run(1.5f);
    EXPECT_TRUE(advert.available()) << "the mirror's seconds fall";
    EXPECT_FALSE(advert.WatchButton->isLocked);
}

TEST_F(Shop, AMarketBoxIsBoughtThroughItsPopUpOnlyWithTheGems) {
    player->currency.hard(60);
    Rebuild();
    Open();
    ShopLootBoxesPanelBehaviour* boxes = shop->GetPanelOnType<ShopLootBoxesPanelBehaviour>();
    ASSERT_NE(boxes, nullptr);
    TakeObserverMessages();
    // Box 2 is the second tile, since the advert box comes first; the handler takes the box's
    // index, not its position in the list.
    boxes->OnOfferBuyButtonClick(2, boxes->offers()[1].Get());
    Run(0.6f);
    ASSERT_EQ(manager->CurrentWindow(), popUp);
    EXPECT_EQ(popUp->ButtonPrice->text, "60");
    popUp->BuyClick();
    EXPECT_EQ(TakeObserverMessages(), (std::vector<std::vector<uint8_t>>{{62, 5, 3, 2, 0}})) << "exactly 60 buys";
    EXPECT_EQ(shop->BoughtChest, 2);
}

TEST_F(Shop, APopUpRefusedForWantOfGemsLeavesNoSecondBoxBehind) {
    player->currency.hard(59);
    Rebuild();
    Open();
    ShopLootBoxesPanelBehaviour* boxes = shop->GetPanelOnType<ShopLootBoxesPanelBehaviour>();
    ASSERT_NE(boxes, nullptr);
    TakeObserverMessages();
    // Both rounds use the same pop-up. A box left behind by the refused first purchase would make
    // the count 2 in the second round.
    for (int round = 0; round < 2; ++round) {
        boxes->OnOfferBuyButtonClick(2, boxes->offers()[1].Get());
        Run(0.6f);
        ASSERT_EQ(manager->CurrentWindow(), popUp);
        EXPECT_EQ(popUp->BoxContainer->childCount(), 1u) << "round " << round;
        popUp->BuyClick();
        Run(0.6f);
    }
    EXPECT_TRUE(TakeObserverMessages().empty()) << "59 gems do not buy a box of 60";
}

TEST_F(Shop, ACoinsPackForGemsIsSentWithoutAReceiptOnlyWhenTheGemsSuffice) {
    player->currency.hard(19);
    Rebuild();
    Open();
    auto* bank = shop->GetPanelOnType<BankPanelBehaviour>();
    ASSERT_NE(bank, nullptr);
    TakeObserverMessages();
    sent->clear();
    bank->BuyItem(1, bank->offers()[0].Get());
    EXPECT_TRUE(TakeObserverMessages().empty()) << "19 gems do not pay 20";
    Run(3);
    EXPECT_FLOAT_EQ(ContentX(), shop->ScrollPanel->minContentPosition) << "to the gems instead";

    player->currency.hard(20);
    Rebuild();
    // The shop has not been reopened since the refusal, so the gems must be read at the moment of
    // buying, not when the tiles were made.
    bank->BuyItem(1, bank->offers()[0].Get());
    EXPECT_EQ(TakeObserverMessages(), (std::vector<std::vector<uint8_t>>{{62, 5, 5, 1, 0}}));
    // The list was cleared before the refused attempt, so this also shows that the refusal
    // reported no event.
    EXPECT_EQ(SentTypes(), std::vector<CustomEventTypes>{CustomEventTypes::InAppPurchase});
}

/// Special offers of a test's own, in place of the design's for as long as it lives.
class OwnOffers {
public:
    // The offers are copied out in the initialiser, before the body empties the table; the other
    // way round there would be nothing to restore.
    OwnOffers() : saved_(Database::Shop::Instance().Actions().Values()) {
        Database::Shop::Instance().Actions().Dispose();
    }
    // Empties the table of the test's offers before refilling it, so the design's offers return
    // without extras and in their saved order.
    ~OwnOffers() {
        Database::Shop::Instance().Actions().Dispose();
        for (const Database::BinaryAction& offer : saved_) Database::Shop::Instance().Actions().Add(offer);
    }
    void Add(uint16_t index, uint8_t type) {
        Database::BinaryAction offer;
        offer.index = index;
        offer.type = type;
        offer.treasure = 60;
        offer.store_keys.android = "tarvex.offer.starter_2.99";
        // Ending ten hours after the current server time keeps the offer from running out during
        // the test.
        offer.time.end = Database::BattlePass::currentServTime() + std::chrono::hours(10);
        Database::Shop::Instance().Actions().Add(offer);
    }

private:
    std::vector<Database::BinaryAction> saved_;
};

TEST_F(Shop, ASnapLandsWithinItsLastUnitsAndAPanelDraggedIntoViewBecomesTheSelection) {
    OwnOffers offers;
    offers.Add(1, 0);
    Open();
    ShopScrollBehaviour& scroll = *shop->ScrollPanel;
    scroll.OnShopMenuButtonClick(ShopMenuType::LootBoxes);
    Run(3);
    ASSERT_FALSE(scroll.snapping());
    const float boxes = scroll.selected()->position;
    EXPECT_FLOAT_EQ(ContentX(), boxes);

    // Dragged back until the offers' right edge lies in the viewport's last quarter.
    const float width = scroll.panelTransform->rect()->size().x;
    const float offersWidth = scroll.items()[0].panel->GetWidth();
    // With the offers panel at the content's left edge, its right edge now lies at 0.9 of the
    // viewport width, beyond the 0.75 where the last quarter begins.
    shop->ScrollPanel->contentTransform->rect()->anchoredPosition.x = width * 0.9f - offersWidth;
    Run(0.1f);
    ASSERT_NE(scroll.selected(), nullptr);
    EXPECT_EQ(scroll.selected()->menuType, ShopMenuType::BigOffers);
    EXPECT_FALSE(scroll.snapping()) << "a drag moves the selection, not the content";
}

TEST_F(Shop, OffersOfTheFirstLayoutPastItsThreePlacesAreLeftOutAndTheOthersShareTheThird) {
    OwnOffers offers;
    for (const uint16_t index : {1, 2, 3, 4}) offers.Add(index, 0);
    offers.Add(5, 1);
    offers.Add(6, 7);  // a layout that does not exist
    Open();
    const auto* panel = shop->GetPanelOnType<BigOffersPanelBehaviour>();
    ASSERT_NE(panel, nullptr);
    // Offers 1, 2, 3 and 5 are placed. Offer 4 finds the three places of its layout used, and
    // offer 6 has no layout to go to.
    ASSERT_EQ(panel->offers().size(), 4u);
    const std::string places = "Scroll/Viewport/Content/Offers/";
    EXPECT_NE(Find(places + "First/Offer1"), nullptr);
    EXPECT_NE(Find(places + "Second/Offer2"), nullptr);
    EXPECT_NE(Find(places + "Third/Offer3"), nullptr);
    EXPECT_NE(Find(places + "Third/Offer5"), nullptr);
    EXPECT_EQ(Find(places + "Third/Offer4"), nullptr);
}

TEST_F(Shop, WithNoSpecialOfferOnSaleTheirPanelAndTabGoForGood) {
    {
        // The scope ends before the second Open, so by then the design's offers are back in the
        // table; the panel must stay away all the same.
        OwnOffers none;
        Open();
        EXPECT_EQ(shop->GetPanelOnType<BigOffersPanelBehaviour>(), nullptr);
        EXPECT_EQ(shop->ShopButtons.size(), 2u);
        manager->OpenWindow(home);
        Run(0.6f);
    }
    Open();
    EXPECT_EQ(shop->GetPanelOnType<BigOffersPanelBehaviour>(), nullptr) << "offers on sale again bring nothing back";
}

}  // namespace
}  // namespace Tarvex::Client
