/*
 * Coroutine routines are started on a behaviour, resumed by the runtime's steps, and checked
 * through notes of the form "what@frame". StartRoutine runs a routine up to its first wait before
 * returning, so those notes carry the current frame, and each later note tells in which step the
 * wait ended. The handle it returns can stop the routine, ask whether it still runs, or be awaited
 * by another routine. Routines belong to the behaviour that started them and end when it is
 * switched off, deactivated or destroyed.
 */
#include "engine/scene/routine_scheduler.h"
#include "tests/engine/scene/scene_fixture.h"

namespace Tarvex::Engine::Testing {
namespace {

using testing::ElementsAre;

/// Runs whatever routine a test gives it; notes each step with the frame it ran in.
class Runner : public Behaviour {
public:
    explicit Runner(std::vector<std::string>& log) : log_(log) {}

    void Note(std::string_view what) { log_.push_back(fmt::format("{}@{}", what, time().frame)); }

    Routine Waits() {
        Note("begin");
        co_await NextFrame();
        Note("frame");
        co_await Seconds(0);
        Note("zero");
        co_await Seconds(0.5f);
        Note("half");
    }

    Routine Child(int value) {
        Note(fmt::format("child{}", value));
        co_await NextFrame();
        Note(fmt::format("child{}-end", value));
    }

    Routine Parent() {
        Note("parent");
        co_await Child(1);
        Note("after-child");
        co_await Child(2);
        Note("parent-end");
    }

    Routine Forever() {
        for (;;) {
            Note("tick");
            co_await NextFrame();
        }
    }

    // The caller's handle is filled in only when StartRoutine returns, after the first part has
    // already run. The opening NextFrame is therefore needed before `self` may be used.
    Routine StopsItself(RoutineHandle* self) {
        co_await NextFrame();
        // Stop does not cut off the code that is running: the routine goes on to its next co_await
        // and is never resumed from there.
        self->Stop();
        Note("goes-on-to-its-wait");
        co_await NextFrame();
        Note("never");
    }

    Routine ThrowsInChild() {
        try {
            co_await ThrowingChild();
        } catch (const std::runtime_error& error) {
            Note(error.what());
        }
        // This wait moves the second throw to frame 2, outside the try block, so nothing catches
        // it and it leaves the routine.
        co_await NextFrame();
        throw std::runtime_error("escaped");
    }

