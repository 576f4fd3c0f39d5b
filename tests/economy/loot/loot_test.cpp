#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "data/database/locales.h"
#include "economy/loot/loot_box_slots.h"
#include "economy/loot/loot_home.h"
#include "economy/loot/loot_pop_up.h"
#include "economy/loot/loot_window.h"
#include "engine/scene/object.h"
#include "tests/menu/menu_fixture.h"

namespace Tarvex::Client {
namespace {

using Database::PlayerProfileLootBox;

constexpr uint16_t kTwig = 1;   // 5 s
constexpr uint16_t kOak = 2;    // 3 h
constexpr uint16_t kPouch = 5;  // no timer
constexpr uint16_t kAmber = 3;  // names an Epic card

/// The menu's main window as the loot screens see it: it remembers the clicked slot and opens its children.
class LootHomeWindow : public Testing::CountingWindow, public LootBoxHome {
public:
    Engine::Ref<LootBoxBehaviour> GetClickedBox() const override { return clicked; }
    void GetLootBox(LootBoxBehaviour& slot) override {
        clicked = Engine::Ref<LootBoxBehaviour>(slot);
        if (opening) WindowManager::Instance()->OpenWindow(*opening);
    }
    void OpenLootPopUp(LootBoxBehaviour& slot) override {
        clicked = Engine::Ref<LootBoxBehaviour>(slot);
        if (popUp) WindowManager::Instance()->OpenWindow(*popUp);
    }
    void BattlePass() override {}
    void ShowEmptySlotHint() override { ++hints; }
    bool IsMainWindow() const override { return true; }

    Engine::Ref<LootBoxBehaviour> clicked;
    WindowBehaviour* opening = nullptr;
    WindowBehaviour* popUp = nullptr;
    int hints = 0;
};

/// Home's slot row, pop-up and opening window from the real content over a profile whose boxes a test lays out.
class Loot : public Testing::MenuFixture {
protected:
    Loot() {
        manager->MainWindow = Engine::Ref<WindowBehaviour>(&home);
        slots = PlaceYaml("{use: menu/loot/slots, name: Loots}").Get<LootBoxesBehaviour>().Get();
        popUp = PlaceYaml("{use: menu/loot/pop_up, name: LootPopUp}").Get<LootBoxPopUpWindowBehaviour>().Get();
        opening = PlaceYaml("{use: menu/loot/opening, name: LootOpening}").Get<LootBoxWindowBehaviour>().Get();
        home.popUp = popUp;
        home.opening = opening;
        manager->InitWindows([] {});
        manager->OpenWindow(home);
        Run(0.6f);
    }

    void Place(uint8_t number, uint16_t box, bool arrived, bool started = false, uint32_t secondsLeft = 0) {
        PlayerProfileLootBox placed;
        placed.index(box);
        placed.arrived(arrived);
        placed.started(started);
        placed.secondsToOpen = secondsLeft;
        player->loots.boxes().Set(number - 1, placed);
    }
    void Apply() {
        Rebuild();
        slots->InitBoxes();
        TakeObserverMessages();
    }
    LootBoxBehaviour& Slot(uint8_t number) { return *slots->LootBoxes[number - 1]; }

