/*
 * Checks small windows such as the name, settings and purchase ones, and the pure functions behind
 * them. The plain tests call the name filter, the price rule and the like directly; the fixture's
 * tests place a window from the content and call its handlers as taps would, mostly after opening
 * it over a main window. Results are read from the messages sent, the window on top and the
 * mirrored profile. Changes to `player` need a rebuild before a window can see them.
 */
#include "economy/windows/meta_windows.h"

#include <functional>

#include "client/net/observer_systems.h"
#include "client/ui/menu_tutorial_link.h"
#include "economy/windows/confirm_purchase.h"
#include "economy/windows/name_window.h"
#include "economy/windows/not_enough_coins.h"
#include "economy/windows/settings_window.h"
#include "tests/menu/menu_fixture.h"

namespace Tarvex::Client {
namespace {

using Database::DailyDealsTreasureType;
using Database::Language;

TEST(NameFilter, KeepsLettersDigitsAndFourSignsUpToSixteen) {
    // `refused` counts characters that pass the filter but find no room left. Those the filter
    // itself drops are not counted.
    struct Case {
        const char* typed;
        const char* kept;
        size_t refused;
    };
    // A dot vanishes uncounted, so "A.nn" gives "Ann" and 0. In "ABCDEFGHIJKLMNOP..Q" sixteen
    // letters fill the name, the two dots drop out and only the Q is refused, giving 1. The
    // four-byte character between a and b is dropped as a whole.
    for (const Case& c :
         {Case{"A.nn", "Ann", 0}, Case{"Jo-e_1 @x", "Jo-e_1 @x", 0}, Case{"Ёжик", "Ёжик", 0}, Case{"Niño٣", "Niño٣", 0},
          Case{"a\xF0\x9F\x98\x80!b", "ab", 0}, Case{"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP", 4},
          Case{"ABCDEFGHIJKLMNOP..Q", "ABCDEFGHIJKLMNOP", 1}, Case{"   ", "   ", 0}}) {
        SCOPED_TRACE(c.typed);
        const FilteredName filtered = FilterName(c.typed);
        EXPECT_EQ(filtered.text, c.kept);
        EXPECT_EQ(filtered.refused, c.refused);
    }
}

TEST(NotEnoughCoins, SixteenCoinsAGemRoundedUpAndAtLeastOne) {
    // The price is the coins divided by 16, rounded up, with 1 as the least: 300 / 16 = 18.75
    // gives 19, and even 0 coins cost 1 gem.
    for (const auto [soft, hard] :
         {std::pair{0u, 1u}, {1u, 1u}, {16u, 1u}, {17u, 2u}, {160u, 10u}, {161u, 11u}, {300u, 19u}}) {
        EXPECT_EQ(NotEnoughCoinsWindowBehaviour::HardPrice(soft), hard) << soft;
    }
}

TEST(ConfirmPurchaseCard, CoinAndGemDealsShowTheCurrencyNotACardOfTheirIndex) {
    Database::PlayerDailyDealsItem deal;
    // The index 5 stays set for all three types; only the card deal may pass it on, while the
    // currencies must report 0.
    deal.treasure = {.tid = 5, .count = 120};
    for (const auto [type, shown, index] : {std::tuple{DailyDealsTreasureType::Soft, LootCardType::Soft, 0},
                                            {DailyDealsTreasureType::Hard, LootCardType::Hard, 0},
                                            {DailyDealsTreasureType::Cards, LootCardType::Cards, 5}}) {
        deal.type = type;
        const auto card = ConfirmPurchaseCardBehaviour::RewardCardOf(deal);
        EXPECT_EQ(card.type, shown);
        EXPECT_EQ(card.index, index);
        EXPECT_EQ(card.count, 120u);
    }
}

TEST(SettingsLanguage, EachTapMovesToTheNextLanguageAndWrapsAround) {
    EXPECT_EQ(SettingsWindowBehaviour::NextLanguage(Language::en), Language::ru);
    EXPECT_EQ(SettingsWindowBehaviour::NextLanguage(Language::es), Language::pt);
    EXPECT_EQ(SettingsWindowBehaviour::NextLanguage(Language::pt), Language::en);
}

/// The Home scene's small windows on a window manager over a main window.
/// The menu tutorial as the windows see it, its bits going straight to the profile.
class ProfileTutorialLink : public SoftTutorialLink {
public:
    // Must be set before CompliteTutorial is called, because calling an empty std::function
    // throws.
    std::function<ProfileInstance&()> profile;
    void CompliteTutorial(Database::SoftTutorialState state) override { profile().CompliteTutorial(state); }
    void CompliteLootboxTutorial() override {}
    void OnGoToBattle() override {}
    MenuTutorialHand* Hand() const override { return nullptr; }
};

class MetaWindows : public Testing::MenuFixture {
protected:
    MetaWindows() {
        player->name("Returner");
        player->currency.soft(600);
        player->currency.hard(40);
        Rebuild();
        manager->MainWindow = Engine::Ref<WindowBehaviour>(&main);
        // The link is in the scene before a test places its window. It asks for the profile at
        // each call and keeps no reference to it.
        scene.CreateObject("MenuTutorial").Add<ProfileTutorialLink>().profile = [this]() -> ProfileInstance& {
            return world.Profile();
        };
    }
    template <class T>
    T& Place(std::string_view address) {
        // Doubled braces are fmt's way of writing a single one, so this becomes {use: address}.
        // Init is called here because these windows are not put in the manager's list.
        T& window = *PlaceYaml(fmt::format("{{use: {}}}", address)).Get<T>();
        window.Init([] {});
        return window;
    }
    // Main is opened first so that closing the window under test has somewhere to return to.
    void OpenOverMain(WindowBehaviour& window, const std::map<std::string, std::string>* settings = nullptr) {
        manager->OpenWindow(main);
        Run(0.6f);
        manager->OpenWindow(window, settings);
        Run(0.3f);
    }

