/*
 * Runs the menu tutorial's card and hero chains against real windows and checks where the hand
 * points, which profile bits get set and which onboarding steps are reported. The shared fixture
 * edits `player`, calls Rebuild so the client's profile follows, and drains the observer so that
 * later masks belong to the test. A test then opens a window, lets time run for the tutorial's
 * check, and reads the pointer's target. One derived fixture links the deck editor to its card
 * window, the other the heroes list to its hero window, because each chain starts in the first and
 * continues in the second.
 */
#include <gtest/gtest.h>

#include "client/profile/profile_instance.h"
#include "data/database/levels.h"
#include "menu/cards/card_window.h"
#include "menu/decks/deck_card.h"
#include "menu/decks/decks_window.h"
#include "menu/heroes/hero_window.h"
#include "menu/heroes/heroes_list.h"
#include "services/analytics/custom_event_types.h"
#include "tests/tutorial/menu/menu_tutorial_fixture.h"
#include "tutorial/menu/cards_heroes/card_steps.h"
#include "tutorial/menu/cards_heroes/upgrade_offers.h"

namespace Tarvex::Client {
namespace {

using Database::SoftTutorialState;

/// A player just through the battle tutorial with card 1's next level and hero 1's in reach, the menu tutorial's
/// manager with the game's hand, and the collection windows of the game's content.
class CardsHeroesStepsTest : public Testing::MenuTutorialFixture {
protected:
    CardsHeroesStepsTest() {
        player->tutorial.hard_tutorial_state(ProfileInstance::kBattleTutorials);
        player->tutorial.menu_tutorial_state(0);
        // The entry is copied, changed and put back with Set. Find's result is dereferenced
        // directly, so the base profile has to own card 1 already.
        Database::PlayerProfileCard card = *player->cards.Find(1);
        card.count(2);
        player->cards.Set(1, card);
        player->heroes.Add(2, {});
        // One sum serves both chains: it has to cover the next level of card 1 and that of hero 1
        // or hero 2, as the tests expect a hand for each of them.
        player->currency.soft(105);
        Rebuild();
        // Drops what the setup itself sent, so that SentMasks later returns only the masks a test
        // caused.
        TakeObserverMessages();
    }

    template <class T>
    T& Place(std::string_view name) {
        // The window goes under the canvas, and T must be a component of the template's root
        // object, since the result of Get is dereferenced at once.
        T& window = *runtime.templates().Instantiate(std::string(name), &canvasObject)->Get<T>();
        return window;
    }
    /// Opens the window as the menu does and waits for the tutorial's check.
    void Show(WindowBehaviour& window) {
        manager->NotWait();
        manager->OpenWindow(window);
        Run(0.4f);
    }
    Engine::Transform* Target() const { return pointer.Target(); }
    // Reads the analytics events without removing them, so the result is the full sequence so far
    // and an expectation has to list the earlier steps too.
    std::vector<int32_t> OnBoardingSteps() const {
        std::vector<int32_t> steps;
        for (const auto& each : *sent) {
            if (each.type == CustomEventTypes::OnBoardingStep) steps.push_back(AsInt(*each.data.Find("step")));
        }
        return steps;
    }
    ProfileInstance& Mirror() { return world.Profile(); }
};

// Each refused case breaks one condition while the others hold: one coin short, one copy of the
// two needed, level 0, and the top level with copies and coins to spare. The price is asked from
// the card, so the test follows the level data.
TEST_F(CardsHeroesStepsTest, ACardIsOfferedOnlyBelowTheTopWithTheCopiesAndTheCoins) {
    const uint8_t top = Database::Levels::Instance().MaxLevel();
    const ClientCardData ready{.index = 1, .level = 1, .count = 2};
    ASSERT_EQ(ready.CardsToUpgrade(), 2u);
    const uint32_t price = ready.SoftToUpgrade();
    // A price of 0 would make the unsigned `price - 1` wrap to 4294967295, and the case meant to
    // be one coin short would become the richest one.
    ASSERT_GT(price, 0u);
    struct Case {
        ClientCardData card;
        uint32_t soft;
        bool offered;
    };
    const Case cases[] = {
        {ready, price, true},
        {ready, price - 1, false},
        {{.index = 1, .level = 1, .count = 1}, price, false},
        {{.index = 1, .level = 0, .count = 2}, price, false},
        {{.index = 1, .level = top, .count = 9999}, 999999, false},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(CardUpgradeAffordable(each.card, each.soft), each.offered)
            << "level " << int{each.card.level} << ", copies " << each.card.count << ", coins " << each.soft;
    }
}

/// The deck editor with its card window.
class CardChainTest : public CardsHeroesStepsTest {
protected:
    CardChainTest() : decks(Place<DecksWindowBehaviour>("menu/decks/decks_window")) {
        cardWindow = &Place<CardWindowBehaviour>("menu/cards/card_window");
        // The card window is made a child before Init, so the editor already knows it when
        // OpenCardWindow is called.
        decks.childs_windows = {Engine::Ref<WindowBehaviour>(cardWindow)};
        decks.Init([] {});
        Run(0.1f);
    }
    DeckCardBehaviour& Slot(size_t slot) { return *decks.inDeckPanel->DeckCardsObjects().at(slot); }