    LootHomeWindow& home = Window<LootHomeWindow>("Main");
    LootBoxesBehaviour* slots = nullptr;
    LootBoxPopUpWindowBehaviour* popUp = nullptr;
    LootBoxWindowBehaviour* opening = nullptr;
};

TEST_F(Loot, EachSlotTakesTheLookThatItsProfileBoxAsksFor) {
    // Slot 1: unlocking with 0 s left is ready all the same; 2: not landed comes before every unlocking rule;
    // 3: landed, neither unlocking nor queued, without a timer; 4: empty.
    Place(1, kOak, true, true, 0);
    Place(2, kOak, false);
    Place(3, kPouch, true);
    player->loots.index(1);
    Apply();
    EXPECT_EQ(Slot(1).State(), BoxState::Opened);
    EXPECT_EQ(Slot(2).State(), BoxState::JumpToSlot);
    EXPECT_TRUE(Slot(2).isJump);
    EXPECT_EQ(Slot(3).State(), BoxState::Opened);
    EXPECT_EQ(Slot(4).State(), BoxState::Empty);

    Place(1, kOak, true, true, 3601);
    Place(2, kOak, true);
    Place(3, kTwig, true);
    player->loots.nextIndex(3);
    Apply();
    EXPECT_EQ(Slot(1).State(), BoxState::Opening);
    EXPECT_EQ(Slot(1).HardPriceText->text, "7");
    EXPECT_EQ(Slot(2).State(), BoxState::Closed);
    EXPECT_EQ(Slot(3).State(), BoxState::InQueue);
    // Every slot with a box has its view, and an empty slot has none.
    for (const uint8_t number : {1, 2, 3}) EXPECT_NE(Slot(number).OwnedView(), nullptr) << int(number);
    EXPECT_EQ(Slot(4).OwnedView(), nullptr);
}

TEST_F(Loot, AJumpEndsInItsRestingStateAndIsConfirmedOnceEvenWhenTheMenuCloses) {
    Place(1, kTwig, false);
    Apply();
    ASSERT_EQ(Slot(1).State(), BoxState::JumpToSlot);
    slots->IfBoxArived();
    EXPECT_EQ(Slot(1).State(), BoxState::Closed);
    slots->IfBoxArived();
    const auto sent = TakeObserverMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (std::vector<uint8_t>{62, 2, 3, 1}));
}

TEST_F(Loot, TheTimerEndsInOneProfileRequestAndAHandedOverViewIsLeftAloneUntilTheSlotEmpties) {
    Place(1, kTwig, true, true, 2);
    player->loots.index(1);
    Apply();
    ASSERT_EQ(Slot(1).State(), BoxState::Opening);
    // A second profile while it unlocks adds no second finish handler.
    Apply();
    Run(3);
    EXPECT_EQ(Slot(1).State(), BoxState::Opened);
    const auto sent = TakeObserverMessages();
    EXPECT_EQ(std::ranges::count(sent, std::vector<uint8_t>{72}), 1);

    LootBoxViewBehaviour* view = Slot(1).OwnedView();
    ASSERT_NE(view, nullptr);
    Slot(1).Click();
    Run(0.1f);
    EXPECT_EQ(manager->CurrentWindow(), opening);
    EXPECT_EQ(opening->BoxView(), view);
    EXPECT_EQ(TakeObserverMessages().front(), (std::vector<uint8_t>{62, 2, 1, 1}));
    // The skip's profile: the slot makes itself a new view and does not touch the one in the window.
    Place(1, kTwig, true, true, 0);
    Apply();
    EXPECT_EQ(view->State(), BoxState::Opened);
    EXPECT_NE(Slot(1).OwnedView(), view);
    // The reward's profile: the slot's own new view goes, the window's stays.
    Place(1, 0, false);
    Apply();
    Run(0.1f);
    EXPECT_EQ(Slot(1).OwnedView(), nullptr);
    EXPECT_EQ(opening->BoxView(), view);
}

TEST_F(Loot, ThePopUpOffersOnlyTheSkipBesideAnUnlockingBoxAndSendsNothingWithoutTheGems) {
    Place(1, kOak, true, true, 3600);
    Place(2, kOak, true);
    player->loots.index(1);
    player->currency.hard(17);
    Apply();
    Slot(2).Click();
    Run(0.3f);
    ASSERT_EQ(manager->CurrentWindow(), popUp);
    EXPECT_FALSE(popUp->OpenButton->object().activeSelf());
    EXPECT_TRUE(popUp->SkipWaitingButton->object().activeSelf());
    EXPECT_TRUE(popUp->CommentText->activeSelf());
    EXPECT_FALSE(popUp->Timer->object().activeSelf());
    EXPECT_EQ(popUp->SkipWaitingButtonPriceBehaviour->PriceText->text, "18");
    EXPECT_TRUE(popUp->SkipWaitingButton->isLocked);
    popUp->SkipLoot();
    EXPECT_TRUE(TakeObserverMessages().empty());
}

TEST_F(Loot, ThePopUpOffersTheQueuedBoxItsSkipAndQueuesAClosedOneBehindTheUnlockingBoxWithThePass) {
    Place(1, kOak, true, true, 3600);
    Place(2, kOak, true);
    Place(3, kTwig, true);
    player->loots.index(1);
    player->loots.nextIndex(3);
    player->currency.hard(50);
    Apply();
    // The queued box: only its skip, priced from its whole time, with no timer and no comment.
    Slot(3).Click();
    Run(0.6f);
    ASSERT_EQ(manager->CurrentWindow(), popUp);
    EXPECT_TRUE(popUp->SkipWaitingButton->object().activeSelf());
    EXPECT_FALSE(popUp->OpenButton->object().activeSelf());
    EXPECT_FALSE(popUp->CommentText->activeSelf());
    EXPECT_FALSE(popUp->Timer->object().activeSelf());
    EXPECT_EQ(popUp->SkipWaitingButtonPriceBehaviour->PriceText->text, "1");
    popUp->MissClick();
    Run(0.6f);

    // With the premium pass and the queue free, a closed box may wait behind the unlocking one.
    player->loots.nextIndex(0);
    player->battlePass.isPremiumBought(true);
    Apply();
    Slot(2).Click();
    Run(0.6f);
    ASSERT_EQ(manager->CurrentWindow(), popUp);
    EXPECT_TRUE(popUp->OpenButton->object().activeSelf());
    EXPECT_FALSE(popUp->SkipWaitingButton->object().activeSelf());
    EXPECT_EQ(popUp->OpenButtonText->text, Database::Locales::Get("locale:1036"));
    popUp->StartOpening();
    const auto sent = TakeObserverMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (std::vector<uint8_t>{62, 2, 0, 2}));
}

