/*
 * Runs the screens that belong to the services on a real UI runtime: the test store's purchase
 * dialog, the advert placeholder and the rate-us pop-up. A test opens a screen through its
 * service, lets time pass with Run(), presses buttons through Tap() and then looks at what the
 * service reported and whether the screen is gone. The main concern is that a screen answers its
 * service exactly once, however it ends, and not at all when the service has ended first. One test
 * builds the whole ServicesRoot and follows a watched advert from the request to the message for
 * the observer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/app/client_world.h"
#include "client/app/system_groups.h"
#include "client/net/observer_components.h"
#include "client/profile/profile_instance.h"
#include "client/ui/system_windows.h"
#include "client/ui/tarvex_button.h"
#include "client/ui/window_manager.h"
#include "data/database/locales.h"
#include "devserver/design_compiler/design_compiler.h"
#include "engine/core/files.h"
#include "engine/net/https_client.h"
#include "engine/platform/fake_platform.h"
#include "services/adverts/advert_placeholder_view.h"
#include "services/analytics/client_call_log.h"
#include "services/game_services/rate_us_window.h"
#include "services/services_root.h"
#include "services/store/product_title.h"
#include "services/store/test_store_dialog.h"
#include "tests/client/client_fixture.h"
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
        // Accepting the purchase at once is what lets the store confirm it, and the check that
        // Unconfirmed() is empty relies on that.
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
        // A failed ASSERT leaves Tap() only, and the calling test goes on. The early return also
        // keeps the next line from using an empty reference.
        ASSERT_TRUE(button) << path;
        button->Get<TarvexButton>()->Click({640, 360});
        // Gives the click a few frames to take effect, so callers can check the result straight
        // away.
        Run(0.1f);
    }
};

class TestStoreScreen : public Screens {
protected:
    TestStoreScreen() {
        // The locales are shared by the whole process, so the destructor clears them again for the
        // tests that follow.
        Database::Locales::Fill(
            Database::Language::en,
            "store:battle_pass:title,Premium battle pass\nstore:test:notice,Test store — no real money\n");
        store.Initialize({"zi_ze_4.99"}, heard);
    }
    ~TestStoreScreen() override {
        Database::Locales::Clear();
        std::filesystem::remove_all(folder);
    }

    // Gives an empty reference when no dialog is open, which lets a test check for both cases.
    Ref<Object> Dialog() {
        Ref<TestStoreDialogBehaviour> current = dialog.Current();
        return current ? Ref<Object>(&current->object()) : Ref<Object>();
    }

    // Declared ahead of `store`, whose initialiser uses the path.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "tarvex_test_store_screen";
    ScreenPurchaseDialog dialog{runtime};
    // The comma expression creates the folder first and then yields the file's path, so the folder
    // exists before the store is built. `dialog` must stand above as well, since the store is
    // given its address.
    TestStore store{(std::filesystem::create_directories(folder), folder / TestStore::kFileName), &dialog,
                    ProductTitle};
    HeardPurchases heard;
};

TEST_F(TestStoreScreen, ShowsTheProductAndBuyDeliversItsReceipt) {
    store.Purchase("zi_ze_4.99");
    Run(0.3f);
    Ref<Object> shown = Dialog();
    ASSERT_TRUE(shown);
    const ProductMetadata product = *store.Metadata("zi_ze_4.99");
    EXPECT_EQ(shown->Find("Panel/Product")->Get<Text>()->text, "Premium battle pass");
    EXPECT_EQ(shown->Find("Panel/Price")->Get<Text>()->text, product.localizedPriceString);
    EXPECT_EQ(shown->Find("Panel/Notice")->Get<Text>()->text, "Test store — no real money");
    // A dialog in a persistent scene stays when the game changes scenes, so a purchase is not cut
    // off halfway.
    EXPECT_TRUE(shown->scene().IsPersistent());
    Draw("services_test_store");

    Tap(*shown, "Panel/Buy");
    ASSERT_EQ(heard.bought.size(), 1u);
    EXPECT_EQ(heard.bought[0].productId, "zi_ze_4.99");
    EXPECT_FALSE(heard.bought[0].receipt.empty());
    EXPECT_TRUE(heard.failed.empty());
    // The reference empties itself once its object is destroyed, so this shows that the dialog has
    // closed.
    EXPECT_FALSE(shown);
    EXPECT_TRUE(store.Unconfirmed().empty());
}

TEST_F(TestStoreScreen, EveryOtherEndFailsThePurchaseOnce) {
    // The empty path stands for no button at all: the dialog is destroyed with its question open.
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
        // Some more frames, in which a second report of the same failure would show up.
        Run(0.1f);
        EXPECT_THAT(heard.failed, testing::ElementsAre("zi_ze_4.99"));
        EXPECT_TRUE(heard.bought.empty());
        EXPECT_FALSE(Dialog());
    }
}

TEST_F(TestStoreScreen, ADialogTornDownAfterItsStoreEndedAnswersNobody) {
    {
        // A store with a file of its own but the same dialog screen. It ends with the block while
        // its question is still on screen.
        TestStore ended{folder / "ended.tsv", &dialog, ProductTitle};
        ended.Initialize({"zi_ze_4.99"}, heard);
        ended.Purchase("zi_ze_4.99");
        Run(0.1f);
        ASSERT_TRUE(Dialog());
    }
    DestroyNow(*Dialog());  // as the scene is cleared when the game shuts down
    // `heard` outlives the ended store, so an answer that still got through would be recorded
    // here.
    EXPECT_TRUE(heard.failed.empty());
    EXPECT_TRUE(heard.bought.empty());
    EXPECT_FALSE(Dialog());
}

TEST_F(TestStoreScreen, ASecondPurchaseWhileOneIsAskedIsCancelled) {
    store.Purchase("zi_ze_4.99");
    store.Purchase("zi_ze_4.99");
    Run(0.1f);
    // Only the second request fails. The first dialog stays open, and the Buy below still
    // completes it.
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
    // Built after `advert`, which it is given by reference, and therefore destroyed before it.
    AdvertPlaceholderScreen screen{runtime, advert};
    int completed = 0, skipped = 0;
};

TEST_F(AdvertScreen, CountsDownAndFinishesOnce) {
    advert.ShowRewarded();  // no readiness check first
    advert.ShowRewarded();  // and asked twice: still one advert
    // After 2.1 seconds the countdown reads 3, and the 3 seconds run below, 5.1 in all, are enough
    // to end the advert. Both numbers hang on the placeholder's own length.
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
        // `completed` is not reset, since it must stay at 0 through both rounds.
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
        // Longer than the advert lasts, so a countdown that went on after the skip would show as a
        // completion or a second skip.
        Run(6);
        EXPECT_EQ(skipped, 1);
        EXPECT_EQ(completed, 0);
        EXPECT_FALSE(View());
    }
}

TEST_F(Screens, TheGamesServicesShowTheAdvertPlaceholderAndPayForAWatchedAdvert) {
    Engine::TemporaryFolder data;
    Engine::FakePlatform platform(data.path());
    ClientWorld world{std::string(ClientWorld::kName), ClientEnvironment{.platform = &platform, .clock = &clock}};
    world.Home().Simulation(true);
    // The design data has to be loaded before the player's default profile is made from it.
    LoadStandInDesign();
    auto player = std::make_shared<Database::PlayerProfileInstance>();
    player->SetDefault(Database::DesignData::Instance(), Engine::VirtualClock::kDefaultStart);
    ASSERT_TRUE(world.Profile().BuildFromObserverInstance(player, false));
    Engine::HttpsClient https;
    // The last argument gives the services a UI runtime to show adverts on, and the next line
    // checks that they made a screen for it.
    ServicesRoot root(world, https, ShippedServicesSettings("https://prod.tarvex.localhost/"), nullptr, nullptr,
                      &runtime);
    ASSERT_TRUE(root.advertScreen());
    int paid = 0;
    root.adverts().ShowRewardedAd([&] { ++paid; }, Database::AdvertisingType::SoftExchange, 5);
    Run(1);
    ASSERT_TRUE(root.advertScreen()->Current()) << "on screen";
    // The length is read from a default placeholder, so the test follows if it changes. One second
    // has run already, which leaves a second to spare.
    Run(AdvertPlaceholderBehaviour{}.seconds);
    EXPECT_FALSE(root.advertScreen()->Current());
    // About 0.67 seconds in which both the UI and the services move on, so that the reward gets
    // through after the advert has left the screen.
    for (int frame = 0; frame < 40; ++frame) {
        Run(1.f / 60);
        root.Update();
    }
    EXPECT_EQ(paid, 1);
    std::vector<std::vector<uint8_t>> sent;
    for (const auto entity : world.With<Database::NetworkMessageRaw, ObserverMessageTag>().Entities()) {
        const auto& raw = world.Get<Database::NetworkMessageRaw>(entity);
        // Only the first `size` bytes of the buffer belong to the message.
        sent.emplace_back(raw.content.begin(), raw.content.begin() + raw.size);
    }
    // Contains and not ElementsAre, because other messages may be queued beside the reward's.
    EXPECT_THAT(sent, testing::Contains(std::vector<uint8_t>{62, 10, 1, 5, 0, 0, 0}));

    // The menu's remote content check and the need-download window's button reach analytics.
    WindowManager::RemoteContentMeasured.Invoke(4321);
    AppNeedDownloadBehaviour::DownloadStarted.Invoke();
    // A missing file reads as empty text, so the checks below fail with a message instead of the
    // test breaking off here.
    const std::string calls = Engine::ReadFile(data.path() / ClientCallLog::kFileName).value_or("");
    EXPECT_THAT(calls, testing::HasSubstr("4321"));
    EXPECT_THAT(calls, testing::HasSubstr("Bundles_load_click"));
}

TEST_F(Screens, TheRateUsPopUpScalesInAndEveryButtonClosesIt) {
    for (std::string_view path : {"Panel/Later", "Panel/Close", "Panel/Rate"}) {
        SCOPED_TRACE(path);
        Ref<Object> window(&Place("services/rate_us"));
        Run(0.6f);
        EXPECT_NEAR(window->transform().localScale().x, 1, 1e-3);
        if (path == "Panel/Later") Draw("services_rate_us");
        Tap(*window, path);
        // The shade goes off as soon as a button is pressed, while the window itself is still
        // there for its closing animation and is destroyed only after the further 0.6 seconds.
        EXPECT_FALSE(window->Find("Shade")->Get<UiImage>()->enabled());
        Run(0.6f);
        EXPECT_FALSE(window);
    }
}

TEST_F(Screens, TheRateUsPopUpCoversTheMenuAndItsTopPanelButNotTheLoadingCover) {
    // The menu's canvas, which draws the top panel after the main window that the pop-up is placed in.
    canvas->sortingOrder = 1000;
    // Each of the canvases gets an image, so that it has something to draw and appears in the
    // collected list.
    canvasObject.Add<UiImage>();
    Object& cover = scene.CreateObject("Cover");
    cover.Add<CanvasScaler>();
    // The cover keeps the default sorting order and must still come after the canvas with 1000, so
    // the layer has to weigh more than the order.
    cover.Add<Canvas>().sortingLayer = "CrossScene";
    cover.Add<UiImage>();
    Ref<Object> window(&Place("services/rate_us"));
    Run(0.6f);
    std::vector<std::string> order;
    for (const UiCanvasDraw& draw : ui.Collect()) order.push_back(draw.canvas->object().name());
    // The list is in drawing order, where a later canvas covers the earlier ones.
    EXPECT_THAT(order, testing::ElementsAre("Canvas", "RateUsWindow", "Cover"));
}

}  // namespace
}  // namespace Tarvex::Client
