/*
 * Plays tweens in time. In the animation phase the runner adds the step to each core's elapsed
 * time and calls Render, which works out delay, run and easing, then moves a value or a sequence's
 * timeline. A sequence calls Render on its children with their local times, so nesting is plain
 * recursion. Callbacks that throw only set a flag, and the runner ends a faulted or completed
 * tween after its Render returns.
 */
#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "engine/core/fault.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace Tarvex::Engine::Detail {
namespace {

/// Steps of 1/60 s add up to a hair below or above a written duration; this much short still counts as there.
constexpr double kTimeSlack = 1e-6;

}  // namespace

void TweenValue::SwapEnds() { throw std::logic_error("this kind of tween has no From"); }
void TweenValue::SetStart(const std::vector<float>&) { throw std::logic_error("this kind of tween has no From value"); }
void TweenValue::MakeRelative() { throw std::logic_error("this kind of tween cannot be relative"); }

double TweenCore::TotalDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + static_cast<double>(duration) * loops;
}

void TweenCore::Call(const std::function<void()>& callback, std::string_view what) {
    if (!callback) return;
    // The throw goes no further than this flag, which Step, Goto and a parent sequence read after
    // Render.
    if (!Guarded(what, callback)) faulted = true;
}

float TweenCore::Progress(double local, int& loop) const {
    if (duration <= 0) {
        loop = std::max(0, loops - 1);
        return 1;
    }
    // With duration 0.5, two runs and local 0.6, loop is 1, within 0.1 and progress 0.2, or 0.8
    // for Yoyo. At local 1.0 the loop is held at 1 with progress 1, so a Yoyo of two runs ends on
    // 0, its start.
    loop = Truncate(std::floor((local + kTimeSlack) / duration));
    double within = local - static_cast<double>(loop) * duration;
    if (loops >= 0 && loop >= loops) {
        loop = loops - 1;
        within = duration;
    }
    // The slack can start a run a hair early, which makes within slightly negative; the clamp
    // takes that up.
    float progress = static_cast<float>(std::clamp(within / duration, 0.0, 1.0));
    if (loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1 - progress;
    return progress;
}

void TweenCore::Render(double time) {
    // Stored before the delay check, since the runner adds each step to it and the delay would
    // otherwise never pass.
    elapsed = time;
    if (time + kTimeSlack < delay) return;
    if (!begun) {
        begun = true;
        if (value) value->Begin();
        Call(onStart, "a tween's start callback");
        if (finished) return;  // killed from its own callback
    }
    const double local = std::max(0.0, time - delay);
    int loop = 0;
    const float progress = Progress(local, loop);
    if (value && loopType == LoopType::Incremental) {
        // One shift for each run passed, so a long step that jumps over several runs still adds
        // them all.
        for (; runsShifted < loop; ++runsShifted) value->ShiftRun();
    }
    const float eased = curve ? curve->Evaluate(progress) : Evaluate(ease, progress, shape);
    if (value) {
        value->Apply(eased);
    } else {
        RenderSequence(eased, loop);
    }
    const bool atEnd = loops >= 0 && local + kTimeSlack >= static_cast<double>(duration) * loops;
    completedLoops = atEnd ? loops : loop;
    Call(onUpdate, "a tween's update callback");
    if (finished) return;
    // The flag keeps onComplete from firing again when a tween already at its end is rendered once
    // more.
    if (atEnd && !completed) {
        completed = true;
        Call(onComplete, "a tween's complete callback");
    } else if (!atEnd) {
        completed = false;  // a child of a sequence that is played again
    }
}

void TweenCore::RenderSequence(float eased, int loop) {
    // The run that ended is played out first, so children the step jumped past still reach their
    // ends and their callbacks fire.
    if (loop != sequenceLoop) {
        if (loopType == LoopType::Yoyo) {
            // The turning point of the run that ended: the end going forward, the start coming back.
            PlaySequenceTo((loop - 1) % 2 == 0 ? duration : 0.f);
        } else {
            PlaySequenceTo(duration);
            PlaySequenceTo(0);
        }
        sequenceLoop = loop;
    }
    PlaySequenceTo(eased * duration);
}

void TweenCore::PlaySequenceTo(float to) {
    const float from = sequenceTime;
    const bool forward = to >= from;
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Items are stored in the order they were added, which need not be their order in time; equal
    // starts keep the order of adding. Going back the order is reversed, so of several tweens on
    // one value the earliest has the last word.
    std::ranges::sort(order,
                      [&](size_t a, size_t b) { return std::pair(items[a].start, a) < std::pair(items[b].start, b); });
    if (!forward) std::ranges::reverse(order);

    for (size_t index : order) {
        // The list may grow from a callback; take the item afresh each time.
        SequenceItem& item = items[index];
        if (item.callback) {
            if (forward && item.start <= to + kTimeSlack && item.rendered < 0) {
                // Marked and copied before the call, because the callback may add items and move
                // the list's storage, after which item must not be touched. The same holds for
                // rendered and Render below.
                item.rendered = 1;
                const auto callback = item.callback;
                Call(callback, "a sequence callback");
            } else if (!forward && item.start > to) {
                // Going back past a callback does not call it but arms it again for the next pass
                // forward.
                item.rendered = -1;
            }
            continue;
        }
        const auto child = item.tween;
        if (!child->TargetAlive()) continue;  // its object is gone; the rest plays on
        const float total = static_cast<float>(child->TotalDuration());
        const float local = std::clamp(to - item.start, 0.f, total);
        const bool reached = forward ? to + kTimeSlack >= item.start : item.rendered >= 0;
        // A child resting at its end is not applied again, so it does not overwrite later tweens
        // on the same value. One lasting 0.3 from 0.2 is held at 0.3 once the timeline is past
        // 0.5.
        if (!reached || local == item.rendered) continue;
        item.rendered = local;
        child->Render(local);
        if (child->faulted) faulted = true;
    }
    sequenceTime = to;
}

void TweenCore::Finish() {
    if (finished) return;
    // Set first, so a Kill from one of the callbacks below finds the tween ended already. Children
    // end before the sequence's own onKill runs.
    finished = true;
    for (const SequenceItem& item : items) {
        if (item.tween) item.tween->Finish();
    }
    Call(onKill, "a tween's kill callback");
}

bool TweenCore::IsOn(const Tracked& on) const {
    if (hasTarget && (target.tracked.Get() == &on || target.object.Get() == &on)) return true;
    return std::ranges::any_of(items, [&](const SequenceItem& item) { return item.tween && item.tween->IsOn(on); });
}

bool TweenCore::Carries(std::string_view wanted) const {
    if (id == wanted) return true;
    return std::ranges::any_of(items,
                               [&](const SequenceItem& item) { return item.tween && item.tween->Carries(wanted); });
}

namespace {

std::vector<TweenRunner*>& LiveRunners() {
    static std::vector<TweenRunner*> runners;
    return runners;
}

}  // namespace

TweenRunner::TweenRunner(Runtime& runtime) {
    LiveRunners().push_back(this);
    runtime.OnPhase(Phase::Animation).Add(*this, [this](const GameTime& time) { Step(time.delta); });
}

TweenRunner::~TweenRunner() { std::erase(LiveRunners(), this); }

const std::vector<TweenRunner*>& TweenRunner::All() { return LiveRunners(); }

void TweenRunner::Step(float delta) {
    // The copy keeps each core alive through its own callbacks and leaves out tweens that those
    // callbacks make.
    const auto snapshot = tweens_;
    for (const auto& core : snapshot) {
        if (core->finished || core->inSequence) continue;
        // Comes before the pause check, so a paused tween also ends once its target is gone.
        if (!core->TargetAlive()) {
            core->Finish();
            continue;
        }
        if (core->paused) continue;
        if (!Guarded("a tween", [&] { core->Render(core->elapsed + delta); }) || core->faulted || core->completed) {
            core->Finish();
        }
    }
    std::erase_if(tweens_, [](const auto& core) { return core->finished || core->inSequence; });
}

// The target must carry a runtime, whose runner takes the new tween; a negative duration counts as
// 0.
Tween MakeTween(TweenTarget target, std::unique_ptr<TweenValue> value, float duration) {
    auto core = std::make_shared<TweenCore>(std::move(target));
    core->value = std::move(value);
    core->duration = std::max(0.f, duration);
    core->registered = true;
    core->target.runtime->Service<TweenRunner>().Add(core);
    return Tween(core);
}

}  // namespace Tarvex::Engine::Detail
