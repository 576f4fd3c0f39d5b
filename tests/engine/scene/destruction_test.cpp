/*
 * Checks when destroyed objects and behaviours really go, and what becomes of the refs to them.
 * Destroy only marks its target, which keeps running until the frame ends or the delay is over,
 * while DestroyNow empties the refs at once. The tests step the runtime between the request and
 * the checks, and some read the order of callbacks from the log that the Recorders write. The last
 * test covers unloading a scene.
 */
#include "engine/scene/scene_singleton.h"
#include "tests/engine/scene/scene_fixture.h"

namespace Tarvex::Engine::Testing {
namespace {

using testing::ElementsAre;

TEST_F(SceneTest, DestroyWaitsForTheFrameEndAndSparesAChildMovedOut) {
    Object& parent = scene.CreateObject("Parent");
    Object& kept = parent.CreateChild("Kept");
    Object& lost = parent.CreateChild("Lost");
    kept.Add<Recorder>(log, "kept");
    lost.Add<Recorder>(log, "lost");
    const Ref<Object> parentRef = parent, keptRef = kept, lostRef = lost;
    const Ref<Transform> lostTransform = lost.transform();

    Destroy(parent);
    EXPECT_TRUE(parentRef) << "refs stay valid until the frame ends";
    // The child leaves after its parent was marked but before the step. It survives because what
    // belongs to the parent is settled at the frame end, not when Destroy is called.
    kept.SetParent(nullptr);
    log.clear();
    runtime.Step();

    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(lostRef);
    EXPECT_FALSE(lostTransform);
    EXPECT_TRUE(keptRef);
    EXPECT_THROW(lostRef->name(), EmptyRefError);
    EXPECT_THAT(log, ElementsAre("kept.Start", "lost.Start", "kept.Update", "lost.Update", "kept.LateUpdate",
                                 "lost.LateUpdate", "lost.OnDisable", "lost.OnDestroy"))
        << "a marked object runs until the frame ends";
}

TEST_F(SceneTest, DestroyAfterADelayCountsGameTime) {
    const Ref<Object> object = scene.CreateObject("Object");
    Destroy(*object, 0.5f);
    // The steps are a sixtieth of a second: 29 of them make about 0.483 seconds, and the thirtieth
    // reaches 0.5.
    runtime.RunSteps(29);
    EXPECT_TRUE(object);
    runtime.Step();
    EXPECT_FALSE(object);
}

/// Destroys its own object at once from its update, then keeps using its members.
class SelfDestroying : public Behaviour {
public:
    int updates = 0;

protected:
    void Update() override {
        DestroyNow(object());
        ++updates;  // the memory lasts until the engine has control again
    }
};

TEST_F(SceneTest, DestroyNowEmptiesRefsAtOnceAndIsSafeFromInside) {
    Object& object = scene.CreateObject("Object");
    const Ref<SelfDestroying> behaviour = object.Add<SelfDestroying>();
    const Ref<Object> child = object.CreateChild("Child");
    runtime.Step();
    EXPECT_FALSE(behaviour);
    EXPECT_FALSE(child);
    EXPECT_TRUE(scene.roots().empty());
}

TEST_F(SceneTest, ComponentsComeAndGoAtRunTime) {
    Object& object = scene.CreateObject("Object");
    const Ref<Recorder> first = object.Add<Recorder>(log, "first");
    object.Add<Recorder>(log, "second");
    Destroy(*first);
    EXPECT_TRUE(first);
    runtime.Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(object.behaviours().size(), 1u);
    EXPECT_THAT(log, testing::IsSupersetOf({"first.OnDisable", "first.OnDestroy"}));
    EXPECT_THAT(log, testing::Not(testing::Contains("second.OnDestroy")));
}

class Manager : public SceneSingleton<Manager> {};

TEST_F(SceneTest, SingletonsAndPersistentObjectsOutliveWhatTheyShould) {
    Scene& menu = runtime.CreateScene("Menu");
    Object& keeper = menu.CreateObject("Keeper");
    // Switched off before Manager is added, so that Instance cannot depend on the object having
    // been active.
    keeper.SetActive(false);
    keeper.Add<Manager>();
    EXPECT_TRUE(Manager::Instance()) << "set when it joins, even inactive";
    Object& survivor = menu.CreateObject("Survivor");
    runtime.MakePersistent(survivor);

    runtime.UnloadScene(menu);
    EXPECT_FALSE(Manager::Instance());
    EXPECT_TRUE(runtime.persistent().Find("Survivor"));
    // Making an object persistent moves it rather than copying it, so the plain reference taken in
    // the menu still names the same object.
    EXPECT_EQ(&survivor.scene(), &runtime.persistent());
}

}  // namespace
}  // namespace Tarvex::Engine::Testing
