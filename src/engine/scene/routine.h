#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/namespace.h"

namespace Tarvex::Engine {

class RoutineTask;

/// A coroutine that a behaviour runs over several frames (see Behaviour::StartRoutine).
///
/// Inside one, `co_await` waits for:
/// - NextFrame(): the routines phase of the next logic step;
/// - Seconds(s): s seconds of game time, never less than the next step (0 or less is the next step);
/// - WaitUntil(predicate): the predicate is true; checked once every routines phase from the next step on (so a
///   loop around it cannot spin within one step);
/// - another Routine: runs it as a step of this one (its first step at once), resuming when it ends; an
///   exception inside it comes out of the `co_await`;
/// - a RoutineHandle: until that started routine ends or is stopped.
/// A routine's parameters are copied into it; a lambda's captures are not, so pass state as parameters.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle caller);
    void await_resume() const;

    /// For the scheduler: the coroutine, which this object no longer owns.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

struct Routine::promise_type {
    /// Returns to the routine that awaits this one, if any.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const {}
    void unhandled_exception() { error = std::current_exception(); }

    RoutineTask* task = nullptr;
    std::coroutine_handle<> caller;
    std::exception_ptr error;
};

/// A started routine. Empty (not running) once it has ended, was stopped, or its owner went.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task_(std::move(task)) {}

    bool IsRunning() const;
    void Stop() const;

    bool await_ready() const noexcept { return !IsRunning(); }
    bool await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}

private:
    std::weak_ptr<RoutineTask> task_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}
};

struct Seconds {
    explicit Seconds(float seconds) : seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}

    float seconds;
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle waiting);
    void await_resume() const noexcept {}

    std::function<bool()> predicate;
};

}  // namespace Tarvex::Engine
