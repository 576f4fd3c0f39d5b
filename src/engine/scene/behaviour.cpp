/*
 * Drives a behaviour's life: it wakes, goes live and stops being live as its object and its own
 * flag change, and finally is destroyed. Refresh compares the wanted state with awake_ and live_
 * and makes the callbacks that are due, so whatever changes an input has to call it afterwards.
 * Callbacks go through Call, which reports exceptions instead of passing them on. Routines belong
 * to the behaviour and are stopped when it stops being live.
 */
#include "engine/scene/behaviour.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/fault.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/runtime.h"
#include "engine/scene/update_list.h"

namespace Tarvex::Engine {
namespace {

// The parameters are taken by value because the coroutine keeps them while it is suspended; a
// reference could dangle by the time it resumes.
Routine CallAfter(float seconds, std::function<void()> call) {
    co_await Seconds(seconds);
    call();
}

// A delay of 2 and an interval of 0.5 call at about 2, 2.5 and 3 seconds. The loop has no exit of
// its own.
Routine CallRepeatedly(float delay, float interval, std::function<void()> call) {
    co_await Seconds(delay);
    for (;;) {
        call();
        co_await Seconds(interval);
    }
}

}  // namespace

Behaviour::~Behaviour() = default;

Object& Behaviour::object() const {
    if (!object_) throw std::logic_error("the behaviour is on no object");
    return *object_;
}

Transform& Behaviour::transform() const { return object().transform(); }
Runtime& Behaviour::runtime() const { return object().runtime(); }
const GameTime& Behaviour::time() const { return runtime().time(); }

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Bind only the flag is kept, and a later Refresh acts on it.
    if (!object_) return;
    object_->MarkLayout();
    Refresh();
}

void Behaviour::Bind(Object& object, int64_t serial, int updateOrder) {
    if (object_) throw std::logic_error("the behaviour is on an object already");
    object_ = &object;
    serial_ = serial;
    updateOrder_ = updateOrder;
}

void Behaviour::Refresh() {
    if (!object_) return;
    const bool waking = object_->activeInHierarchy() && !awake_ && !destroyed_;
    if (waking) {
        // Set before the callback, so a Refresh caused from inside Awake does not run Awake again.
        // It stays set if Awake throws.
        awake_ = true;
        Call("Awake", &Behaviour::Awake);
    }
    // Worked out after Awake, which may have changed enabled_ or the object's state.
    const bool live = enabled_ && !destroyed_ && object_->activeInHierarchy();
    if (live && !live_) {
        live_ = true;
        runtime().updates().Add(*this);
        Call("OnEnable", &Behaviour::OnEnable);
    } else if (!live && live_) {
        live_ = false;
        // Routines stop before OnDisable, so none of them outlasts the live state.
        runtime().routines().StopOwnedBy(*this);
        Call("OnDisable", &Behaviour::OnDisable);
    } else if (!live && waking) {
        runtime().routines().StopOwnedBy(*this);  // started in an Awake that then switched it off
    }
}

void Behaviour::FinishDestruction() {
    if (!IsAlive()) return;
    // Set first, so that Refresh sees the behaviour as no longer live and OnDisable comes before
    // OnDestroy. A behaviour that never woke gets neither.
    destroyed_ = true;
    Refresh();
    if (awake_) Call("OnDestroy", &Behaviour::OnDestroy);
    if (object_) runtime().routines().StopOwnedBy(*this);
    Expire();
}

void Behaviour::RunStart() {
    started_ = true;
    Call("Start", &Behaviour::Start);
}

void Behaviour::Call(std::string_view what, void (Behaviour::*callback)()) {
    try {
        (this->*callback)();
    } catch (const std::exception& error) {
        ReportFault(fmt::format("{} of a behaviour on '{}'", what, object_ ? object_->Path() : "nothing"),
                    error.what());
    }
}

// Tests the conditions rather than live_, which is normally still false during Awake. A refused
// routine gives an empty handle.
RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // Allowed from Awake too, which comes just before OnEnable.
    const bool mayRun = enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
    if (!mayRun) {
        Log::Warning("a routine was not started: its behaviour on '{}' is not active",
                     object_ ? object_->Path() : "nothing");
        return {};
    }
    return runtime().routines().Start(*this, std::move(routine));
}

void Behaviour::StopAllRoutines() {
    if (object_) runtime().routines().StopOwnedBy(*this);
}

RoutineHandle Behaviour::Invoke(float seconds, std::function<void()> call) {
    return StartRoutine(CallAfter(seconds, std::move(call)));
}

RoutineHandle Behaviour::InvokeRepeating(float delay, float interval, std::function<void()> call) {
    return StartRoutine(CallRepeatedly(delay, interval, std::move(call)));
}

}  // namespace Tarvex::Engine
