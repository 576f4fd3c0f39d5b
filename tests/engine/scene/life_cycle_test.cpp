/*
 * These tests build small object trees, step the runtime and compare the whole call log, so order
 * counts as much as content. Recorders append "label.Call" strings to the fixture's log. Awake,
 * OnEnable, OnDisable and OnDestroy arrive inside the call that causes them, whereas Start, Update
 * and LateUpdate wait for `runtime.Step()`. Several tests clear the log midway, so that later
 * expectations cover only the calls made since then.
 */
#include "tests/engine/scene/scene_fixture.h"

#include "engine/scene/update_list.h"

namespace Tarvex::Engine::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Differs from Recorder only in this constant, which puts its Update and LateUpdate ahead of plain
// Recorders even when it is added after them.
class Early : public Recorder {
public:
    static constexpr int kUpdateOrder = -10;
    using Recorder::Recorder;
};

TEST_F(SceneTest, LifeCycleRunsInOrderAndSynchronouslyOnActivation) {
    Object& parent = scene.CreateObject("Parent");
    parent.SetActive(false);
    Object& child = parent.CreateChild("Child");
    parent.Add<Recorder>(log, "p");
    child.Add<Recorder>(log, "c");
    EXPECT_THAT(log, IsEmpty()) << "nothing wakes under an inactive parent";

    // The parent's behaviour gets both of its calls before the child's gets its first, and all
    // four happen before SetActive returns.
    parent.SetActive(true);
    EXPECT_THAT(log, ElementsAre("p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"));
    log.clear();

    runtime.Step();
    runtime.Step();
    // Each call finishes for all behaviours before the next kind begins. Start shows up in the
    // first of the two steps only.
    EXPECT_THAT(log, ElementsAre("p.Start", "c.Start", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate",
                                 "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"));
    log.clear();

    parent.SetActive(false);
    parent.SetActive(true);
    DestroyNow(parent);
    // Reactivation brings OnEnable but no second Awake. Destroying an active tree first disables
    // all of it, then sends OnDestroy, parent before child in both rounds.
    EXPECT_THAT(log, ElementsAre("p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable", "p.OnDisable", "c.OnDisable",
                                 "p.OnDestroy", "c.OnDestroy"));
}

TEST_F(SceneTest, AwakeComesWithActivityEvenWhenSwitchedOffAndStartWaitsForTheSwitch) {
    Object& object = scene.CreateObject("Object");
    object.SetActive(false);
    auto& recorder = object.Add<Recorder>(log, "r");
    recorder.SetEnabled(false);
    object.SetActive(true);
    runtime.Step();
    // Awake depends on the object being active, not on the behaviour's own switch; OnEnable and
    // Start need both, so even a full step adds nothing here.
    EXPECT_THAT(log, ElementsAre("r.Awake"));

    recorder.SetEnabled(true);
    runtime.Step();
    EXPECT_THAT(log, ElementsAre("r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"));
    EXPECT_TRUE(recorder.isActiveAndEnabled());
}

TEST_F(SceneTest, UpdateOrderFollowsTheClassThenCreation) {
    Object& object = scene.CreateObject("Object");
    object.Add<Recorder>(log, "first");
    object.Add<Early>(log, "early");
    // "second" sits on another object but has the same class order as "first", so creation decides
    // between them across objects.
    scene.CreateObject("Other").Add<Recorder>(log, "second");
    runtime.Step();
    log.clear();
    runtime.Step();
    EXPECT_THAT(log, ElementsAre("early.Update", "first.Update", "second.Update", "early.LateUpdate",
                                 "first.LateUpdate", "second.LateUpdate"));
}

