#pragma once

#include <functional>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/game_time.h"
#include "engine/scene/routine.h"

namespace Tarvex::Engine {

class Object;
class Transform;
class Runtime;

/// The base of every per-object component.
///
/// Life cycle, each call on the main thread and inside the engine's fault net (an exception is reported as a fault
/// and ends that call alone):
/// - Awake: once, when the object is first active in the hierarchy (even while this behaviour is switched off);
///   synchronously inside the activation, Add or instantiation that caused it.
/// - OnEnable: right after, and each time it becomes active and enabled again.
/// - Start: once, in the update phase before its first Update (the next frame's when enabled during updates).
/// - Update and LateUpdate: once a logic step while active and enabled, in a fixed order: by the class's
///   `kUpdateOrder` (a `static constexpr int`, default 0; lower runs first, so a class can ask to run before
///   another), then by creation.
/// - OnDisable: when it stops being active and enabled, also just before destruction.
/// - OnDestroy: once, at destruction, if it was ever awake.
///
/// Routines, delayed calls and subscriptions made through this class belong to it: routines and delayed calls end
/// when it is disabled or destroyed, subscriptions when it is destroyed.
class Behaviour : public Tracked {
public:
    Behaviour() = default;
    ~Behaviour() override;

    Object& object() const;
    Transform& transform() const;
    Runtime& runtime() const;
    const GameTime& time() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const { return live_; }

    /// Runs the routine's first step at once; later steps in the routines phase. Does nothing (but warn) while
    /// this behaviour is not active and enabled (Awake counts as active when it is enabled).
    RoutineHandle StartRoutine(Routine routine);
    /// Stops it at its next wait, at once if it is not running now. Stopping from inside is allowed.
    void StopRoutine(const RoutineHandle& routine) { routine.Stop(); }
    void StopAllRoutines();
    /// Calls `call` after `seconds` of game time (0: next frame).
    RoutineHandle Invoke(float seconds, std::function<void()> call);
    /// Calls `call` after `delay` seconds, then every `interval` seconds (at least once a frame).
    RoutineHandle InvokeRepeating(float delay, float interval, std::function<void()> call);

    /// Subscribes to `event` for as long as this behaviour lives. Adding the same lambda again replaces it, so
    /// listening in OnEnable is safe.
    template <class... Args, class Callback>
    void Listen(Event<Args...>& event, Callback callback) {
        event.Add(*this, std::move(callback));
    }

    bool IsDestroyed() const { return destroyed_; }
    bool started() const { return started_; }
    /// Creation order, and the class's update order (see UpdateOrderOf).
    int64_t serial() const { return serial_; }
    int updateOrder() const { return updateOrder_; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    /// The base's Update and LateUpdate do nothing and mark the behaviour as not needing them, so that the update
    /// list stops visiting it. An override does not call them.
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Called when the behaviour joins its object, before Awake. For bases such as SceneSingleton.
    virtual void Attached() {}
    /// The hierarchy around the object changed: its parent, or its children (added, removed, reordered).
    virtual void OnParentChanged() {}
    virtual void OnChildrenChanged() {}

private:
    friend class Object;
    friend class UpdateList;
    friend void DestroyNow(Object& object);
    friend void DestroyNow(Behaviour& behaviour);

    void Bind(Object& object, int64_t serial, int updateOrder);
    /// Brings the life cycle in line with activity, enabled switch and destruction.
    void Refresh();
    void MarkDestroyed() { destroyed_ = true; }
    /// Calls OnDestroy when due, ends routines, and empties every Ref to it.
    void FinishDestruction();
    void RunStart();
    void RunUpdate() { Call("Update", &Behaviour::Update); }
    void RunLateUpdate() { Call("LateUpdate", &Behaviour::LateUpdate); }
    void Call(std::string_view what, void (Behaviour::*callback)());

    Object* object_ = nullptr;
    int64_t serial_ = 0;
    int updateOrder_ = 0;
    bool enabled_ = true;
    bool awake_ = false;
    bool live_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    /// Which of the update list's lists hold it (UpdateList's bits).
    unsigned char inLists_ = 0;
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
};

/// The update order a class asks for: its `static constexpr int kUpdateOrder`, or 0.
template <class T>
constexpr int UpdateOrderOf() {
    if constexpr (requires { T::kUpdateOrder; }) {
        return T::kUpdateOrder;
    } else {
        return 0;
    }
}

}  // namespace Tarvex::Engine
