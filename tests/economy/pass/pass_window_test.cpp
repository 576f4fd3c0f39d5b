/*
 * Drives the battle pass window and the home pass button over a profile the test writes, then
 * reads cell states, level markers and the messages sent. A test edits `player`, a rebuild carries
 * the edits into the client's mirror, the window lays out its strip from that, and calls on the
 * level cells stand in for taps. Edits to `player` stay invisible until a rebuild, so they must
 * come before Build or Place, or be followed by Update. Messages sent while the window opens are
 * dropped, so an exact comparison sees only what the test itself caused.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "data/database/binary_database.h"
#include "economy/loot/loot_pop_up.h"
#include "economy/loot/loot_window.h"
#include "economy/pass/battle_pass_button.h"
#include "economy/pass/battle_pass_window.h"
#include "engine/scene/object.h"
#include "tests/menu/menu_fixture.h"

namespace Tarvex::Client {
namespace {

using State = BattlePassRewardState;

/// The stand-in's season: 30 levels, 10 stars each, begun three days ago; level 1's free reward is an oak box,
/// level 2's premium one 15 gems.
constexpr size_t kLevels = 30;
constexpr uint8_t kBoxLevel = 1;

/// The pass window from the real content, with the loot-box pop-up and opening window, over a profile whose
/// stars and premium pass a test sets.
class Pass : public Testing::MenuFixture {
protected:
    Pass() { Database::BinaryDatabase::Instance().observerTime(clock.UtcNow().ticks); }

    // Places the windows in dependency order: the pass window names ../LootOpening and ../Shop as
    // its children, so both siblings must be in the scene before it. The profile is written and
    // rebuilt first, since the strip is drawn from it.
    void Build(int32_t stars, bool premium = false) {
        player->battlePass.stars(stars);
        player->battlePass.isPremiumBought(premium);
        Rebuild();
        manager->MainWindow = Engine::Ref<WindowBehaviour>(&home);
        popUp = PlaceYaml("{use: menu/loot/pop_up, name: LootPopUp}").Get<LootBoxPopUpWindowBehaviour>().Get();
        opening = PlaceYaml("{use: menu/loot/opening, name: LootOpening}").Get<LootBoxWindowBehaviour>().Get();
        shop = &Window("Shop");
        window = PlaceYaml(
                     "{use: menu/pass/window, name: BattlePass, with: {BattlePassWindowBehaviour: "
                     "{childs_windows: [../LootOpening, ../Shop]}}}")
                     .Get<BattlePassWindowBehaviour>()
                     .Get();
        // The pop-up belongs in a fixed slot, so the list is sized to reach it and the gaps stay
        // empty; the pass window goes in after it. The opening window and the shop are not listed
        // and are given only as children of the pass window.
        manager->Windows.assign(WindowManager::kLootBoxWindow + 1, {});
        manager->Windows[0] = Engine::Ref<WindowBehaviour>(&home);
        manager->Windows[WindowManager::kLootBoxWindow] = Engine::Ref<WindowBehaviour>(popUp);
        manager->Windows.push_back(Engine::Ref<WindowBehaviour>(window));
        manager->InitWindows([] {});
        manager->OpenWindow(home);
        Run(0.6f);
        manager->OpenWindow(*window);
        Run(0.6f);
        TakeObserverMessages();
    }

    /// The mirror takes `player` again and says so, as an updated profile does.
    void Update() {
        Rebuild();
        world.Profile().PlayerProfileUpdated.Invoke();
        Run(0.1f);
    }

    BattlePassLevelBehaviour& Level(size_t level) {
        return *window->contentBehaviour->scrollContentBehaviour->Levels().at(level);
    }
    BattlePassBasicRewardBehaviour& Free(size_t level) { return *Level(level).freeRewardContent; }
    BattlePassPremiumRewardBehaviour& Premium(size_t level) { return *Level(level).premiumRewardContent; }
    // Marks one reward as taken in the player's own record, first adding an entry when the level
    // has none. The client sees it only after the next rebuild.
    void Take(size_t level, bool free) {
        if (!player->battlePass.battlePasses().ContainsKey(static_cast<uint16_t>(level))) {
            player->battlePass.battlePasses().Add(static_cast<uint16_t>(level), Database::PlayerBattlePassItem{});
        }
        auto* item = player->battlePass.battlePasses().GetByIndex(static_cast<uint16_t>(level));
        free ? item->free(true) : item->premium(true);
    }

    Testing::CountingWindow& home = Window("Main");
    LootBoxPopUpWindowBehaviour* popUp = nullptr;
    LootBoxWindowBehaviour* opening = nullptr;
    Testing::CountingWindow* shop = nullptr;
    BattlePassWindowBehaviour* window = nullptr;
};

TEST_F(Pass, TheStripShowsTheSeasonWithReachedLevelsToClaimAndTheRestLocked) {
    // 25 stars at 10 a level fill two levels and leave 5 over, so levels 0 to 2 are reached and
    // level 3, which needs 30, is being worked on.
    Build(25);
    ASSERT_EQ(window->contentBehaviour->scrollContentBehaviour->Levels().size(), kLevels);
    for (size_t level = 0; level <= 2; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(Free(level).State(), State::Active);
        EXPECT_TRUE(Free(level).ButtonClickable());
        // LockedPremium marks a reached level whose pass is not bought. A premium cell out of
        // reach reads plain Locked even with the pass bought, as level 5 shows further down.
        EXPECT_EQ(Premium(level).State(), State::LockedPremium);
        EXPECT_FALSE(Premium(level).ButtonClickable());
    }
    EXPECT_EQ(Free(3).State(), State::Locked);
    EXPECT_FALSE(Free(3).ButtonClickable());
    // Level 0 has no number; the others show theirs.
    EXPECT_EQ(Level(0).levelTexts.front()->text, "");
    EXPECT_EQ(Level(4).levelTexts.front()->text, "4");
    EXPECT_TRUE(Level(0).firstLevel->activeSelf());
    EXPECT_TRUE(Level(3).currentLevel->activeSelf());
    EXPECT_TRUE(Level(5).lockedLevel->activeSelf());
}

TEST_F(Pass, AClaimSendsItsLevelOnceAndBecomesCollected) {
    Build(25);
    Level(0).FreeButtonClick();
    // Comparing the whole list proves that exactly one message left. Set beside the premium claim
    // of level 2, {62, 6, 0, 0, 2, 0}, the fourth byte is 1 for a free claim and the fifth is the
    // level.
    EXPECT_EQ(TakeObserverMessages(), (std::vector<std::vector<uint8_t>>{{62, 6, 0, 1, 0, 0}}));
    // The profile has not changed yet, so the cell closes on the claim itself and does not wait
    // for an answer.
    EXPECT_EQ(Free(0).State(), State::Collected);
    EXPECT_FALSE(Free(0).ButtonClickable());
}

TEST_F(Pass, AClaimedBoxGoesToTheOpeningWindowAndComesBackClosedAlone) {
    Build(25);
    Level(kBoxLevel).FreeButtonClick();
    Run(0.1f);
    EXPECT_EQ(manager->CurrentWindow(), opening);
    EXPECT_TRUE(window->OpeningLootBox());
    manager->NotWait();
    manager->Back();
    Run(0.1f);
    EXPECT_EQ(manager->CurrentWindow(), window);
    EXPECT_FALSE(window->OpeningLootBox());
    // The item is fetched once and read again after the reopening, so the test also relies on the
    // strip keeping the same item object when it is laid out anew.
    BattlePassLootBoxItemBehaviour* box = Free(kBoxLevel).LootBoxItem();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->lootBoxHolder->childCount(), 1u);
    // The next open is a plain one: the strip is laid out again and no second chest is made.
    manager->NotWait();
    manager->OpenWindow(home);
    manager->NotWait();
    manager->OpenWindow(*window);
    Run(0.1f);
    EXPECT_EQ(box->lootBoxHolder->childCount(), 1u);
}

TEST_F(Pass, ALockedBoxPreviewsWithoutActionsAndLeavesTheStripAsItIs) {
    Build(25);
    // Level 6's free box is beyond the reached levels: a tap shows it in the pop-up.
    const size_t locked = 6;
    ASSERT_EQ(Free(locked).State(), State::Locked);
    Free(locked).ShowLockedLootBox();
    Run(0.3f);
    EXPECT_EQ(manager->CurrentWindow(), popUp);
    EXPECT_FALSE(window->OpeningLootBox());
    EXPECT_NE(popUp->LootBoxView(), nullptr);
    EXPECT_FALSE(popUp->BattonCont->activeSelf());
    EXPECT_FALSE(popUp->BattlePass->activeSelf());
    EXPECT_TRUE(TakeObserverMessages().empty());
}

TEST_F(Pass, StarsGainedWhileTheWindowShowsOpenEveryNewlyReachedLevel) {
    Build(25);
    // 45 stars reach levels 3 and 4; level 4's day comes tomorrow.
    player->battlePass.stars(45);
    Update();
    EXPECT_EQ(Free(3).State(), State::Active);
    EXPECT_TRUE(Free(3).ButtonClickable());
    EXPECT_EQ(Premium(3).State(), State::LockedPremium);
    // Level 4 has its stars, 45 against the 40 it needs, but its day has not come, so it waits on
    // a timer and cannot be claimed.
    EXPECT_EQ(Free(4).State(), State::ActiveTimer);
    EXPECT_FALSE(Free(4).ButtonClickable());
    EXPECT_TRUE(Free(4).timer->object().activeSelf());
    EXPECT_EQ(Free(5).State(), State::Locked);
    // 45 stars fill four levels with 5 over, so the current marker jumps from level 3 to level 5
    // in one update.
    EXPECT_TRUE(Level(5).currentLevel->activeSelf());
    EXPECT_FALSE(Level(3).currentLevel->activeSelf());
    EXPECT_TRUE(Level(3).previousLevel->activeSelf());
}

TEST_F(Pass, ABoughtPassUnlocksThePremiumCellsOfTheReachedLevels) {
    Build(25);
    player->battlePass.isPremiumBought(true);
    Update();
    for (size_t level = 0; level <= 2; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(Premium(level).State(), State::Active);
        EXPECT_TRUE(Premium(level).ButtonClickable());
        EXPECT_FALSE(Premium(level).lockImage->activeSelf());
    }
    EXPECT_EQ(Premium(5).State(), State::Locked);
    EXPECT_FALSE(Premium(5).ButtonClickable());
}

TEST_F(Pass, AClaimedPremiumCellStaysShutThroughLaterProfiles) {
    Build(25, true);
    Level(2).PremiumButtonClick();
    EXPECT_EQ(TakeObserverMessages(), (std::vector<std::vector<uint8_t>>{{62, 6, 0, 0, 2, 0}}));
    // The claim closed the cell locally; now the profile says so too. The second Update repeats an
    // unchanged profile, which must not open the cell again.
    Take(2, false);
    Update();
    Update();
    EXPECT_EQ(Premium(2).State(), State::Collected);
    EXPECT_FALSE(Premium(2).ButtonClickable());
}

TEST_F(Pass, ALevelWhoseDayHasNotComeCountsDownAndThenOpens) {
    // 45 stars reach level 4, whose day comes a day from now.
    Build(45);
    EXPECT_EQ(Free(4).State(), State::ActiveTimer);
    // The day is judged before the purchase: without the pass this cell still shows the timer, and
    // turns to LockedPremium once the day has come.
    EXPECT_EQ(Premium(4).State(), State::ActiveTimer);
    EXPECT_FALSE(Free(4).ButtonClickable());
    EXPECT_EQ(Free(3).State(), State::Active);
    Run(0.5f);
    // One day is left, so 25 hours go past it with an hour to spare; the run that follows gives
    // the open window time to notice.
    clock.Advance(std::chrono::hours(25));
    Run(1);
    EXPECT_EQ(Free(4).State(), State::Active);
    EXPECT_TRUE(Free(4).ButtonClickable());
    EXPECT_EQ(Premium(4).State(), State::LockedPremium);
    EXPECT_FALSE(Premium(4).ButtonClickable());
}

/// Home's pass button from the real content.
class PassButton : public Pass {
protected:
    // Works without Build, so the window pointers of the base fixture stay null here and Level,
    // Free and Premium must not be used. Rewards marked with Take must be set before this call,
    // whose rebuild carries them over.
    BattlePassButtonBehaviour& Place(int32_t stars) {
        player->battlePass.stars(stars);
        Rebuild();
        auto* button = PlaceYaml("{use: menu/pass/button, name: PassButton}").Get<BattlePassButtonBehaviour>().Get();
        button->Init();
        button->UpdateView();
        Run(1);
        return *button;
    }
};

TEST_F(PassButton, RewardsToTakeShowTheCollectLook) {
    BattlePassButtonBehaviour& button = Place(25);
    EXPECT_EQ(button.CurrentLevel(), 3);
    EXPECT_EQ(button.StarsInCurrentLevel(), 5);
    EXPECT_EQ(button.CollectableLevelsCount(), 3);
    EXPECT_TRUE(button.CollectPass->activeSelf());
    EXPECT_FALSE(button.ActivePass->activeSelf());
    EXPECT_EQ(button.progressBar->ValueText->text, "5 / 10");
}

TEST_F(PassButton, NothingToTakeShowsTheLevelWorkedOn) {
    for (uint16_t level = 0; level < 3; ++level) Take(level, true);
    BattlePassButtonBehaviour& button = Place(25);
    EXPECT_EQ(button.CollectableLevelsCount(), 0);
    EXPECT_TRUE(button.ActivePass->activeSelf());
    EXPECT_EQ(button.levelText->text, "3");
}

}  // namespace
}  // namespace Tarvex::Client
