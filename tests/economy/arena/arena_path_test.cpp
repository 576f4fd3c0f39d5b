/*
 * Drives the arena path window through a menu fixture: a test sets the player's rating, builds the
 * windows, advances time with Run() and checks the arenas and rewards, or the command bytes sent.
 * Build() leaves Home in front, so tests of claims, gliding or the promotion call Open() next.
 * Claimed rewards and battle data are put in place before Build(). The last test uses no window
 * and checks the marker interpolation on a bare object.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "client/battle_result/battle_data_container.h"
#include "data/database/locales.h"
#include "data/database/settings.h"
#include "economy/arena/arena_content.h"
#include "economy/arena/arena_list.h"
#include "economy/arena/arena_markers.h"
#include "economy/arena/arena_window.h"
#include "economy/loot/loot_window.h"
#include "engine/scene/object.h"
#include "tests/menu/menu_fixture.h"

namespace Tarvex::Client {
namespace {

// The stand-in's ladder: spans 100, 200, 300, 400, 500, 600 from battlefield 1 on.
constexpr uint16_t kFirstArena = 1, kSecondArena = 2;

/// The arena path from the real content over the stand-in's design, with Home's opening window as its child.
class ArenaPath : public Testing::MenuFixture {
protected:
    // The ratings go into the profile before Rebuild(), and the child window is attached before
    // Init(). Both windows are then closed and Home is opened, so a test starts from Home.
    void Build(uint32_t current, uint32_t max) {
        player->rating.current(current);
        player->rating.max(max);
        Rebuild();
        opening = PlaceYaml("{use: menu/loot/opening, name: LootOpening}").Get<LootBoxWindowBehaviour>().Get();
        window = PlaceYaml("{use: menu/arena/window, name: Arena}").Get<ArenaWindowBehaviour>().Get();
        window->childs_windows = {Engine::Ref<WindowBehaviour>(opening)};
        manager->MainWindow = Engine::Ref<WindowBehaviour>(&home);
        window->Init([] {});
        window->Close();
        opening->Close();
        manager->OpenWindow(home);
        Run(0.6f);
    }
    void Open() {
        manager->NotWait();
        manager->OpenWindow(*window);
        Run(0.1f);
    }
    // Counts from zero, unlike kFirstArena and kSecondArena: ArenaNumber(1) is the object named
    // Arena 2.
    ArenaContentBehaviour& ArenaNumber(size_t number) { return *window->arenasList->ArenaContentList().at(number); }
    ArenaRewardBehaviour& Reward(size_t arena, size_t k) { return *ArenaNumber(arena).Rewards().at(k); }
    // Creates the battle data on first use, so a test without a battle adds no such object. The
    // promotion test calls it before Build(), since the list has its starting rating by the end of
    // that.
    BattleDataContainer& Result() {
        if (!result) result = &scene.CreateObject("BattleData").Add<BattleDataContainer>();
        return *result;
    }

    Testing::CountingWindow& home = Window("Main");
    ArenaWindowBehaviour* window = nullptr;
    LootBoxWindowBehaviour* opening = nullptr;
    BattleDataContainer* result = nullptr;
};

TEST_F(ArenaPath, TheListShowsSixArenasFromTheirStartRatingsTheSixthLocked) {
    Build(150, 150);
    const auto& arenas = window->arenasList->ArenaContentList();
    ASSERT_EQ(arenas.size(), 6u);
    // Each start is the sum of the spans before it: 100 + 200 + 300 gives 600 for the fourth
    // arena.
    const uint32_t starts[] = {0, 100, 300, 600, 1000, 1500};
    for (size_t i = 0; i < arenas.size(); ++i) {
        EXPECT_EQ(arenas[i]->object().name(), "Arena " + std::to_string(i + 1));
        EXPECT_EQ(arenas[i]->StartRating(), starts[i]) << i;
        EXPECT_EQ(arenas[i]->IsLocked(), i == 5) << i;
    }
    // Whatever the rating, the locked arena's rewards say that it is coming.
    ArenaRewardBehaviour& locked = Reward(5, 0);
    EXPECT_EQ(locked.state(), ArenaRewardState::Locked);
    EXPECT_EQ(locked.rewardButton->localeAlert,
              Database::Locales::Get("locale:1291", static_cast<int32_t>(locked.RewardRatingValue())));
}

TEST_F(ArenaPath, ARewardIsLockedUntilTheBestRatingReachesItThenClaimableThenCompleted) {
    // The second arena's rewards lie at 140, 180, 220 and 260; the first of them is already claimed.
    player->rating.rewards().Set(kSecondArena, uint16_t{0b1});
    // The best rating decides: the reward at 180 can be claimed although the current rating, 150,
    // is below it.
    Build(150, 180);
    EXPECT_EQ(Reward(1, 0).state(), ArenaRewardState::Completed);
    EXPECT_EQ(Reward(1, 1).state(), ArenaRewardState::Active) << "180 reaches 180";
    ASSERT_EQ(Reward(1, 2).state(), ArenaRewardState::Locked);
    EXPECT_TRUE(Reward(1, 2).rewardButton->isLocked);
    EXPECT_EQ(Reward(1, 2).rewardButton->localeAlert, Database::Locales::Get("locale:751", 220));
    // The first arena's first reward: 50 coins, at half size an x before the amount.
    ArenaRewardBehaviour& coins = Reward(0, 0);
    EXPECT_EQ(coins.Type(), ArenaRewardType::Soft);
    ASSERT_NE(coins.GetRewardObject(), nullptr);
    EXPECT_EQ(coins.GetRewardObject()->amount->text, "<size=50%>x </size>50");
}

TEST_F(ArenaPath, AClaimSendsItsCommandAndCompletesTheIsland) {
    Build(150, 150);
    Open();
    // Takes away whatever was sent before, so that the comparison below sees the claim's message
    // alone.
    TakeObserverMessages();
    Reward(0, 0).Click();
    // Exactly one message, with the arena's number from 1 in the fourth byte and the reward's
    // index from 0 in the last.
    EXPECT_EQ(TakeObserverMessages(), (std::vector<std::vector<uint8_t>>{{62, 3, 0, kFirstArena, 0, 0}}));
    EXPECT_EQ(Reward(0, 0).state(), ArenaRewardState::Completed);
    EXPECT_FALSE(Reward(0, 0).rewardButton->interactable);
}

TEST_F(ArenaPath, ARandomCardWaitsForItsLootAndCannotBeClaimedTwiceDuringTheReveal) {
    Build(275, 275);
    Open();
    TakeObserverMessages();
    ArenaRewardBehaviour& card = Reward(1, 1);
    ASSERT_EQ(card.Type(), ArenaRewardType::RandomRarityCards);
    card.Click();
    EXPECT_EQ(TakeObserverMessages(), (std::vector<std::vector<uint8_t>>{{62, 3, 0, kSecondArena, 0, 1}}));
    EXPECT_EQ(card.state(), ArenaRewardState::Active) << "nothing moves until the loot result";
    // The window remembers that a card is waiting; TakeLoot() accepts the loot because of this,
    // and clears it.
    ASSERT_TRUE(window->IsClickedReward());

    Database::PlayerUpdateLootEvent loot;
    loot.cards.Set(uint16_t{9}, uint16_t{3});
    EXPECT_TRUE(window->TakeLoot(loot));
    EXPECT_FALSE(window->IsClickedReward());
    EXPECT_FALSE(card.rewardButton->interactable);
    card.Click();
    Run(1);
    EXPECT_TRUE(TakeObserverMessages().empty()) << "a tap during the reveal claims nothing";
    Run(2.5f);
    EXPECT_EQ(card.state(), ArenaRewardState::Completed);
    EXPECT_FALSE(card.rewardButton->interactable);
    // A loot result with no card waiting for it is not the window's.
    EXPECT_FALSE(window->TakeLoot(loot));
}

TEST_F(ArenaPath, AClaimedBoxOpensInTheOpeningWindowAndComesBackStillAndClosed) {
    Build(150, 150);
    Open();
    ArenaRewardBehaviour& box = Reward(0, 3);
    ASSERT_EQ(box.Type(), ArenaRewardType::LootBox);
    auto* tile = dynamic_cast<ArenaRewardLootBehaviour*>(box.GetRewardObject());
    ASSERT_NE(tile, nullptr);
    Run(0.2f);
    LootBoxViewBehaviour* view = tile->GetBox();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->State(), BoxState::Opening);
    // The tap on the box stops the glide.
    window->arenasList->StopScrolling();
    box.Click();
    Run(0.2f);
    EXPECT_EQ(manager->CurrentWindow(), opening);
    // The window shows the tile's own view, the same object and not a copy, so the tile needs a
    // new one for the way back, as checked below.
    EXPECT_EQ(opening->BoxView(), view);
    manager->NotWait();
    manager->Back();
    Run(0.3f);
    ASSERT_EQ(manager->CurrentWindow(), window);
    ASSERT_NE(tile->GetBox(), nullptr);
    EXPECT_NE(tile->GetBox(), view);
    EXPECT_EQ(tile->GetBox()->State(), BoxState::SlotsFull);
    EXPECT_FALSE(window->arenasList->IsScrolling()) << "back from the box, no glide starts";
}

TEST_F(ArenaPath, TheTrackPlacesARatingBetweenTheMarkersAroundIt) {
    Build(150, 150);
    Open();
    ArenaContentBehaviour& arena = ArenaNumber(1);
    // Adds up three nested offsets, the container's, the island's and the marker's within the
    // island, to get the coordinate that GetPosition() returns.
    const auto trackX = [&](const std::string& island) {
        const Engine::Ref<Engine::Object> found = arena.RewardContainer()->object().Find(island);
        const Engine::Transform& marker = *found->Get<ArenaRewardIsland>()->RatingMarker();
        return arena.RewardContainer()->rect()->anchoredPosition.x + marker.rect()->anchoredPosition.x +
               found->transform().rect()->anchoredPosition.x;
    };
    const float first = trackX("Reward1"), second = trackX("Reward2");
    ASSERT_LT(first, second);
    EXPECT_FLOAT_EQ(*arena.GetPosition(140), first);
    EXPECT_FLOAT_EQ(*arena.GetPosition(160), (first + second) / 2);
    EXPECT_FLOAT_EQ(*arena.GetPosition(100), trackX("Start"));
    EXPECT_FLOAT_EQ(*arena.GetPosition(350), trackX("End")) << "past the end island, held at its marker";
    EXPECT_FLOAT_EQ(*arena.GetPosition(20), trackX("Start"));
}

TEST_F(ArenaPath, APromotionStartsFromTheBestRatingBeforeTheBattleAndShowsOnce) {
    // Leaving the finish window zeroes the rating before the battle: the best one decided the promotion.
    Result().isNewArena = true;
    Result().PreviousRating = 0;
    // 290 lies in the second arena, which spans 100 to 300, and the new 320 in the third.
    // RatingData().number is 1 below because it counts from zero.
    Result().PreviousMaxRating = 290;
    Build(320, 320);
    EXPECT_EQ(window->arenasList->Rating().current, 290);
    EXPECT_EQ(window->arenasList->RatingData().number, 1);
    Open();
    EXPECT_TRUE(window->arenasList->fader->activeSelf()) << "the list is blocked while the promotion shows";
    Run(3);
    EXPECT_FALSE(window->arenasList->fader->activeSelf());
    EXPECT_EQ(window->arenasList->Rating().current, 320);
    EXPECT_FALSE(Result().CheckForNewArena());
}

TEST_F(ArenaPath, TheGlideBringsTheRatingToTheMiddleAndATouchStopsIt) {
    Build(250, 250);
    Open();
    ArenaListBehaviour& list = *window->arenasList;
    ASSERT_TRUE(list.IsScrolling());
    Run(4);
    const ArenaContentBehaviour& arena = ArenaNumber(1);
    // The panel's x falls as the list scrolls on, so its negated x plus half the visible width is
    // the list coordinate in the middle of the view: a panel at -700 in a view 1000 wide gives
    // 1200.
    const float middle = -list.PanelPosition().x + 0.5f * list.mainRect->rect()->size().x;
    EXPECT_NEAR(arena.PositionInArenasList() + arena.RatingPosition(), middle, 1);
    list.StopScrolling();
    EXPECT_FALSE(list.IsScrolling());
}

TEST_F(ArenaPath, ARatingMarkerPositionLiesBetweenTheRatingsAroundIt) {
    Engine::Object& holder = scene.CreateObject("Events");
    auto& positions = holder.Add<ArenaEventsPositionsBehaviour>();
    EXPECT_EQ(positions.GetPosition(50), 0) << "no entries";
    const auto add = [&](uint16_t rating, float x) {
        Engine::Object& rect = holder.CreateChild("At" + std::to_string(rating));
        rect.transform().MakeRect();
        rect.transform().rect()->anchoredPosition.x = x;
        positions.AddReward(rating, rect.transform());
    };
    add(100, 10);
    add(200, 50);
    struct Case {
        uint16_t rating;
        float x;
    };
    // Between two entries the position is linear: 150 is halfway from 100 to 200, so x is 10 + 0.5
    // × 40 = 30. Ratings outside the entries are held at the nearest one.
    for (const Case& c : {Case{100, 10}, Case{150, 30}, Case{200, 50}, Case{900, 50}, Case{20, 10}}) {
        EXPECT_FLOAT_EQ(positions.GetPosition(c.rating), c.x) << c.rating;
    }
    // The arguments are the value, the lower bound and the upper bound. An empty span gives 1
    // instead of dividing by zero, and a value past the upper bound is capped at 1.
    EXPECT_FLOAT_EQ(ArenaEventsPositionsBehaviour::GetPercentage(5, 5, 5), 1);
    EXPECT_FLOAT_EQ(ArenaEventsPositionsBehaviour::GetPercentage(30, 0, 20), 1);
    EXPECT_FLOAT_EQ(ArenaEventsPositionsBehaviour::GetPercentage(5, 0, 20), 0.25f);
}

}  // namespace
}  // namespace Tarvex::Client
