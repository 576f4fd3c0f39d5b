#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/game_time.h"
#include "engine/scene/routine.h"

namespace Tarvex::Engine {

class Behaviour;
class RoutineScheduler;

/// One started routine with the routines it awaits. Owned by the scheduler.
class RoutineTask {
public:
    struct AfterFrame {
        int64_t frame;
    };
    struct AtTime {
        int64_t afterFrame;
        double time;
    };
    struct Until {
        std::function<bool()> predicate;
    };
    struct AfterTask {
        std::weak_ptr<RoutineTask> task;
    };
    using Wait = std::variant<AfterFrame, AtTime, Until, AfterTask>;

    RoutineTask(RoutineScheduler& scheduler, Ref<Behaviour> owner, Routine::Handle top);
    ~RoutineTask();
    RoutineTask(const RoutineTask&) = delete;
    RoutineTask& operator=(const RoutineTask&) = delete;

    bool IsRunning() const { return !ended_; }
    const Ref<Behaviour>& owner() const { return owner_; }
    RoutineScheduler& scheduler() const { return scheduler_; }

    /// Called by the awaiters: the routine `waiting` (this task's innermost) suspends until `wait` is met.
    void Suspend(std::coroutine_handle<> waiting, Wait wait);
    /// Whether the task is being stopped, so that an awaiter must not go on.
    bool stopping() const { return stopRequested_; }
    void SetInnermost(std::coroutine_handle<> innermost) { innermost_ = innermost; }

    bool IsDue(const GameTime& time) const;
    /// Runs until the next wait; reports an escaping exception as a fault and ends then.
    void Resume();
    void Stop();

private:
    void End();

    RoutineScheduler& scheduler_;
    Ref<Behaviour> owner_;
    Routine::Handle top_;
    std::coroutine_handle<> innermost_;
    Wait wait_;
    bool running_ = false;
    bool stopRequested_ = false;
    bool ended_ = false;
};

/// Runs every routine and delayed call, in the order they were started.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const GameTime& time) : time_(time) {}
    ~RoutineScheduler();

    RoutineHandle Start(Behaviour& owner, Routine routine);
    void StopOwnedBy(const Behaviour& owner);
    /// The routines phase: resumes each due routine once.
    void Run();
    size_t runningCount() const;
    const GameTime& time() const { return time_; }

private:
    const GameTime& time_;
    std::vector<std::shared_ptr<RoutineTask>> tasks_;
    std::unordered_map<const Behaviour*, std::vector<std::weak_ptr<RoutineTask>>> byOwner_;
};

}  // namespace Tarvex::Engine