    DecksWindowBehaviour& decks;
    CardWindowBehaviour* cardWindow = nullptr;
};

// Walks the entire card chain. Show has already run 0.4 s, so the next 3.2 s bring the visit to
// 3.6 s, enough for the scroll to end and send bit 16. The tile gets the hand only after a further
// 0.1 s.
TEST_F(CardChainTest, TheFirstVisitScrollsOnceThenLeadsFromTheTileToItsUpgradeAndToTheCardWindow) {
    Show(decks);
    EXPECT_EQ(Target(), nullptr) << "the scroll comes first, without a hand";
    Run(3.2f);
    EXPECT_TRUE(Mirror().HasSoftTutorialState(SoftTutorialState::ShowCards));
    EXPECT_EQ(SentMasks(), std::vector<int32_t>{16});
    Run(0.1f);
    DeckCardBehaviour& tile = Slot(0);
    ASSERT_EQ(tile.CardId(), 1);
    EXPECT_EQ(Target(), &tile.transform());

    tile.ShowButtons();
    EXPECT_EQ(Target(), &tile.UpgradeButton->transform());
    // Any tile that hides its buttons sends the hand back to the card.
    Slot(1).HideButtons();
    EXPECT_EQ(Target(), &tile.transform());
    tile.HideButtons();
    tile.ShowButtons();
    decks.OpenCardWindow();
    Run(0.4f);
    ASSERT_EQ(manager->CurrentWindow(), cardWindow);
    EXPECT_EQ(Target(), &cardWindow->object().Find("Panel/Upgrade")->transform());
    // 10 goes with the tile, 11 with its upgrade button and 12 with the card window. The two hides
    // in a row yield a single 10, and opening the card window yields one more 10 ahead of the 12.
    EXPECT_EQ(OnBoardingSteps(), (std::vector<int32_t>{10, 11, 10, 11, 10, 12}));

    // The card window's upgrade ends the step; the card upgrade window, not the step, sets bit 4.
    SoftTutorialEvents::CardUpgradeClicked.Invoke();
    EXPECT_EQ(Target(), nullptr);
    EXPECT_EQ(tutorial.currentTutorial(), nullptr);
    EXPECT_FALSE(Mirror().HasSoftTutorialState(SoftTutorialState::UpgradeCard));
}

// Bit 16 is sent at the end of the scroll, not at its start. The editor is left about 0.7 s in,
// and even 3.5 s in the other window send nothing, so the next visit has to play the scroll from
// the start.
TEST_F(CardChainTest, AScrollCutShortByLeavingTheEditorRunsAgainOnTheNextVisit) {
    auto& other = Window("Other");
    Show(decks);
    Run(0.3f);
    Show(other);
    Run(3.5f);
    EXPECT_TRUE(SentMasks().empty()) << "the scroll did not end";
    Show(decks);
    Run(3.5f);
    EXPECT_EQ(SentMasks(), std::vector<int32_t>{16});
    EXPECT_EQ(Target(), &Slot(0).transform());
}

// Bit 16 is set beforehand, so the 0.4 s inside Show is enough to reach the tile. A scroll would
// still be running then, with no target.
TEST_F(CardChainTest, OnceScrolledTheEditorPointsAtTheTileAtOnce) {
    player->tutorial.menu_tutorial_state(16);
    Rebuild();
    Show(decks);
    EXPECT_EQ(Target(), &Slot(0).transform());
}

// The mask is 16 + 4 = 20, scroll seen and card upgraded. The extra 3.5 s outlast a scroll, so one
// started by mistake would show up as a sent mask.
TEST_F(CardChainTest, OnceTheCardIsUpgradedTheEditorLeadsNowhere) {
    player->tutorial.menu_tutorial_state(16 | 4);
    Rebuild();
    Show(decks);
    Run(3.5f);
    EXPECT_EQ(Target(), nullptr);
    EXPECT_TRUE(SentMasks().empty());
}

// Bit 16 is set to rule out the scroll as the reason for the missing hand; only the 4 coins are
// left to explain it.
TEST_F(CardChainTest, TooFewCoinsLeaveTheCardChainOut) {
    player->currency.soft(4);
    player->tutorial.menu_tutorial_state(16);
    Rebuild();
    Show(decks);
    EXPECT_EQ(Target(), nullptr);
}

/// The heroes list with its hero window.
class HeroChainTest : public CardsHeroesStepsTest {
protected:
    HeroChainTest() : heroes(Place<HeroesWindowBehaviour>("menu/heroes/heroes_window")) {
        heroWindow = &Place<HeroWindowBehaviour>("menu/heroes/hero_window");
        heroes.childs_windows = {Engine::Ref<WindowBehaviour>(heroWindow)};
        heroes.Init([] {});
        heroWindow->Init([] {});
        Run(0.1f);
    }
    // Looks a panel up by hero id, so a test does not depend on the order of the list. An id
    // without a panel throws, which fails the test instead of returning a bad reference.
    HeroPanelBehaviour& Panel(uint16_t hero) {
        for (const auto& panel : heroes.Panels()) {
            if (panel->Hero() == hero) return *panel;
        }
        throw std::out_of_range("no panel");
    }

