#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/ui/tarvex_button.h"
#include "engine/core/files.h"
#include "services/adverts/advert_placeholder_view.h"
#include "services/game_services/rate_us_window.h"
#include "services/store/test_store_dialog.h"
#include "tests/client/ui/client_ui_fixture.h"

namespace Tarvex::Client {
namespace {

using namespace Engine;
using Testing::ClientUiTest;

/// Hears what the store delivers.
class HeardPurchases : public PurchaseListener {
public:
    void OnInitialized() override {}
    void OnInitializeFailed(const std::string&) override {}
    bool ProcessPurchase(const StorePurchase& purchase) override {
        bought.push_back(purchase);
        return true;
    }
    void OnPurchaseFailed(const std::string& productId, const std::string&) override { failed.push_back(productId); }

    std::vector<StorePurchase> bought;
    std::vector<std::string> failed;
};

class Screens : public ClientUiTest {
protected:
    /// Taps the game button at `path` under `root`, as the pointer would.
    void Tap(Object& root, std::string_view path) {
        Ref<Object> button = root.Find(path);
        ASSERT_TRUE(button) << path;
        button->Get<TarvexButton>()->Click({640, 360});
        Run(0.1f);
    }
};

class TestStoreScreen : public Screens {
protected:
    TestStoreScreen() { store.Initialize({"zi_ze_4.99"}, heard); }
    ~TestStoreScreen() override { std::filesystem::remove_all(folder); }

    Ref<Object> Dialog() {
        Ref<TestStoreDialogBehaviour> current = dialog.Current();
        return current ? Ref<Object>(&current->object()) : Ref<Object>();
    }

    std::filesystem::path folder = std::filesystem::temp_directory_path() / "tarvex_test_store_screen";
    ScreenPurchaseDialog dialog{runtime};
    TestStore store{(std::filesystem::create_directories(folder), folder / TestStore::kFileName), &dialog};
    HeardPurchases heard;
};

TEST_F(TestStoreScreen, ShowsTheProductAndBuyDeliversItsReceipt) {
    store.Purchase("zi_ze_4.99");
    Run(0.3f);
    Ref<Object> shown = Dialog();
    ASSERT_TRUE(shown);
    const ProductMetadata product = *store.Metadata("zi_ze_4.99");
    EXPECT_EQ(shown->Find("Panel/Product")->Get<Text>()->text, product.localizedTitle);
    EXPECT_EQ(shown->Find("Panel/Price")->Get<Text>()->text, product.localizedPriceString);
    EXPECT_EQ(shown->Find("Panel/Notice")->Get<Text>()->text, "Test store — no real money");
    EXPECT_TRUE(shown->scene().IsPersistent());
    Draw("services_test_store");

    Tap(*shown, "Panel/Buy");
    ASSERT_EQ(heard.bought.size(), 1u);
    EXPECT_EQ(heard.bought[0].productId, "zi_ze_4.99");
    EXPECT_FALSE(heard.bought[0].receipt.empty());
    EXPECT_TRUE(heard.failed.empty());
    EXPECT_FALSE(shown);
    EXPECT_TRUE(store.Unconfirmed().empty());
}

TEST_F(TestStoreScreen, EveryOtherEndFailsThePurchaseOnce) {
    for (std::string_view path : {"Panel/Cancel", "Panel/Close", ""}) {
        SCOPED_TRACE(path);
        heard.failed.clear();
        store.Purchase("zi_ze_4.99");
        Run(0.1f);
        Ref<Object> shown = Dialog();
        ASSERT_TRUE(shown);
        if (path.empty()) {
            DestroyNow(*shown);  // torn down unanswered, as by a scene change
        } else {
            Tap(*shown, path);
        }
        Run(0.1f);
        EXPECT_THAT(heard.failed, testing::ElementsAre("zi_ze_4.99"));
        EXPECT_TRUE(heard.bought.empty());
        EXPECT_FALSE(Dialog());
    }
}

TEST_F(TestStoreScreen, ASecondPurchaseWhileOneIsAskedIsCancelled) {
    store.Purchase("zi_ze_4.99");
    store.Purchase("zi_ze_4.99");
    Run(0.1f);
    EXPECT_THAT(heard.failed, testing::ElementsAre("zi_ze_4.99"));
    Tap(*Dialog(), "Panel/Buy");
    EXPECT_EQ(heard.bought.size(), 1u);
}

class AdvertScreen : public Screens {
protected:
    AdvertScreen() {
        advert.Completed.Add(advert, [this] { ++completed; });
        advert.Skipped.Add(advert, [this] { ++skipped; });
    }
    Ref<Object> View() {
        Ref<AdvertPlaceholderBehaviour> current = screen.Current();
        return current ? Ref<Object>(&current->object()) : Ref<Object>();
    }

    AdvertPlaceholder advert;
    AdvertPlaceholderScreen screen{runtime, advert};
    int completed = 0, skipped = 0;
};

TEST_F(AdvertScreen, CountsDownAndFinishesOnce) {
    advert.ShowRewarded();  // no readiness check first
    advert.ShowRewarded();  // and asked twice: still one advert
    Run(2.1f);
    Ref<Object> view = View();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Find("Panel/Countdown")->Get<Text>()->text, "3");
    Draw("services_advert_placeholder");
    Run(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(skipped, 0);
    EXPECT_FALSE(view);
    EXPECT_FALSE(advert.IsShowing());
}

TEST_F(AdvertScreen, SkipOrTearingDownPaysNothing) {
    for (bool tap : {true, false}) {
        SCOPED_TRACE(tap);
        skipped = 0;
        advert.ShowRewarded();
        Run(1);
        Ref<Object> view = View();
        ASSERT_TRUE(view);
        if (tap) {
            Tap(*view, "Skip");
        } else {
            DestroyNow(*view);
        }
        Run(6);
        EXPECT_EQ(skipped, 1);
        EXPECT_EQ(completed, 0);
        EXPECT_FALSE(View());
    }
}

TEST_F(Screens, TheRateUsPopUpScalesInAndEveryButtonClosesIt) {
    for (std::string_view path : {"Panel/Later", "Panel/Close", "Panel/Rate"}) {
        SCOPED_TRACE(path);
        Ref<Object> window(&Place("services/rate_us"));
        Run(0.6f);
        EXPECT_NEAR(window->transform().localScale().x, 1, 1e-3);
        if (path == "Panel/Later") Draw("services_rate_us");
        Tap(*window, path);
        EXPECT_FALSE(window->Find("Shade")->Get<UiImage>()->enabled());
        Run(0.6f);
        EXPECT_FALSE(window);
    }
}

}  // namespace
}  // namespace Tarvex::Client
