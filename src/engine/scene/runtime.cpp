/*
 * Advances the game in fixed steps and owns the scenes, the services and the queues of deferred
 * destruction. Tick turns elapsed clock time into a number of steps; Step moves game time forward
 * and then runs the phases in order, each doing the engine's own work before its subscribers are
 * invoked. Destruction is drained in its own phase, while unloaded scenes are buried and freed
 * only after the last phase, so code still running in them does not lose its scene midway.
 */
#include "engine/scene/runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/scene/update_list.h"

namespace Tarvex::Engine {
namespace {

constexpr int64_t kTicksPerSecond = TimeSpan::period::den;
/// Destruction may cause more (OnDestroy destroying others); those beyond this many rounds wait a frame.
constexpr int kDestructionRounds = 8;
/// The same for scenes made while all are unloaded.
constexpr int kUnloadRounds = 8;

}  // namespace

// The first three lists hold Refs, which are tested before use because a target may be gone by
// then; buried owns what it holds.
struct Runtime::Pending {
    struct Timed {
        Ref<Object> object;
        double time;
    };
    std::vector<Timed> timed;
    std::vector<Ref<Object>> objects;
    std::vector<Ref<Behaviour>> behaviours;
    std::vector<std::unique_ptr<Tracked>> buried;
};

Runtime::Runtime(const Clock& clock)
    : clock_(clock),
      registry_(std::make_unique<Registry>()),
      routines_(std::make_unique<RoutineScheduler>(time_)),
      updates_(std::make_unique<UpdateList>()),
      templates_(std::make_unique<Templates>(*this)),
      persistent_(Scene::Make(*this, "Persistent")),
      pending_(std::make_unique<Pending>()) {}

Runtime::~Runtime() {
    UnloadAllScenes();
    persistent_->Clear();
    persistent_.reset();
    FreeBuried();
    // Services go in reverse order of their place in the list. Each is taken out of the list
    // before it is destroyed, so its destructor does not find itself there.
    while (!services_.empty()) {
        auto last = std::move(services_.back());
        services_.pop_back();
    }
}

int Runtime::Tick() {
    // Counting from the total elapsed time keeps rounding from adding up over many ticks. At 60
    // steps a second, 50 ms gives 3 steps due.
    const int64_t due = clock_.Elapsed().count() * GameTime::kStepsPerSecond / kTicksPerSecond;
    const int64_t missing = due - stepsAccounted_;
    if (missing <= 0) return 0;
    const int steps = static_cast<int>(std::min<int64_t>(missing, kMaxStepsPerTick));
    // Steps beyond the cap are dropped, not caught up later: with 10 missing and a cap of 4, 4 run
    // and 6 are skipped.
    stepsAccounted_ = due;
    // Only the last step of a tick draws, since the earlier ones would be overdrawn at once.
    for (int step = 1; step <= steps; ++step) Step(step == steps);
    return steps;
}

void Runtime::Step(bool draw) {
    if (stepping_) throw std::logic_error("a step cannot run inside another");
    stepping_ = true;
    // The deleter clears the flag on every way out, so an exception from a phase does not block
    // later steps.
    const std::unique_ptr<bool, void (*)(bool*)> stepEnds(&stepping_, [](bool* stepping) { *stepping = false; });
    ++time_.frame;
    time_.unscaledDelta = GameTime::kStep;
    time_.unscaledTime += GameTime::kStep;
    // At scale 0 game time stands still while the frame still advances, so Seconds waits hold but
    // NextFrame waits go on.
    time_.delta = GameTime::kStep * time_.scale;
    time_.time += time_.delta;
    for (size_t phase = 0; phase < kPhaseCount; ++phase) {
        if (static_cast<Phase>(phase) == Phase::Draw && !draw) continue;
        RunPhase(static_cast<Phase>(phase));
    }
    FreeBuried();
}

void Runtime::RunSteps(int steps) {
    // This leaves the clock and stepsAccounted_ alone, so Tick does not count these steps as its
    // own.
    for (int step = 0; step < steps; ++step) Step(true);
}

void Runtime::RunPhase(Phase phase) {
    switch (phase) {
        case Phase::Update: updates_->RunStartAndUpdate(); break;
        case Phase::Routines: routines_->Run(); break;
        case Phase::LateUpdate: updates_->RunLateUpdate(); break;
        case Phase::Destruction: RunDestruction(); break;
        default: break;
    }
    phases_[static_cast<size_t>(phase)].Invoke(time_);
}

// Negative values and NaN both become 0, so game time never runs backwards.
void Runtime::SetTimeScale(float scale) { time_.scale = scale > 0 ? scale : 0; }

// ---- scenes ----

Scene& Runtime::CreateScene(std::string name) { return *scenes_.emplace_back(Scene::Make(*this, std::move(name))); }

void Runtime::UnloadScene(Scene& scene) {
    if (&scene == persistent_.get()) throw std::logic_error("the persistent scene is never unloaded");
    if (scene.unloading_) return;  // asked again from a callback of its own unloading
    scene.unloading_ = true;
    scene.Clear();
    // The search comes after Clear because callbacks during it may add or remove scenes, which
    // would invalidate an earlier iterator.
    const auto found = std::ranges::find(scenes_, &scene, &std::unique_ptr<Scene>::get);
    if (found == scenes_.end()) return;
    Bury(std::move(*found));
    scenes_.erase(found);
}

void Runtime::UnloadAllScenes() {
    // Scenes made while unloading go too; one already unloading finishes by itself.
    for (int round = 0; round < kUnloadRounds; ++round) {
        // The list is copied as Refs because unloading one scene may change scenes_ or unload
        // another.
        std::vector<Ref<Scene>> loaded;
        for (const auto& scene : scenes_) {
            if (!scene->unloading_) loaded.emplace_back(scene.get());
        }
        if (loaded.empty()) return;
        for (const Ref<Scene>& scene : loaded) {
            if (scene) UnloadScene(*scene);
        }
    }
}

void Runtime::MakePersistent(Object& root) {
    if (root.scene().IsPersistent()) return;
    // Only roots can move between scenes, so a child is first cut loose from its parent.
    if (root.parent()) root.SetParent(nullptr);
    Scene& from = root.scene();
    persistent_->InsertRoot(from.DetachRoot(root), persistent_->roots().size());
}

Scene* Runtime::activeScene() const { return scenes_.empty() ? nullptr : scenes_.back().get(); }

std::vector<Scene*> Runtime::scenes() const {
    std::vector<Scene*> all{persistent_.get()};
    for (const auto& scene : scenes_) all.push_back(scene.get());
    return all;
}

// ---- destruction ----

void Runtime::Bury(std::unique_ptr<Tracked> dead) {
    if (dead) pending_->buried.push_back(std::move(dead));
}

void Runtime::FreeBuried() {
    while (!pending_->buried.empty()) {
        // Destructors may bury more, so the batch is moved out first and the loop repeats until
        // nothing is left.
        auto buried = std::move(pending_->buried);
        pending_->buried.clear();
        buried.clear();
    }
}

void Runtime::DestroyLater(Object& object, double atTime) { pending_->timed.push_back({Ref<Object>(object), atTime}); }

void Runtime::QueueDestruction(Object& object) { pending_->objects.emplace_back(&object); }

void Runtime::QueueDestruction(Behaviour& behaviour) { pending_->behaviours.emplace_back(&behaviour); }

void Runtime::RunDestruction() {
    std::erase_if(pending_->timed, [&](const Pending::Timed& timed) {
        if (!timed.object) return true;
        // The limit is inclusive and in scaled game time: an object timed for 3.0 goes in the
        // first step whose time reaches 3.0.
        if (timed.time > time_.time) return false;
        Destroy(*timed.object);
        return true;
    });
    for (int round = 0; round < kDestructionRounds; ++round) {
        if (pending_->objects.empty() && pending_->behaviours.empty()) break;
        // Taking both queues out lets callbacks queue more without disturbing the loops below; the
        // additions wait for the next round.
        const auto objects = std::exchange(pending_->objects, {});
        const auto behaviours = std::exchange(pending_->behaviours, {});
        for (const Ref<Behaviour>& behaviour : behaviours) {
            if (behaviour) DestroyNow(*behaviour);
        }
        for (const Ref<Object>& object : objects) {
            if (object) DestroyNow(*object);
        }
    }
}

}  // namespace Tarvex::Engine
