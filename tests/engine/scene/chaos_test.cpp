/*
 * Lets many behaviours change the hierarchy at random from inside their own callbacks and a
 * routine, then checks that the trees still hold together. The test makes twenty roots for each
 * seed, and every callback that picks a living object makes at most one change through the shared
 * Chaos. Objects made on the way join its list, so they can be picked by later calls. After 300
 * steps the trees of all scenes are checked, everything is torn down, and no routine may still be
 * running.
 */
#include "engine/core/random.h"
#include "engine/scene/clone.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/schema.h"
#include "tests/engine/scene/scene_fixture.h"

namespace Tarvex::Engine::Testing {
namespace {

/// What the chaos behaviours share: the generator and every object made.
struct Chaos {
    Random random;
    std::vector<Ref<Object>> objects;

    // Tries up to four random entries, since a destroyed object leaves an empty ref in the list
    // until the test clears it. The result is null when the list is empty or all four tries miss,
    // so callers must check it.
    Object* Pick() {
        for (int tries = 0; tries < 4 && !objects.empty(); ++tries) {
            if (Object* object = objects[random.Next() % objects.size()].Get(); object && !object->IsDead())
                return object;
        }
        return nullptr;
    }
};

/// Changes the hierarchy at random from inside every call the engine makes to it.
class Meddler : public Behaviour {
public:
    static void Describe(Schema<Meddler>& s) { s.Field("target", &Meddler::target); }
    Chaos* chaos = nullptr;
    Ref<Object> target;

protected:
    void Awake() override { Meddle(); }
    void OnEnable() override {
        Meddle();
        StartRoutine(Keep(this));
    }
    void Update() override { Meddle(); }
    void OnDisable() override { Meddle(); }
    void OnDestroy() override { Meddle(); }

private:
    static Routine Keep(Meddler* self) {
        for (;;) {
            self->Meddle();
            co_await NextFrame();
        }
    }

    void Meddle() {
        // chaos is set only after Add returns, so a callback that runs inside Add finds null here
        // and changes nothing.
        Object* object = chaos ? chaos->Pick() : nullptr;
        if (!object) return;
        Random& random = chaos->random;
        const bool rarely = random.Chance(0.2f);
        switch (random.Range(0, 14)) {
            case 0: object->SetActive(!object->activeSelf()); break;
            case 1:
                // SetParent throws on a circle, so neither the object itself nor one of its
                // descendants may become the parent.
                if (Object* parent = chaos->Pick(); parent && parent != object && !parent->IsChildOf(*object)) {
                    object->SetParent(parent, random.Chance(0.5f) ? Keep::World : Keep::Local);
                }
                break;
            case 2: object->SetParent(nullptr); break;
            case 3:
                if (rarely) Destroy(*object);
                break;
            case 4:
                if (rarely) DestroyNow(*object);
                break;
            case 5:
                if (rarely) Destroy(*object, 0.05f);
                break;
            case 6: Spawn(object->CreateChild("Child")); break;
            case 7: chaos->objects.push_back(Clone(*object)); break;
            case 8: SetEnabled(!enabled()); break;
            case 9:
                if (object->childCount() > 0) object->child(0).SetAsLastSibling();
                break;
            case 10:
                if (rarely && !object->behaviours().empty()) Destroy(*object->behaviours().front());
                break;
            case 11: StopAllRoutines(); break;
            case 12:
                if (!object->parent() && random.Chance(0.05f)) runtime().MakePersistent(*object);
                break;
            default: target = object; break;
        }
    }

    void Spawn(Object& made) {
        made.Add<Meddler>().chaos = chaos;
        chaos->objects.emplace_back(made);
    }
};

/// A tree is sound when every child knows its parent and activity follows the switches.
void ExpectSound(const Object& object) {
    const bool parentActive = !object.parent() || object.parent()->activeInHierarchy();
    EXPECT_EQ(object.activeInHierarchy(), object.activeSelf() && parentActive) << object.Path();
    for (const auto& child : object.children()) {
        EXPECT_EQ(child->parent(), &object);
        ExpectSound(*child);
    }
}

TEST_F(SceneTest, HierarchyChangesFromInsideEveryCallbackStaySound) {
    runtime.registry().Add<Meddler>();
    Scene* arena = &scene;
    for (const uint64_t seed : {1, 2, 3, 4}) {
        // The Meddlers hold a plain pointer to this local, so they must be gone before the loop
        // body ends.
        Chaos chaos{Random(seed)};
        for (int i = 0; i < 20; ++i) {
            Object& object = arena->CreateObject("Root");
            object.Add<Meddler>().chaos = &chaos;
            chaos.objects.emplace_back(object);
        }
        for (int step = 0; step < 300; ++step) {
            runtime.Step();
            std::erase_if(chaos.objects, [](const Ref<Object>& object) { return !object; });
            // Destroying one object can empty the refs of its children too, and OnDestroy may add
            // new objects. The list is therefore cleared of empty refs before back() is read
            // again.
            while (chaos.objects.size() > 400) {
                DestroyNow(*chaos.objects.back());
                std::erase_if(chaos.objects, [](const Ref<Object>& object) { return !object; });
            }
        }
        for (Scene* each : runtime.scenes()) {
            for (const auto& root : each->roots()) ExpectSound(*root);
        }
        // Case 12 may have moved roots to the persistent scene, which unloading the arena does not
        // reach, so those are destroyed separately.
        runtime.UnloadScene(*arena);
        for (const auto& root : runtime.persistent().roots()) DestroyNow(*root);
        runtime.Step();
        EXPECT_EQ(runtime.routines().runningCount(), 0u);
        arena = &runtime.CreateScene("Arena");
    }
}

}  // namespace
}  // namespace Tarvex::Engine::Testing
