#pragma once

#include <deque>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/ref.h"

namespace Tarvex::Client {

/// The steps of a level-up show, one state a frame. A step that has to wait parks the show in the idle state
/// `Rest` until the wait, counted from the step's own start, is over; then the step after it follows.
template <class State, State Rest>
class ShowSteps {
public:
    State Current() const { return current; }
    float waitTime = 0;

    /// Goes to `state` at once, with no wait and the step's clock at 0.
    void Begin(State state) {
        current = state;
        stateTime = waitTime = 0;
    }
    /// To the step after the current one, or parked in `Rest` while the wait lasts.
    void NextStateOnce() {
        if (current != Rest) target = static_cast<State>(static_cast<int32_t>(current) + 1);
        if (waitTime != 0 && stateTime < waitTime) {
            current = Rest;
            return;
        }
        stateTime = waitTime = 0;
        current = target;
    }
    /// The current step is done: the next follows after `seconds` from its start (at once for 0).
    void Wait(float seconds) {
        waitTime = seconds;
        NextStateOnce();
    }
    /// A press: the running wait ends at the next frame.
    void Skip(float remaining = 0) {
        waitTime = remaining;
        stateTime = 0;
    }
    void Tick(float seconds) { stateTime += seconds; }

private:
    State current = Rest, target = Rest;
    float stateTime = 0;
};

/// The animators a show starts in turn: the head gets "Start" (or "End"), becomes the current one and goes to the
/// tail, so a sequence shorter than the show's calls starts again from its head.
class AnimatorSequence {
public:
    static constexpr const char* startTriggerName = "Start";
    static constexpr const char* endTriggerName = "End";

    void Set(std::vector<Engine::Ref<Engine::Animator>> animators);
    /// Starts the head and returns it; `restart` plays it again from its beginning when it already runs.
    Engine::Ref<Engine::Animator> StartNext(bool isEnd, bool restart);
    /// The current animation runs out at a hundred times its speed.
    void SetAnimationToEnd();
    /// Switches off every animator still in the sequence.
    void DisableQueued();
    const Engine::Ref<Engine::Animator>& Current() const { return current; }

private:
    std::deque<Engine::Ref<Engine::Animator>> queue;
    Engine::Ref<Engine::Animator> current;
};

}  // namespace Tarvex::Client
