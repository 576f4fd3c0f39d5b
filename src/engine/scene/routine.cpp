/*
 * Connects co_await inside a routine to the RoutineTask that drives it. The task pointer in the
 * promise is set when a routine is started, and passed on to each routine it awaits. Frame, time,
 * predicate and handle waits are stored in the task for the scheduler to test later, whereas a
 * nested routine takes over control at once and gives it back from its final suspend point.
 */
#include "engine/scene/routine.h"

#include <stdexcept>

#include "engine/scene/routine_scheduler.h"

namespace Tarvex::Engine {
namespace {

RoutineTask& TaskOf(Routine::Handle waiting) {
    RoutineTask* task = waiting.promise().task;
    if (!task) throw std::logic_error("a routine waits outside of a started routine");
    return *task;
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) {
    RoutineTask& task = TaskOf(caller);
    // With a stop requested, the nested routine never begins; control returns to
    // RoutineTask::Resume, which then ends the task.
    if (task.stopping() || !handle_) return std::noop_coroutine();
    handle_.promise().task = &task;
    handle_.promise().caller = caller;
    task.SetInnermost(handle_);
    return handle_;
}

void Routine::await_resume() const {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    // A top routine has no caller, so control returns to RoutineTask::Resume, which finds it done.
    if (!promise.caller) return std::noop_coroutine();
    promise.task->SetInnermost(promise.caller);
    return promise.caller;
}

bool RoutineHandle::IsRunning() const {
    const auto task = task_.lock();
    return task && task->IsRunning();
}

void RoutineHandle::Stop() const {
    if (const auto task = task_.lock()) task->Stop();
}

bool RoutineHandle::await_suspend(Routine::Handle waiting) const {
    RoutineTask& task = TaskOf(waiting);
    // A task counts as running while it waits, so a wait for itself would never be met.
    if (task_.lock().get() == &task) throw std::logic_error("a routine cannot wait for itself");
    task.Suspend(waiting, RoutineTask::AfterTask{task_});
    return true;
}

bool NextFrame::await_suspend(Routine::Handle waiting) const {
    RoutineTask& task = TaskOf(waiting);
    // Storing the current frame, say 7, makes the wait due from frame 8 on.
    task.Suspend(waiting, RoutineTask::AfterFrame{task.scheduler().time().frame});
    return true;
}

bool Seconds::await_suspend(Routine::Handle waiting) const {
    RoutineTask& task = TaskOf(waiting);
    const GameTime& time = task.scheduler().time();
    if (seconds > 0) {
        task.Suspend(waiting, RoutineTask::AtTime{time.frame, time.time + seconds});
    } else {
        task.Suspend(waiting, RoutineTask::AfterFrame{time.frame});
    }
    return true;
}

bool WaitUntil::await_suspend(Routine::Handle waiting) {
    RoutineTask& task = TaskOf(waiting);
    task.Suspend(waiting, RoutineTask::Until{std::move(predicate)});
    return true;
}

}  // namespace Tarvex::Engine
