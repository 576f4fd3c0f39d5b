/*
 * Checks how the tutorial manager picks, keeps, swaps and forgets the running step, and how it
 * records finished bits. Scripted steps on two windows answer as told and count the calls they
 * get, so the tests can see both who was asked and who was started. Opening a window triggers a
 * check after a short wait, CheckSoftTutorial makes one at once, and the fast check starts its
 * step a frame later. Completion leads to a bit in the profile and a mask sent to the observer.
 */
#include "tutorial/menu/soft_tutorial_manager.h"

#include "tests/tutorial/menu/menu_tutorial_fixture.h"

namespace Tarvex::Client {
namespace {

using Database::SoftTutorialState;
using Testing::ScriptedStep;

class SoftTutorialManagerTest : public Testing::MenuTutorialFixture {
protected:
    /// Opens the window and lets the check that follows every opening run.
    void Open(WindowBehaviour& window) {
        manager->OpenWindow(window);
        Run(0.6f);
    }

    Testing::CountingWindow& main = Window("Main");
    Testing::CountingWindow& other = Window("Other");
};

// Lower numbers go first. The step attached first with priority 5 refuses, so its equal starts,
// and the step with 100 is never reached.
TEST_F(SoftTutorialManagerTest, TheFirstStartableStepByPriorityStartsAndEqualPrioritiesKeepTheirOrder) {
    ScriptedStep& late = StepOn(main, 100);
    ScriptedStep& first = StepOn(main, 5);
    ScriptedStep& second = StepOn(main, 5);
    first.startable = false;
    Open(main);
    EXPECT_EQ(first.asked, 1);
    EXPECT_EQ(second.started, 1) << "of two equal priorities the one attached first is asked first";
    EXPECT_EQ(late.asked, 0) << "the steps after the one that starts are not asked";
    EXPECT_EQ(tutorial.currentTutorial(), &second);

    // Checked again, the running step stays and is not started twice.
    tutorial.CheckSoftTutorial();
    EXPECT_EQ(second.started, 1);
    EXPECT_EQ(second.stopped, 0);

    // A better step becomes startable: the running one stops, the better one starts on the next frame.
    first.startable = true;
    tutorial.CheckTutorialsForCurrentWindowFast();
    EXPECT_EQ(first.started, 0);
    Run(0.05f);
    EXPECT_EQ(second.stopped, 1);
    EXPECT_EQ(first.started, 1);
}

// A step belongs to the manager, not to the open window: it outlives a visit to a window that
// offers nothing, and coming back does not start it a second time.
TEST_F(SoftTutorialManagerTest, AWindowWithoutAStartableStepLeavesTheRunningOne) {
    ScriptedStep& step = StepOn(main, 0);
    ScriptedStep& elsewhere = StepOn(other, 0);
    elsewhere.startable = false;
    Open(main);
    Open(other);
    EXPECT_EQ(tutorial.currentTutorial(), &step);
    EXPECT_EQ(step.stopped, 0);
    Open(main);
    EXPECT_EQ(step.started, 1);
}

// The exception must not leave Run, and it ends the check before the step with priority 1 is
// asked. Nothing is remembered against the window, so the next check works as usual.
TEST_F(SoftTutorialManagerTest, AnErrorInAStepEndsThatCheckAlone) {
    ScriptedStep& broken = StepOn(main, 0);
    ScriptedStep& next = StepOn(main, 1);
    broken.fails = true;
    Open(main);
    EXPECT_EQ(next.asked, 0);
    EXPECT_EQ(tutorial.currentTutorial(), nullptr);
    broken.fails = false;
    broken.startable = false;
    tutorial.CheckSoftTutorial();
    EXPECT_EQ(tutorial.currentTutorial(), &next);
}

TEST_F(SoftTutorialManagerTest, CompletingReportsTheStepsBitAndForgetsWhicheverStepRan) {
    ScriptedStep& running = StepOn(main, 0);
    ScriptedStep& idle = StepOn(other, 0);
    idle.bit = static_cast<uint16_t>(SoftTutorialState::ShowCards);
    Open(main);
    // The result is dropped on purpose: the call empties the message queue before the mask that
    // matters.
    SentMasks();
    idle.Complete(false);
    EXPECT_EQ(tutorial.currentTutorial(), nullptr) << "any step's completion clears the running one";
    EXPECT_TRUE(world.Profile().HasSoftTutorialState(SoftTutorialState::ShowCards));
    EXPECT_EQ(SentMasks(), std::vector<int32_t>{16});

    // A step without a bit sends nothing; asking for a check starts the window's step again on the next frame.
    running.Complete(true);
    EXPECT_TRUE(SentMasks().empty());
    Run(0.05f);
    EXPECT_EQ(running.started, 2);

    tutorial.TutorialSelfStoped(idle);
    EXPECT_EQ(tutorial.currentTutorial(), &running) << "another step's self-stop changes nothing";
    tutorial.TutorialSelfStoped(running);
    EXPECT_EQ(tutorial.currentTutorial(), nullptr);
}

TEST_F(SoftTutorialManagerTest, BitsAreSetOnceInTheLowSixteenBitsAndTheLootBoxBitsInTurn) {
    // One bit above the low sixteen and UpgradeCard's 4. The first shows what is cut off, the
    // second that a bit already set is not sent again.
    world.Profile().MenuTutorialState(0x10000 | 4);
    tutorial.CompliteTutorial(static_cast<SoftTutorialState>(0));
    tutorial.CompliteTutorial(SoftTutorialState::UpgradeCard);
    EXPECT_TRUE(SentMasks().empty()) << "no bit, or a bit set already, sends nothing";
    tutorial.CompliteTutorial(SoftTutorialState::EnterName);
    EXPECT_EQ(SentMasks(), std::vector<int32_t>{4 | 32});
    EXPECT_EQ(world.Profile().MenuTutorialState(), 4 | 32) << "the bits above 15 are dropped";

    // Each call sets the next free bit, and each message carries the full mask: 36 + 1 = 37, then
    // 37 + 512 = 549, then 549 + 4096 = 4645. The fourth call finds the three bits set.
    for (int box = 0; box < 4; ++box) tutorial.CompliteLootboxTutorial();
    EXPECT_EQ(SentMasks(), (std::vector<int32_t>{36 | 1, 36 | 1 | 512, 36 | 1 | 512 | 4096}))
        << "the first, second and third boxes; a fourth sets nothing";
}

TEST_F(SoftTutorialManagerTest, ABattleForgetsTheStepAndTheManagerIsAbsentOnceItsObjectHasGone) {
    ScriptedStep& step = StepOn(main, 0);
    Open(main);
    tutorial.OnGoToBattle();
    EXPECT_EQ(tutorial.currentTutorial(), nullptr);
    EXPECT_EQ(step.stopped, 0) << "entering a battle forgets the step without stopping it";

    EXPECT_EQ(SoftTutorialManager::Instance().Get(), &tutorial);
    EXPECT_EQ(SoftTutorialLink::Instance().Get(), &tutorial);
    // Both access points must turn empty, because callers test them before use.
    Engine::DestroyNow(tutorial.object());
    EXPECT_FALSE(SoftTutorialManager::Instance());
    EXPECT_FALSE(SoftTutorialLink::Instance());
}

// Only the step is destroyed; its window stays open. The manager must notice that its running step
// is gone, and a new check finds no step left to start.
TEST_F(SoftTutorialManagerTest, ADestroyedStepNoLongerCountsAsRunning) {
    ScriptedStep& step = StepOn(main, 0);
    Open(main);
    ASSERT_TRUE(tutorial.IsAnyTutorActive());
    Engine::DestroyNow(step);
    EXPECT_FALSE(tutorial.IsAnyTutorActive());
    tutorial.CheckSoftTutorial();
    EXPECT_EQ(tutorial.currentTutorial(), nullptr);
}

}  // namespace
}  // namespace Tarvex::Client