TEST_F(Loot, TheNamedCardsBubbleStaysLinkedToItsRowOnceThePopUpShows) {
    Place(2, kAmber, true);
    Apply();
    Slot(2).Click();
    Run(0.6f);
    ASSERT_EQ(manager->CurrentWindow(), popUp);
    LootBoxPopUpDataBehaviour& panel = *popUp->LootDataBehaviour;
    const auto linked = std::ranges::find_if(panel.currenciesDownList,
                                             [](const auto& row) { return static_cast<bool>(row->LootPopUp); });
    ASSERT_NE(linked, panel.currenciesDownList.end());
    LootCardPopUpBehaviour& bubble = *panel.LootCardPopUp;
    EXPECT_EQ((*linked)->LootPopUp.Get(), &bubble);
    (*linked)->OnPointerEnter({});
    EXPECT_TRUE(bubble.object().activeInHierarchy());
    (*linked)->OnPointerExit({});
    Run(0.3f);
    EXPECT_FALSE(bubble.object().activeSelf());
}

TEST_F(Loot, TheContentsCountTheArenaBonusInSinglePrecision) {
    // Ten cards with a 20 % bonus are 11: 10 × 0.01 × 20 comes out just below 2.
    EXPECT_EQ(LootBoxPopUpDataBehaviour::CardsWithBonus(10, 20), 11);
    EXPECT_EQ(LootBoxPopUpDataBehaviour::CardsWithBonus(40, 0), 40);
    EXPECT_EQ(LootBoxPopUpDataBehaviour::WithBonus(20, 100), 40);
    // The bonus and an option's percent add up; 100 % is one card.
    EXPECT_EQ(LootBoxPopUpDataBehaviour::OptionCards(0, 100), 1);
    EXPECT_EQ(LootBoxPopUpDataBehaviour::OptionCards(20, 25), 0);
    EXPECT_EQ(LootBoxPopUpDataBehaviour::OptionCards(100, 100), 2);
}