    Testing::CountingWindow& main = Window("Main");
};

TEST_F(MetaWindows, ANameIsFilteredAsTypedAndSentOnceConfirmed) {
    auto& name = Place<NameWindowBehaviour>("menu/windows/name_window");
    // Placing and initialising have already filled the field from the profile; the window is not
    // open yet.
    EXPECT_EQ(name.NameInput->text(), "Returner");
    OpenOverMain(name);
    name.NameInput->SetText("A.nn");
    EXPECT_EQ(name.NameInput->text(), "Ann");
    name.NameInput->SetText("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(name.NameInput->text(), "ABCDEFGHIJKLMNOP");
    TakeObserverMessages();
    name.ClickContinue();
    const auto sent = TakeObserverMessages();
    ASSERT_EQ(sent.size(), 2u);
    // Only the first five bytes are compared; the fourth is 16, the number of letters kept.
    const std::vector<uint8_t> head(sent[0].begin(), sent[0].begin() + 5);
    EXPECT_EQ(head, (std::vector<uint8_t>{62, 4, 0, 16, 0}));
    EXPECT_EQ(world.Profile().name(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(manager->CurrentWindow(), &main);
    // The name step's bit is set and reported.
    EXPECT_EQ(sent[1][0], 70);
    EXPECT_TRUE(world.Profile().HasSoftTutorialState(Database::SoftTutorialState::EnterName));
}

TEST_F(MetaWindows, AFirstOpeningConfirmedAtOnceLeavesTheNextOneDismissable) {
    player->tutorial.hard_tutorial_state(5);
    Rebuild();
    auto& name = Place<NameWindowBehaviour>("menu/windows/name_window");
    OpenOverMain(name);
    // On this first opening MissClick is ignored, so the name has to be confirmed; the later
    // opening can be dismissed by the same call.
    name.MissClick();
    EXPECT_EQ(manager->CurrentWindow(), &name);
    name.ClickContinue();
    Run(1);
    ASSERT_FALSE(name.object().activeInHierarchy());
    manager->OpenWindow(name);
    Run(0.3f);
    name.MissClick();
    Run(0.5f);
    EXPECT_EQ(manager->CurrentWindow(), &main);
}

TEST_F(MetaWindows, AnEmptyNameIsRefusedAndAStoredLongNameIsCut) {
    auto& name = Place<NameWindowBehaviour>("menu/windows/name_window");
    OpenOverMain(name);
    // SetTextWithoutNotify raises no change event, so the filter that SetText sets off does not
    // run and ClickContinue has to refuse the empty name itself.
    name.NameInput->SetTextWithoutNotify("");
    TakeObserverMessages();
    name.ClickContinue();
    EXPECT_TRUE(TakeObserverMessages().empty());
    EXPECT_EQ(manager->CurrentWindow(), &name);
    // Eighteen letters put in without a notification: the cut to sixteen must come from the frames
    // that run next.
    name.NameInput->SetTextWithoutNotify("ABCDEFGHIJKLMNOPQR");
    Run(0.1f);
    EXPECT_EQ(name.NameInput->text(), "ABCDEFGHIJKLMNOP");
}

TEST_F(MetaWindows, ClosingTheNameWindowFocusedLetsTheWatchdogReloadAgain) {
    auto* watchdog = &world.GetOrCreateSystem<ObserverReachableSystem>();
    auto& name = Place<NameWindowBehaviour>("menu/windows/name_window");
    OpenOverMain(name);
    // The flag is raised by hand in place of a real focus, and closing the window has to lower it.
    watchdog->nameInputFocused = true;
    name.MissClick();
    Run(0.5f);
    EXPECT_FALSE(name.object().activeInHierarchy());
    EXPECT_FALSE(watchdog->nameInputFocused);
}

TEST_F(MetaWindows, TheExchangeSendsTheMissingCoinsAndIsRefusedWithoutTheGems) {
    auto& coins = Place<NotEnoughCoinsWindowBehaviour>("menu/windows/not_enough_coins");
    const std::map<std::string, std::string> count{{"count", "300"}};
    OpenOverMain(coins, &count);
    EXPECT_EQ(coins.needCountSoft, 300u);
    EXPECT_EQ(coins.needCountHard, 19u);
    TakeObserverMessages();
    coins.OnBuy();
    // The message carries the missing coins, low byte first: 44 + 1 * 256 = 300.
    EXPECT_EQ(TakeObserverMessages(), (std::vector<std::vector<uint8_t>>{{62, 5, 4, 44, 1, 0, 0}}));
    EXPECT_EQ(manager->CurrentWindow(), &coins) << "the window stays open";
    // One gem short of the 19. The window is still open, so the gems must be read at the tap, not
    // at the opening.
    player->currency.hard(18);
    Rebuild();
    coins.OnBuy();
    EXPECT_TRUE(TakeObserverMessages().empty());
}

TEST_F(MetaWindows, TheLanguageFieldCyclesAndOnlyAnotherLanguageIsSaved) {
    player->playerSettings.language(Language::pt);
    Rebuild();
    auto& settings = Place<SettingsWindowBehaviour>("menu/windows/settings_window");
    OpenOverMain(settings);
    EXPECT_EQ(settings.LanguageDropDown->captionText->text, "pt");
    EXPECT_FALSE(settings.SaveBttn->activeSelf());
    settings.OnSelectLangue();
    EXPECT_EQ(settings.SelectedLanguage(), Language::en);
    EXPECT_TRUE(settings.SaveBttn->activeSelf());
    // The cycle runs en, ru, es, pt and back, so three taps from en return to the saved pt, and
    // the save button hides because nothing would change.
    for (int tap = 0; tap < 3; ++tap) settings.OnSelectLangue();
    EXPECT_EQ(settings.SelectedLanguage(), Language::pt);
    EXPECT_FALSE(settings.SaveBttn->activeSelf());
    settings.OnSelectLangue();
    TakeObserverMessages();
    settings.OnSave();
    EXPECT_EQ(TakeObserverMessages(), (std::vector<std::vector<uint8_t>>{{62, 4, 1, 0}}));
}

TEST_F(MetaWindows, TheConfirmationHandsTheDealBackAndShowsTheHardPriceFirst) {
    auto& confirm = Place<ConfirmPurchasePopUpBehaviour>("menu/windows/confirm_purchase");
    Database::PlayerDailyDealsItem deal{.hard = 30, .soft = 900, .type = DailyDealsTreasureType::Cards};
    deal.treasure = {.tid = 5, .count = 12};
    std::vector<uint16_t> bought;
    // The deal must be handed over before the opening, which builds the card from it. With both
    // prices set, the 30 gems are shown and the 900 coins are not.
    confirm.SetData(deal, 2, nullptr, [&](uint16_t index, BasicOfferBehaviour*) { bought.push_back(index); });
    OpenOverMain(confirm);
    EXPECT_EQ(confirm.ButtonPrice->text, "30");
    EXPECT_TRUE(confirm.gemsIcon->activeSelf());
    EXPECT_FALSE(confirm.coinsIcon->activeSelf());
    ASSERT_NE(confirm.CardView(), nullptr);
    const Engine::Ref<LootCardBehaviour> card = confirm.CardView()->GetInChildren<LootCardBehaviour>();
    ASSERT_TRUE(card);
    ASSERT_NE(card->BinaryCard(), nullptr);
    EXPECT_EQ(card->BinaryCard()->index, 5);
    EXPECT_EQ(card->AddCountText->text, "+12");
    confirm.BuyClick();
    EXPECT_EQ(bought, std::vector<uint16_t>{2});
    EXPECT_EQ(manager->CurrentWindow(), &main);
    Run(0.5f);
    EXPECT_EQ(confirm.CardView(), nullptr) << "each opening builds its own card";
}

TEST_F(MetaWindows, AConfirmedCoinsPackGoesBackWithItsIndexAndTilePricedInGems) {
    auto& confirm = Place<ConfirmPurchasePopUpBehaviour>("menu/windows/confirm_purchase");
    const Database::BinaryBank* pack = Database::Shop::Instance().Bank().Find(2);
    ASSERT_NE(pack, nullptr);
    // The tile serves as an identity here: the callback must get back the very pointer given to
    // SetData.
    BasicOfferBehaviour& tile = *PlaceYaml("{use: menu/shop/bank_coins}").Get<BasicOfferBehaviour>();
    std::vector<std::pair<uint16_t, BasicOfferBehaviour*>> bought;
    confirm.SetData(*pack, pack->index, &tile,
                    [&](uint16_t index, BasicOfferBehaviour* offer) { bought.emplace_back(index, offer); });
    OpenOverMain(confirm);
    EXPECT_EQ(confirm.ButtonPrice->text, std::to_string(pack->hardPrice));
    EXPECT_TRUE(confirm.gemsIcon->activeSelf());
    confirm.BuyClick();
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].first, pack->index);
    EXPECT_EQ(bought[0].second, &tile);
}

TEST_F(MetaWindows, AQuestRowShowsTheProgressOfAnUnfinishedQuestOnly) {
    const Database::BinaryDaylic* quest = Database::Daylics::Instance().Find(1);
    ASSERT_NE(quest, nullptr);
    // Pins the quest's goal, since the rows below are judged against 3: 2 done is unfinished, 3
    // done is finished.
    ASSERT_EQ(quest->need, 3);
    auto& daylics = Place<DaylicsWindowBehaviour>("menu/windows/daylics_window");
    EXPECT_EQ(daylics.Profile(), &world.Profile());
    OpenOverMain(daylics);
    EXPECT_TRUE(daylics.object().activeSelf());
    daylics.Quest1->InitData({.completed = 2, .db_index = 1});
    daylics.Quest2->InitData({.completed = 3, .db_index = 1});
    Run(1);
    EXPECT_EQ(daylics.Quest1->ProgressBar->maxValueInt(), 3);
    EXPECT_EQ(daylics.Quest1->ProgressBar->currentValueInt(), 2);
    EXPECT_EQ(daylics.Quest2->ProgressBar->maxValueInt(), 0) << "a finished quest leaves the bar";
}

TEST_F(MetaWindows, TheUpdateGiftAddsItsAmountAndCollectsOnce) {
    // The Ref reads false once its object is destroyed, which lets the last line check that the
    // gift has gone without following a dangling pointer.
    const Engine::Ref<AfterUpdateVersionRewardWindowBeh> gift =
        PlaceYaml("{use: menu/windows/update_reward}").Get<AfterUpdateVersionRewardWindowBeh>();
    Run(0.6f);
    EXPECT_EQ(gift->rewardCountText->text, "+63");
    TakeObserverMessages();
    gift->ReceiveReward();
    // A second tap while the window is still there must not send a second claim.
    gift->ReceiveReward();
    EXPECT_EQ(TakeObserverMessages(), (std::vector<std::vector<uint8_t>>{{62, 8}}));
    Run(0.6f);
    EXPECT_FALSE(gift);
}

}  // namespace
}  // namespace Tarvex::Client