    Routine ThrowingChild() {
        co_await NextFrame();
        throw std::runtime_error("caught");
    }

private:
    std::vector<std::string>& log_;
};

class RoutineTest : public SceneTest {
protected:
    Runner& runner = scene.CreateObject("Runner").Add<Runner>(log);
};

TEST_F(RoutineTest, WaitsForFramesAndSeconds) {
    runner.StartRoutine(runner.Waits());
    EXPECT_THAT(log, ElementsAre("begin@0")) << "the first step runs at once";
    runtime.RunSteps(40);
    // NextFrame and Seconds(0) cost one step each. The 0.5 s wait then takes 30 steps of 1/60 s,
    // from frame 2 to frame 32.
    EXPECT_THAT(log, ElementsAre("begin@0", "frame@1", "zero@2", "half@32"));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAsAStep) {
    runner.StartRoutine(runner.Parent());
    runtime.RunSteps(3);
    // Only the two NextFrame waits cost steps. A child begins in the frame that awaits it, and the
    // parent resumes in the frame where the child ends, so "child1-end", "after-child" and
    // "child2" share frame 1.
    EXPECT_THAT(log, ElementsAre("parent@0", "child1@0", "child1-end@1", "after-child@1", "child2@1", "child2-end@2",
                                 "parent-end@2"));
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextStep) {
    bool ready = true;
    int checks = 0;
    // The pointers are passed as parameters because a coroutine keeps copies of its parameters,
    // while captures would live in the lambda object, which is gone once this statement ends.
    runner.StartRoutine([](Runner* runner, bool* ready, int* checks) -> Routine {
        // The increment comes first, so every check counts. Checks 1 and 2 fail and the third, in
        // step 3, passes; the condition is not asked again in steps 4 and 5.
        co_await WaitUntil([=] { return ++*checks > 2 && *ready; });
        runner->Note("ready");
    }(&runner, &ready, &checks));
    runtime.RunSteps(5);
    EXPECT_THAT(log, ElementsAre("ready@3"));
    EXPECT_EQ(checks, 3);
}

TEST_F(RoutineTest, StopsOneAllAndFromInside) {
    RoutineHandle first = runner.StartRoutine(runner.Forever());
    runner.StartRoutine(runner.Forever());
    runtime.Step();
    first.Stop();
    EXPECT_FALSE(first.IsRunning());
    runtime.Step();
    runner.StopAllRoutines();
    runtime.Step();
    // Two routines tick at frames 0 and 1, one is left at frame 2, and none at frame 3.
    EXPECT_THAT(log, ElementsAre("tick@0", "tick@0", "tick@1", "tick@1", "tick@2"));
    EXPECT_EQ(runtime.routines().runningCount(), 0u);

    log.clear();
    RoutineHandle self;
    self = runner.StartRoutine(runner.StopsItself(&self));
    runtime.RunSteps(3);
    // Three steps have already run, so this routine starts at frame 3 and resumes at frame 4.
    EXPECT_THAT(log, ElementsAre("goes-on-to-its-wait@4"));
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, DieWithDeactivationAndDestructionAndRefuseInactiveOwners) {
    RoutineHandle routine = runner.StartRoutine(runner.Forever());
    runner.object().SetActive(false);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_FALSE(runner.StartRoutine(runner.Forever()).IsRunning()) << "an inactive behaviour starts none";
    runner.object().SetActive(true);
    routine = runner.StartRoutine(runner.Forever());
    runner.SetEnabled(false);
    EXPECT_FALSE(routine.IsRunning());
    runner.SetEnabled(true);
    routine = runner.StartRoutine(runner.Forever());
    DestroyNow(runner.object());
    // The handle outlives the runner and can still be asked; `runner` itself must not be touched
    // after DestroyNow.
    EXPECT_FALSE(routine.IsRunning());
    runtime.Step();
    // One tick for each of the three accepted starts, all at frame 0 since no step ran in between.
    // The refused start did not even run its first part.
    EXPECT_THAT(log, ElementsAre("tick@0", "tick@0", "tick@0"));
}

TEST_F(RoutineTest, AnExceptionComesOutOfTheAwaitAndAnEscapingOneIsAFault) {
    RoutineHandle routine = runner.StartRoutine(runner.ThrowsInChild());
    runtime.RunSteps(3);
    EXPECT_THAT(log, ElementsAre("caught@1"));
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(TakeFaultCount(), 1);
}

TEST_F(RoutineTest, AwaitingAHandleWaitsForTheOtherRoutine) {
    RoutineHandle child = runner.StartRoutine(runner.Child(7));
    runner.StartRoutine([](Runner* runner, RoutineHandle other) -> Routine {
        co_await other;
        runner->Note("other-done");
    }(&runner, child));
    runtime.RunSteps(3);
    EXPECT_THAT(log, ElementsAre("child7@0", "child7-end@1", "other-done@1"));
}

TEST_F(RoutineTest, DelayedAndRepeatingCallsBelongToTheirOwner) {
    runner.Invoke(0.1f, [&] { runner.Note("once"); });
    RoutineHandle repeating = runner.InvokeRepeating(0, 0.05f, [&] { runner.Note("again"); });
    runtime.RunSteps(8);
    repeating.Stop();
    runtime.RunSteps(8);
    // A delay of 0 still waits for the next step. After that, 0.05 s is 3 steps, giving frames 1,
    // 4 and 7, and 0.1 s is 6 steps. Stopping after frame 8 forestalls the call due at 10.
    EXPECT_THAT(log, ElementsAre("again@1", "again@4", "once@6", "again@7"));

    log.clear();
    runner.Invoke(0, [&] { runner.Note("dropped"); });
    runner.SetEnabled(false);
    runtime.RunSteps(2);
    EXPECT_THAT(log, testing::IsEmpty());
}

TEST_F(RoutineTest, ZeroTimeScaleFreezesSecondsButNotFrames) {
    runtime.SetTimeScale(0);
    runner.StartRoutine(runner.Waits());
    runtime.RunSteps(100);
    EXPECT_THAT(log, ElementsAre("begin@0", "frame@1", "zero@2"));
    runtime.SetTimeScale(2);
    runtime.RunSteps(16);
    // The half-second wait made no progress up to frame 100. At double speed it needs 0.25 s of
    // steps, which is 15, hence frame 115.
    EXPECT_THAT(log, ElementsAre("begin@0", "frame@1", "zero@2", "half@115")) << "0.5 s at twice the speed";
}

/// Starts a routine as it wakes, and may switch itself off right after.
class WakingStarter : public Behaviour {
public:
    explicit WakingStarter(bool switchOff) : switchOff_(switchOff) {}
    RoutineHandle routine;
    int ticks = 0;

protected:
    void Awake() override {
        routine = StartRoutine(Count(this));
        // Count has already ticked once by now, as StartRoutine runs the first part at once, so
        // `ticks` ends at 1 and not 0.
        if (switchOff_) SetEnabled(false);
    }

private:
    static Routine Count(WakingStarter* self) {
        for (;;) {
            ++self->ticks;
            co_await NextFrame();
        }
    }
    bool switchOff_;
};

TEST_F(SceneTest, RoutinesStartedInAwakeLiveOnUnlessItSwitchesItselfOff) {
    WakingStarter& kept = scene.CreateObject("Kept").Add<WakingStarter>(false);
    WakingStarter& off = scene.CreateObject("Off").Add<WakingStarter>(true);
    runtime.RunSteps(2);
    // One tick when started and one for each of the two steps.
    EXPECT_EQ(kept.ticks, 3);
    EXPECT_TRUE(kept.routine.IsRunning());
    EXPECT_FALSE(off.routine.IsRunning());
    EXPECT_EQ(off.ticks, 1);
}

}  // namespace
}  // namespace Tarvex::Engine::Testing