TEST_F(SceneTest, NewcomersTakeTheirPlaceInTheUpdateOrderAmongThoseRunning) {
    Object& object = scene.CreateObject("Object");
    object.Add<Recorder>(log, "first");
    object.Add<Recorder>(log, "second");
    runtime.Step();
    object.Add<Recorder>(log, "third");
    object.Add<Early>(log, "early");
    object.Get<Recorder>()->SetEnabled(false);
    object.Get<Recorder>()->SetEnabled(true);  // back in the list, still in its place
    // This step also brings the newcomers' Start calls, so the log is cleared after it and only
    // the steady order of the next step is compared.
    runtime.Step();
    log.clear();
    runtime.Step();
    EXPECT_THAT(log, ElementsAre("early.Update", "first.Update", "second.Update", "third.Update", "early.LateUpdate",
                                 "first.LateUpdate", "second.LateUpdate", "third.LateUpdate"));
}

/// Adds a recorder to its object in its first update.
class Spawner : public Behaviour {
public:
    explicit Spawner(std::vector<std::string>& log) : log_(log) {}

protected:
    void Update() override {
        // The flag limits this to the first Update; without it every step would add another
        // recorder.
        if (!spawned_) object().Add<Recorder>(log_, "late");
        spawned_ = true;
    }

private:
    std::vector<std::string>& log_;
    bool spawned_ = false;
};

TEST_F(SceneTest, ABehaviourAddedDuringUpdateStartsOnTheNextStep) {
    scene.CreateObject("Object").Add<Spawner>(log);
    runtime.Step();
    // Awake and OnEnable ran inside Add, in the middle of the update. The newcomer gets no
    // LateUpdate in this step either, because its Start has not come yet.
    EXPECT_THAT(log, ElementsAre("late.Awake", "late.OnEnable"));
    runtime.Step();
    EXPECT_THAT(log, ElementsAre("late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"));
}

class Throwing : public Behaviour {
protected:
    void Update() override { throw std::runtime_error("broken update"); }
};

TEST_F(SceneTest, AThrowingUpdateIsAFaultAndTheFrameGoesOn) {
    Object& object = scene.CreateObject("Object");
    object.Add<Throwing>();
    // Added after the throwing behaviour, so its Update can be logged only if the loop carries on
    // past the exception.
    object.Add<Recorder>(log, "after");
    runtime.Step();
    EXPECT_THAT(log, testing::Contains("after.Update"));
    EXPECT_EQ(TakeFaultCount(), 1);
}

/// Starts and late-updates, but leaves Update to the base.
class LateOnly : public Behaviour {
public:
    explicit LateOnly(std::vector<std::string>& log) : log_(log) {}

protected:
    void Start() override { log_.push_back("late-only.Start"); }
    void LateUpdate() override { log_.push_back("late-only.LateUpdate"); }

private:
    std::vector<std::string>& log_;
};

/// Overrides no step call at all.
class Idle : public Behaviour {};

TEST_F(SceneTest, ABehaviourThatLeavesUpdateToTheBaseIsNotVisitedAgainButKeepsItsOtherCalls) {
    Object& object = scene.CreateObject("Object");
    object.Add<Idle>();
    LateOnly& lateOnly = object.Add<LateOnly>(log);
    object.Add<Recorder>(log, "full");
    // All three are listed before the first step, even those without an Update of their own; the
    // list shrinks only once the steps have run.
    EXPECT_EQ(runtime.updates().size(), 3u);
    runtime.Step();
    EXPECT_THAT(log, ElementsAre("full.Awake", "full.OnEnable", "late-only.Start", "full.Start", "full.Update",
                                 "late-only.LateUpdate", "full.LateUpdate"));
    runtime.Step();
    EXPECT_EQ(runtime.updates().size(), 1u);  // only the recorder has an Update of its own

    // Switched off and on again, each keeps to the calls it has, and none starts twice.
    lateOnly.SetEnabled(false);
    lateOnly.SetEnabled(true);
    object.Get<Idle>()->SetEnabled(false);
    object.Get<Idle>()->SetEnabled(true);
    log.clear();
    runtime.Step();
    // A second "late-only.Start" here would mean that switching back on had treated the behaviour
    // as new.
    EXPECT_THAT(log, ElementsAre("full.Update", "late-only.LateUpdate", "full.LateUpdate"));
    EXPECT_EQ(runtime.updates().size(), 1u);
}

}  // namespace
}  // namespace Tarvex::Engine::Testing