    HeroesWindowBehaviour& heroes;
    HeroWindowBehaviour* heroWindow = nullptr;
};

// Unlike the card chain, the click on the upgrade itself sets the bit here: UpgradeHero ends the
// step, sends mask 8 and reports step 8 after 6 for the list and 7 for the hero window.
TEST_F(HeroChainTest, LeadsToTheFirstAffordableHeroAndItsUpgradeWhichClosesTheChain) {
    // Hero 1 stands at the top level: the hand passes over it to hero 2.
    Database::PlayerProfileHero top;
    top.level(Database::Levels::Instance().MaxLevel());
    player->heroes.Set(1, top);
    Rebuild();
    Show(heroes);
    EXPECT_EQ(Target(), &Panel(2).HeroButton->transform());

    // OpenHero opens the child window without going through Show, so the test makes the same
    // NotWait call and the same 0.4 s wait by itself.
    manager->NotWait();
    heroes.OpenHero(2);
    Run(0.4f);
    ASSERT_EQ(heroWindow->GetCurrentHero(), 2);
    EXPECT_EQ(Target(), &heroWindow->object().Find("Bottom/Owned/Upgrade/Price")->transform());
    heroWindow->UpgradeHero();
    EXPECT_EQ(Target(), nullptr);
    EXPECT_EQ(tutorial.currentTutorial(), nullptr);
    EXPECT_TRUE(Mirror().HasSoftTutorialState(SoftTutorialState::UpgradeHero));
    EXPECT_EQ(OnBoardingSteps(), (std::vector<int32_t>{6, 7, 8}));
    EXPECT_EQ(SentMasks(), std::vector<int32_t>{8});

    Run(0.6f);
    manager->Back();
    Run(0.4f);
    EXPECT_EQ(Target(), nullptr) << "bit 8 set: the heroes list leads nowhere";
}

// Heroes 1 and 2 are in the profile and hero 7 is not. The target and the hand's visibility are
// checked apart, because the target still names hero 1's button while the hand is hidden.
TEST_F(HeroChainTest, AHeroNotOwnedGetsNoHandOnItsWindow) {
    Show(heroes);
    manager->NotWait();
    heroes.OpenHero(7);
    Run(0.4f);
    ASSERT_EQ(heroWindow->GetCurrentHero(), 7);
    EXPECT_EQ(Target(), &Panel(1).HeroButton->transform()) << "the list's step stays, its target now hidden";
    EXPECT_FALSE(pointer.HandShown());
}

}  // namespace
}  // namespace Tarvex::Client
