/*
 * Owns the started routines and resumes them as their waits are met. Start runs a routine up to
 * its first wait at once; after that, Run tests each task's stored wait once per call. A task owns
 * only its top coroutine: awaited routines live in the frames of their callers, so destroying the
 * top one takes down the whole chain. Handles and the per-owner lists hold weak pointers, and
 * ended tasks leave tasks_ at the end of Run.
 */
#include "engine/scene/routine_scheduler.h"

#include <fmt/format.h>

#include "engine/core/fault.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"

namespace Tarvex::Engine {
namespace {

/// Game time is a sum of float steps; a wait that ends within this of a step's time ends at that step.
constexpr double kTimeTolerance = 1e-6;

std::string DescribeOwner(const Ref<Behaviour>& owner) {
    return owner ? fmt::format("a routine on '{}'", owner->object().Path()) : "a routine";
}

}  // namespace

RoutineTask::RoutineTask(RoutineScheduler& scheduler, Ref<Behaviour> owner, Routine::Handle top)
    : scheduler_(scheduler), owner_(std::move(owner)), top_(top), innermost_(top), wait_(AfterFrame{0}) {
    top_.promise().task = this;
}

RoutineTask::~RoutineTask() {
    if (top_) top_.destroy();
}

void RoutineTask::Suspend(std::coroutine_handle<> waiting, Wait wait) {
    innermost_ = waiting;
    wait_ = std::move(wait);
}

bool RoutineTask::IsDue(const GameTime& time) const {
    struct Check {
        const GameTime& time;
        bool operator()(const AfterFrame& wait) const { return time.frame > wait.frame; }
        bool operator()(const AtTime& wait) const {
            // The frame test keeps a very short wait from ending in the step that began it. The
            // tolerance absorbs rounding: a wait until 2.5 is due at 2.4999995.
            return time.frame > wait.afterFrame && time.time + kTimeTolerance >= wait.time;
        }
        bool operator()(const Until& wait) const { return wait.predicate(); }
        bool operator()(const AfterTask& wait) const {
            const auto task = wait.task.lock();
            // An expired pointer means that the scheduler has already dropped the task, so it
            // counts as ended.
            return !task || !task->IsRunning();
        }
    };
    return std::visit(Check{time}, wait_);
}

void RoutineTask::Resume() {
    // Resuming a coroutine that is finished or not suspended is undefined behaviour, hence both
    // tests.
    if (ended_ || running_) return;
    running_ = true;
    innermost_.resume();
    running_ = false;
    if (top_.done()) {
        // The exception lies in the coroutine's promise, so it must be reported before End
        // destroys the frame.
        if (const std::exception_ptr error = top_.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& thrown) {
                ReportFault(DescribeOwner(owner_), thrown.what());
            }
        }
        End();
    } else if (stopRequested_) {
        End();
    }
}

void RoutineTask::Stop() {
    if (ended_) return;
    // A coroutine cannot be destroyed while it executes, so a stop from inside is only noted, and
    // Resume carries it out at the next suspension.
    if (running_) {
        stopRequested_ = true;
    } else {
        End();
    }
}

void RoutineTask::End() {
    // The flag is set and the handle emptied before the frame is destroyed, so a destructor of a
    // local that calls Stop again returns early.
    ended_ = true;
    if (top_) std::exchange(top_, {}).destroy();
}

RoutineScheduler::~RoutineScheduler() {
    for (const auto& task : tasks_) task->Stop();
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    const Routine::Handle handle = routine.Release();
    if (!handle) return {};
    auto task = std::make_shared<RoutineTask>(*this, Ref<Behaviour>(&owner), handle);
    // The task is listed before its first step, so StopOwnedBy called from within that step can
    // find it.
    tasks_.push_back(task);
    byOwner_[&owner].push_back(task);
    task->Resume();
    return RoutineHandle(task);
}

void RoutineScheduler::StopOwnedBy(const Behaviour& owner) {
    const auto found = byOwner_.find(&owner);
    if (found == byOwner_.end()) return;
    // Ending a routine runs the destructors of its locals, which may start others: take the list out first.
    const auto owned = std::move(found->second);
    byOwner_.erase(found);
    for (const auto& weak : owned) {
        const auto task = weak.lock();
        if (task && task->owner() == &owner) task->Stop();
    }
}

void RoutineScheduler::Run() {
    // Tasks are appended while this runs and removed only at its end, so indices stay good.
    const size_t count = tasks_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks_[i];
        if (!task.IsRunning()) continue;
        if (!task.owner()) {
            task.Stop();
            continue;
        }
        bool due = false;
        try {
            due = task.IsDue(time_);
        } catch (const std::exception& error) {
            ReportFault(DescribeOwner(task.owner()), error.what());
            task.Stop();
            continue;
        }
        if (due) task.Resume();
    }
    std::erase_if(tasks_, [](const auto& task) { return !task->IsRunning(); });
}

size_t RoutineScheduler::runningCount() const {
    return std::ranges::count_if(tasks_, [](const auto& task) { return task->IsRunning(); });
}

}  // namespace Tarvex::Engine