/// The opening window over a slot's ready box, waiting for its loot.
class Opening : public Loot {
protected:
    Opening() {
        soft = PlaceYaml("{use: widgets/soft_counter, name: Soft}").Get<DelayedRewardTargetBehaviour>().Get();
        hard = PlaceYaml("{use: widgets/hard_counter, name: Hard}").Get<DelayedRewardTargetBehaviour>().Get();
        opening->SoftTarget = Engine::Ref<DelayedRewardTargetBehaviour>(soft);
        opening->HardTarget = Engine::Ref<DelayedRewardTargetBehaviour>(hard);
        Place(1, kPouch, true);
        Apply();
        Slot(1).Click();
        Run(0.6f);
        TakeObserverMessages();
    }
    void TapAfter(float seconds) {
        Run(seconds);
        opening->Tap();
    }

    DelayedRewardTargetBehaviour* soft = nullptr;
    DelayedRewardTargetBehaviour* hard = nullptr;
};

TEST_F(Opening, ALegendaryTappedPastBeforeItShowsReachesTheGridAndTheWindowCanBeLeft) {
    ASSERT_EQ(opening->State(), LootBoxWindowState::WaitingResult);
    const uint16_t legendary = 19;
    ASSERT_EQ(Database::Cards::Instance().Find(legendary)->rarity, CardRarity::Legendary);
    Database::PlayerUpdateLootEvent loot;
    loot.currency.soft(512);
    loot.cards.Set(legendary, 1);
    loot.cards.Set(1, 3);
    EXPECT_TRUE(manager->DeliverLoot(loot));
    ASSERT_EQ(opening->Cards().size(), 3u);
    EXPECT_EQ(opening->Cards()[0]->ParticleCount(), 255);
    // The coins' count-up ticks; a card's copies fill their bar in silence.
    const auto ticks = [](const LootCardBehaviour& card) {
        return card.view->ProgressBar->ProgressValue->_playLoopSound;
    };
    EXPECT_TRUE(ticks(*opening->Cards()[0]));
    EXPECT_FALSE(ticks(*opening->Cards()[1]));
    // Opening held both counters back by one; the coins now hold back their amount.
    EXPECT_EQ(soft->holdValue, 512);
    EXPECT_EQ(hard->holdValue, 1);
    // As fast as the window takes taps: the Legendary is left before the box has brought it out.
    for (int tap = 0; tap < 12 && opening->State() != LootBoxWindowState::Finished; ++tap) TapAfter(0.3f);
    ASSERT_EQ(opening->State(), LootBoxWindowState::Finished);
    // The box bursts: the finish's rays and stars come on with the grid, and go with the window.
    const Engine::Ref<Engine::Object> rays = opening->object().Find("Finish/Rays");
    const Engine::Ref<Engine::Object> stars = opening->object().Find("Finish/Stars");
    ASSERT_TRUE(rays && stars);
    EXPECT_FALSE(rays->activeSelf());
    Run(2.5f);
    EXPECT_TRUE(rays->activeInHierarchy());
    EXPECT_TRUE(stars->activeInHierarchy());
    for (int tap = 0; tap < 10 && manager->CurrentWindow() == opening; ++tap) TapAfter(0.5f);
    EXPECT_EQ(manager->CurrentWindow(), &home);
    EXPECT_FALSE(rays->activeSelf());
    EXPECT_FALSE(stars->activeSelf());
    // The coins' particles carry their hold away; the gems, absent from the loot, are released at once.
    EXPECT_EQ(soft->holdValue, 512);
    EXPECT_EQ(hard->holdValue, 0);
}

TEST_F(Opening, ALootWithoutCardsEndsInTwoTapsAndTheAbsentCurrencyIsReleased) {
    Database::PlayerUpdateLootEvent loot;
    manager->DeliverLoot(loot);
    Run(0.5f);
    opening->Tap();
    EXPECT_EQ(opening->State(), LootBoxWindowState::Finished);
    TapAfter(0.2f);
    TapAfter(0.2f);
    Run(0.2f);
    EXPECT_EQ(manager->CurrentWindow(), &home);
    EXPECT_EQ(soft->holdValue, 0);
    EXPECT_EQ(hard->holdValue, 0);
}

}  // namespace
}  // namespace Tarvex::Client
