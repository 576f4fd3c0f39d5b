#pragma once

#include <array>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "engine/scene/game_time.h"

namespace Tarvex::Engine {

class Behaviour;
class Object;
class Registry;
class RoutineScheduler;
class Scene;
class Templates;
class UpdateList;

/// The parts of a logic step, in the order they run.
enum class Phase {
    Input,
    Entities,
    Update,
    Routines,
    Animation,
    LateUpdate,
    Layout,
    Draw,
    Destruction,
};
inline constexpr size_t kPhaseCount = 9;

/// The frame loop and the home of the scenes.
///
/// Logic steps at a fixed 60 Hz of the injected monotonic clock. `Tick` runs the steps that are due, at most
/// `kMaxStepsPerTick` of them (a slower machine drops the rest of the backlog and the game slows down), and draws
/// once after the last; the draws of the steps caught up are skipped. Each step runs the phases in the order of
/// `Phase`. The loop knows no module: the update, routines and destruction phases are its own, and any module
/// plugs into any phase through `OnPhase`, running after the loop's own work of that phase. Runs headless; with a
/// VirtualClock it is fully deterministic.
class Runtime {
public:
    static constexpr int kMaxStepsPerTick = 4;
    /// One step of the monotonic clock, rounded up: a VirtualClock advanced by this before each Tick runs exactly
    /// one step each time.
    static constexpr TimeSpan kStepSpan{(TimeSpan::period::den + GameTime::kStepsPerSecond - 1) /
                                        GameTime::kStepsPerSecond};

    explicit Runtime(const Clock& clock);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Runs the steps that the clock says are due. Returns how many ran.
    int Tick();
    /// Runs one logic step now, with or without the draw phase. Not from inside a step (std::logic_error).
    void Step(bool draw = true);
    /// Runs `steps` steps (each drawn), as tests do.
    void RunSteps(int steps);

    /// Subscribe as `runtime.OnPhase(Phase::Layout).Add(owner, [](const GameTime&) {...})`. Listeners run in the
    /// order they were added, after the phase's own work, and end with their owner. A throwing one is a fault.
    Event<const GameTime&>& OnPhase(Phase phase) { return phases_[static_cast<size_t>(phase)]; }

    const GameTime& time() const { return time_; }
    /// Scales game time (0 freezes it; routines waiting a frame go on). Never negative.
    void SetTimeScale(float scale);
    /// Monotonic and UTC time.
    const Clock& clock() const { return clock_; }

    // Scenes.
    /// A new empty scene. Scenes stay until unloaded.
    Scene& CreateScene(std::string name);
    /// Destroys every object of the scene at once, then the scene.
    void UnloadScene(Scene& scene);
    /// Unloads every scene but the persistent one.
    void UnloadAllScenes();
    /// The scene that lasts across scene loads.
    Scene& persistent() { return *persistent_; }
    /// Moves a root object (with its subtree) into the persistent scene.
    void MakePersistent(Object& root);
    /// The scene that new objects of game code go to: the last created that is still loaded (not the persistent
    /// one), or null.
    Scene* activeScene() const;
    std::vector<Scene*> scenes() const;

    Registry& registry() { return *registry_; }
    Templates& templates() { return *templates_; }

    /// The one `T` of this runtime, made on first use as `T(Runtime&)`: how a module keeps its state (a tween
    /// list, the pointer dispatch) without the application wiring it. Services go after every scene, in the
    /// reverse order of their making.
    template <class T>
    T& Service() {
        for (const auto& [type, service] : services_) {
            if (type == typeid(T)) return *static_cast<T*>(service.get());
        }
        auto made = std::make_shared<T>(*this);
        T& service = *made;
        services_.emplace_back(typeid(T), std::move(made));
        return service;
    }

    // For the engine.
    RoutineScheduler& routines() { return *routines_; }
    UpdateList& updates() { return *updates_; }
    int64_t NextSerial() { return ++serial_; }
    /// Keeps what DestroyNow took out of the hierarchy until the end of the step (or of the runtime), so that code
    /// still running on it, and references handed out while it died, never meet freed memory.
    void Bury(std::unique_ptr<Tracked> dead);
    void DestroyLater(Object& object, double atTime);
    void QueueDestruction(Object& object);
    void QueueDestruction(Behaviour& behaviour);

private:
    void RunPhase(Phase phase);
    void RunDestruction();
    void FreeBuried();

    const Clock& clock_;
    GameTime time_;
    /// Steps that Tick ran or dropped.
    int64_t stepsAccounted_ = 0;
    int64_t serial_ = 0;
    bool stepping_ = false;
    std::array<Event<const GameTime&>, kPhaseCount> phases_;
    std::unique_ptr<Registry> registry_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<UpdateList> updates_;
    std::unique_ptr<Templates> templates_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
    struct Pending;
    std::unique_ptr<Pending> pending_;
};

}  // namespace Tarvex::Engine
