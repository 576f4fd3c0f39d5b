/*
 * Runs IAPManager against a TestStore on a clock the test moves, and checks where a paid receipt
 * ends up. HeldDialog keeps the store's question open, so a test picks the moment of payment and
 * can close the view before or after it. Wait then moves the clock and updates the manager, which
 * lets the receipt's pause run out. A receipt reaches the view's callback while the view lives;
 * otherwise it leaves as an observer message. The restart tests open several stores on one file,
 * since that file carries an unconfirmed purchase from one manager to the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/database/locales.h"
#include "data/database/shop_tables.h"
#include "engine/core/files.h"
#include "services/store/iap_manager.h"
#include "services/store/product_title.h"
#include "services/store/test_store.h"
#include "tests/services/services_fixture.h"

namespace Tarvex::Client {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Bytes = std::vector<uint8_t>;
using T = CustomEventTypes;

/// Holds the store's question until the test answers it.
class HeldDialog : public PurchaseDialog {
public:
    void Ask(const std::string& productId, const ProductMetadata&, std::function<void(bool)> answer) override {
        asked.push_back(productId);
        answer_ = std::move(answer);
    }
    void Answer(bool buy) {
        // The callback leaves the member before it runs, so a question asked from inside it is
        // kept and not wiped by the reset. With no question held, calling the empty function
        // throws std::bad_function_call.
        auto answer = std::move(answer_);
        answer_ = nullptr;
        answer(buy);
    }
    std::vector<std::string> asked;

private:
    std::function<void(bool)> answer_;
};

/// Takes nothing, as a run that ends before the receipt is handed on.
class EndedRun : public PurchaseListener {
public:
    void OnInitialized() override {}
    void OnInitializeFailed(const std::string&) override {}
    // False tells the store that the purchase was not taken, so it stays in Unconfirmed() and in
    // the file for the next TestStore opened on it.
    bool ProcessPurchase(const StorePurchase&) override { return false; }
    void OnPurchaseFailed(const std::string&, const std::string&) override {}
};

constexpr const char* kBankKey = "tarvex.gems.80_0.99";  // bank pack 4
const Bytes kBankCommand{62, 5, 5, 4, 0};

class IapTest : public ServicesFixture {
protected:
    /// The command's group, operation and offer, without the receipt behind them.
    static std::vector<Bytes> Heads(const std::vector<Bytes>& messages) {
        std::vector<Bytes> heads;
        // The length is capped, so a message shorter than five bytes is taken whole instead of
        // being read past its end.
        for (const auto& message : messages)
            heads.emplace_back(message.begin(), message.begin() + std::min<size_t>(5, message.size()));
        return heads;
    }

    void Wait(int64_t milliseconds) {
        // Time moves first, since Update acts on what is due by then. The whole wait is one
        // update, however long it is.
        clock.Advance(std::chrono::milliseconds(milliseconds));
        iap.Update();
    }

    // The order of these members matters: the store keeps its file in the folder and asks the
    // dialog, and the manager uses the store, so each is built after what it needs and destroyed
    // before it.
    Engine::TemporaryFolder folder;
    HeldDialog dialog;
    TestStore store{folder.path() / "pending.tsv", &dialog};
    IAPManager iap{world, store};
};

TEST_F(IapTest, APurchaseStartsOnlyOnceTheStoreIsUpAndForAProductItSells) {
    Engine::Tracked view;
    EXPECT_FALSE(iap.BuyCustomKey(kBankKey, view, [](const std::string&) {}));
    EXPECT_FALSE(IAPManager::InPayment());
    iap.Init();
    EXPECT_EQ(iap.storeKeys().front(), IAPManager::battle_pass);
    EXPECT_FALSE(iap.BuyCustomKey("tarvex.unknown", view, [](const std::string&) {}));
    ASSERT_TRUE(iap.GetItemMetadata(IAPManager::battle_pass));
    EXPECT_EQ(iap.GetBattlePassMetadata()->localizedPriceString, "$4.99");
}

TEST_F(IapTest, TheReceiptGoesToItsOwnCallerOnlyAndACancelSendsNothing) {
    iap.Init();
    std::vector<std::string> receipts;
    Engine::Tracked view;
    ASSERT_TRUE(iap.BuyCustomKey(kBankKey, view, [&](const std::string& receipt) { receipts.push_back(receipt); }));
    EXPECT_TRUE(IAPManager::InPayment());
    EXPECT_TRUE(ObserverReachableSystem::PurchaseInProgress()) << "the connection watchdog holds its reload";
    // Refusing ends the payment at once: the flag drops without a Wait, and the same product can
    // be bought again right after.
    dialog.Answer(false);
    EXPECT_FALSE(IAPManager::InPayment());
    EXPECT_THAT(receipts, IsEmpty());

    ASSERT_TRUE(iap.BuyCustomKey(kBankKey, view, [&](const std::string& receipt) { receipts.push_back(receipt); }));
    dialog.Answer(true);
    EXPECT_EQ(store.Unconfirmed().size(), 1u) << "kept by the store while it waits";
    // Stopping one millisecond short and then adding the last one pins the delay exactly; a longer
    // or shorter pause fails one of the two checks.
    Wait(IAPManager::kReceiptDelayMilliseconds - 1);
    EXPECT_THAT(receipts, IsEmpty()) << "the shop's pause before it sends the purchase";
    Wait(1);
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_THAT(receipts[0], testing::HasSubstr(R"("ProductID":"tarvex.gems.80_0.99")"));
    EXPECT_FALSE(IAPManager::InPayment());
    EXPECT_THAT(store.Unconfirmed(), IsEmpty());
    EXPECT_THAT(TakeObserverMessages(), IsEmpty());  // the view sends it

    // A later purchase of another product never reaches the first view's callback.
    ASSERT_TRUE(iap.BuyBattlePass(view, [](const std::string&) {}));
    dialog.Answer(true);
    Wait(1000);
    EXPECT_EQ(receipts.size(), 1u);
}

TEST_F(IapTest, AShopClosedDuringTheReceiptsPauseLosesNothing) {
    iap.Init();
    bool called = false;
    auto view = std::make_unique<Engine::Tracked>();
    ASSERT_TRUE(iap.BuyCustomKey(kBankKey, *view, [&](const std::string&) { called = true; }));
    dialog.Answer(true);
    // The view dies 200 ms into the pause, after the payment but before the callback. By 500 ms
    // the manager has sent the product's own command instead.
    Wait(200);
    view.reset();
    Wait(300);
    EXPECT_FALSE(called);
    EXPECT_THAT(Heads(TakeObserverMessages()), ElementsAre(kBankCommand));
    Wait(1000);
    EXPECT_THAT(TakeObserverMessages(), IsEmpty()) << "once";
}

TEST_F(IapTest, AReceiptWithNoLiveViewIsSentByItsProductsCommand) {
    iap.Init();
    bool called = false;
    {
        // The view is gone before the dialog is answered. No pause follows here: the command is
        // there without a Wait, and the purchase is already confirmed.
        Engine::Tracked closedView;
        ASSERT_TRUE(iap.BuyCustomKey(kBankKey, closedView, [&](const std::string&) { called = true; }));
    }
    dialog.Answer(true);
    EXPECT_FALSE(called);
    EXPECT_THAT(Heads(TakeObserverMessages()), ElementsAre(kBankCommand));
    EXPECT_THAT(store.Unconfirmed(), IsEmpty());
}

TEST_F(IapTest, APurchasePaidButNotHandedOnIsSentOnceAtTheNextStart) {
    const auto file = folder.path() / "killed.tsv";
    {
        // This store runs without a manager, with EndedRun as its listener, so the payment goes
        // through but is still unconfirmed when the block ends.
        TestStore earlier(file, &dialog);
        EndedRun run;
        earlier.Initialize({kBankKey}, run);
        earlier.Purchase(kBankKey);
        dialog.Answer(true);
        EXPECT_EQ(earlier.Unconfirmed().size(), 1u);
    }
    TestStore next(file, &dialog);
    IAPManager nextRun{world, next};
    nextRun.Init();
    EXPECT_THAT(Heads(TakeObserverMessages()), ElementsAre(kBankCommand));
    EXPECT_THAT(next.Unconfirmed(), IsEmpty());

    // A third start on the same file shows that the second one's confirmation was written out;
    // kept only in memory, it would let the purchase be sent again.
    TestStore third(file, &dialog);
    IAPManager thirdRun{world, third};
    thirdRun.Init();
    EXPECT_THAT(TakeObserverMessages(), IsEmpty());
}

TEST_F(IapTest, AGameEndedDuringTheReceiptsPauseSendsItOnceAtTheNextStart) {
    const auto file = folder.path() / "paused.tsv";
    {
        TestStore earlier(file, &dialog);
        IAPManager earlierRun{world, earlier};
        earlierRun.Init();
        Engine::Tracked view;
        ASSERT_TRUE(earlierRun.BuyCustomKey(kBankKey, view, [](const std::string&) {}));
        dialog.Answer(true);
        // Advance and Update are spelled out because Wait updates the fixture's own manager, not
        // this one.
        clock.Advance(std::chrono::milliseconds(200));
        earlierRun.Update();
    }
    EXPECT_THAT(TakeObserverMessages(), IsEmpty());
    TestStore next(file, &dialog);
    IAPManager nextRun{world, next};
    nextRun.Init();
    EXPECT_THAT(Heads(TakeObserverMessages()), ElementsAre(kBankCommand));
    EXPECT_THAT(next.Unconfirmed(), IsEmpty());
}

TEST_F(IapTest, AnOffersBoxIsClaimedAfterItsWaitWhetherOrNotItsPanelLives) {
    const Bytes claim{62, 5, 7, 3, 0};
    int shown = 0;
    {
        // The panel dies one millisecond before the claim is due. The claim goes out anyway, while
        // the callback, which belongs to the panel, is dropped.
        Engine::Tracked panel;
        iap.AfterOfferPurchase(3, true, IAPManager::kOfferBoxDelayMilliseconds, panel, [&] { ++shown; });
        Wait(IAPManager::kOfferBoxDelayMilliseconds - 1);
        EXPECT_THAT(TakeObserverMessages(), IsEmpty());
    }
    Wait(1);
    EXPECT_THAT(TakeObserverMessages(), ElementsAre(claim)) << "exactly the offer's index, no receipt";
    EXPECT_EQ(shown, 0) << "no show for a panel that is gone";

    Engine::Tracked live;
    iap.AfterOfferPurchase(3, false, 0, live, [&] { ++shown; });
    Wait(1);
    EXPECT_THAT(TakeObserverMessages(), IsEmpty()) << "a bundle without a box claims nothing";
    EXPECT_EQ(shown, 1);
}

TEST_F(IapTest, AGameEndedBeforeAnOffersBoxWasClaimedClaimsItAtTheNextStart) {
    constexpr const char* kCrownKey = "tarvex.offer.crown_9.99";  // offer 3: coins, gems and a box
    const Bytes purchase{62, 5, 6, 3, 0}, claim{62, 5, 7, 3, 0};
    const auto file = folder.path() / "claim.tsv";
    // The offer is on sale while the test runs, so that the store sells it.
    struct OnSale {
        // `table` is already filled when this body runs, as members are initialized first, so
        // emptying the shop loses nothing. The loop takes each offer by value, which keeps the new
        // end time out of the copy.
        OnSale() {
            offers.Dispose();
            for (Database::BinaryAction offer : table) {
                if (offer.index == 3) offer.time.end = Database::BattlePass::currentServTime() + std::chrono::hours(10);
                offers.Add(offer);
            }
        }
        ~OnSale() {
            // The shop's table is shared by the whole process, so the original offers go back for
            // the tests that follow.
            offers.Dispose();
            for (const Database::BinaryAction& offer : table) offers.Add(offer);
        }
        // `offers` has to be declared before `table`, which is filled from it.
        Database::Actions& offers = Database::Shop::Instance().Actions();
        const std::vector<Database::BinaryAction> table = offers.Values();
    } onSale;
    {
        TestStore earlier(file, &dialog);
        IAPManager earlierRun{world, earlier};
        earlierRun.Init();
        Engine::Tracked panel;
        // The callback sends the purchase and then starts the wait for the box. With that wait
        // pending the store keeps the purchase, unlike a bank pack's, which is confirmed once its
        // receipt is handed on.
        ASSERT_TRUE(earlierRun.BuyCustomKey(kCrownKey, panel, [&](const std::string& receipt) {
            world.Profile().BuyAction(3, receipt);
            earlierRun.AfterOfferPurchase(3, true, IAPManager::kOfferBoxDelayMilliseconds, panel, {});
        }));
        dialog.Answer(true);
        clock.Advance(std::chrono::milliseconds(IAPManager::kReceiptDelayMilliseconds));
        earlierRun.Update();
        EXPECT_THAT(Heads(TakeObserverMessages()), ElementsAre(purchase));
        EXPECT_EQ(earlier.Unconfirmed().size(), 1u) << "kept until the box is claimed";
        // This second is still short of the box's wait. A claim sent here would show up in the
        // next start's messages, where only the purchase is expected.
        clock.Advance(std::chrono::milliseconds(1000));
        earlierRun.Update();
    }
    TestStore next(file, &dialog);
    IAPManager nextRun{world, next};
    nextRun.Init();
    EXPECT_THAT(Heads(TakeObserverMessages()), ElementsAre(purchase)) << "the server takes a receipt once";
    clock.Advance(std::chrono::milliseconds(IAPManager::kOfferBoxDelayMilliseconds));
    nextRun.Update();
    EXPECT_THAT(TakeObserverMessages(), ElementsAre(claim));
    EXPECT_THAT(next.Unconfirmed(), IsEmpty());
}

TEST_F(IapTest, AValidatedPaymentIsAFirstPaymentOnlyForANewPayer) {
    Database::PlayerPayment payment;
    payment.price = 0.99f;
    iap.CompletePurchase(payment);
    // The same payment goes in twice: the first call sends FirstPayment and RealPayment, the
    // second only RealPayment, as the player has paid by then.
    iap.CompletePurchase(payment);
    EXPECT_THAT(SentTypes(), ElementsAre(T::FirstPayment, T::RealPayment, T::RealPayment));
}

TEST_F(IapTest, EveryPaidProductIsNamedByItsOfferAndTheTestStoreShowsThatName) {
    const std::pair<std::string, std::string> cases[] = {
        {IAPManager::battle_pass, "store:battle_pass:title"},
        {kBankKey, "shop:bank:4:title"},
        {"tarvex.offer.starter_2.99", "shop:offer:1:title"},
        {"tarvex.hero.sonnelon", "heroes:5:title"},
        {"tarvex.unknown", ""},
        {"", ""},
    };
    for (const auto& [storeKey, titleKey] : cases) EXPECT_EQ(ProductTitleKey(storeKey), titleKey) << storeKey;

    // The locale table outlives the test, hence the Clear at the end. The key runs up to the
    // comma, and the text after it becomes the title.
    Database::Locales::Fill(Database::Language::en, "shop:bank:4:title,Handful of Gems\n");
    TestStore named{folder.path() / "named.tsv", &dialog, ProductTitle};
    IAPManager namedRun{world, named};
    namedRun.Init();
    EXPECT_EQ(namedRun.GetItemMetadata(kBankKey)->localizedTitle, "Handful of Gems");
    EXPECT_EQ(namedRun.GetItemMetadata(kBankKey)->localizedPriceString, "$0.99");
    Database::Locales::Clear();
}

}  // namespace
}  // namespace Tarvex::Client
