/*
 * Sets up and steers tweens through handles that share one TweenCore. Options write into the core
 * and do nothing on an empty handle; the controls move it with Render and end it with Finish.
 * Ending by target or id walks the lists of the live runners. Sequences take over the cores of
 * other tweens as timed items, and from then on only the sequence gives those children their time.
 */
#include "engine/tween/tween.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tween_core.h"

namespace Tarvex::Engine {

using Detail::TweenCore;
using Detail::TweenRunner;

// The object is kept beside the tracked part, so a tween on a transform or behaviour is also found
// by its object.
TweenTarget::TweenTarget(Transform& transform)
    : tracked(transform), object(transform.object()), runtime(&transform.object().runtime()) {}
TweenTarget::TweenTarget(Behaviour& behaviour)
    : tracked(behaviour), object(behaviour.object()), runtime(&behaviour.runtime()) {}
TweenTarget::TweenTarget(Object& object) : tracked(object), object(object), runtime(&object.runtime()) {}

// ---- options ----

Tween& Tween::Ease(Engine::Ease ease, EaseShape shape) {
    if (core_) {
        core_->ease = ease;
        core_->shape = shape;
        // Render prefers a curve whenever one is set, so a named easing chosen later has to clear
        // it.
        core_->curve.reset();
    }
    return *this;
}

Tween& Tween::Ease(Curve curve) {
    if (core_) core_->curve = std::move(curve);
    return *this;
}

Tween& Tween::Delay(float seconds) {
    if (core_) core_->delay = std::max(0.f, seconds);
    return *this;
}

Tween& Tween::Loops(int count, LoopType type) {
    if (core_) {
        core_->loops = count < 0 ? -1 : count;
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::From() {
    // A sequence has no value, so From and Relative leave it unchanged; a kind of value that does
    // not support them throws std::logic_error.
    if (core_ && core_->value) core_->value->SwapEnds();
    return *this;
}

Tween& Tween::From(float value) {
    if (core_ && core_->value) core_->value->SetStart({value});
    return *this;
}

Tween& Tween::From(Vec2 value) {
    if (core_ && core_->value) core_->value->SetStart({value.x, value.y});
    return *this;
}

Tween& Tween::From(Vec3 value) {
    if (core_ && core_->value) core_->value->SetStart({value.x, value.y, value.z});
    return *this;
}

Tween& Tween::From(Engine::Color value) {
    if (core_ && core_->value) core_->value->SetStart({value.r, value.g, value.b, value.a});
    return *this;
}

Tween& Tween::Relative() {
    if (core_ && core_->value) core_->value->MakeRelative();
    return *this;
}

Tween& Tween::Owner(const Tracked& owner) {
    if (core_) {
        core_->owner = Ref<const Tracked>(owner);
        core_->hasOwner = true;
    }
    return *this;
}

Tween& Tween::Id(std::string id) {
    if (core_) core_->id = std::move(id);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (core_) core_->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (core_) core_->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (core_) core_->onKill = std::move(callback);
    return *this;
}

// ---- control ----

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    if (core_->inSequence) {
        Log::Warning("a tween inside a sequence is killed with its sequence");
        return;
    }
    TweenCore& core = *core_;
    // The callbacks run below may call Kill on this same tween; the flag turns that nested call
    // away, so the end is played only once.
    if (core.stopping) return;
    core.stopping = true;
    if (complete && !core.completed) {
        double end = core.TotalDuration();
        if (std::isinf(end)) {
            // The end of the run under way.
            const double local = std::max(0.0, core.elapsed - core.delay);
            const double runs = core.duration > 0 ? std::floor(local / core.duration) + 1 : 1;
            end = core.delay + runs * core.duration;
        }
        Guarded("a tween", [&] { core.Render(end); });
        // A counted tween is normally completed by Render itself. This covers an endless one,
        // which Render never treats as at its end, and a Render that threw before it got there.
        if (!core.completed) {
            core.completed = true;
            core.Call(core.onComplete, "a tween's complete callback");
        }
    }
    core.Finish();
    core.stopping = false;
}

void Tween::Pause() {
    if (IsActive()) core_->paused = true;
}

void Tween::Play() {
    if (IsActive()) core_->paused = false;
}

void Tween::Restart() {
    if (!IsActive() || core_->inSequence) return;
    // Puts the value back to the start of the first run at once; a tween that has not begun has
    // nothing to put back. Render also sets elapsed to the delay, so the zero must be written
    // afterwards for the delay to run again.
    if (core_->begun) Guarded("a tween", [&] { core_->Render(core_->delay); });
    core_->elapsed = 0;
    core_->completed = false;
    core_->paused = false;
}

void Tween::Goto(float seconds) {
    if (!IsActive() || core_->inSequence) return;
    // Works on a paused tween too, as only the runner looks at that flag. A time inside the delay
    // just moves elapsed, because Render returns before it applies anything.
    Guarded("a tween", [&] { core_->Render(std::max(0.f, seconds)); });
    // The runner's step is not involved here, so a tween that this jump completes or faults must
    // be ended on the spot.
    if (core_->completed || core_->faulted) core_->Finish();
}

bool Tween::IsActive() const { return core_ && !core_->finished; }
bool Tween::IsPlaying() const { return IsActive() && !core_->paused; }
float Tween::Duration() const { return core_ ? core_->duration : 0.f; }
float Tween::TotalDuration() const { return core_ ? static_cast<float>(core_->TotalDuration()) : 0.f; }
float Tween::Elapsed() const { return core_ ? static_cast<float>(core_->elapsed) : 0.f; }
int Tween::CompletedLoops() const { return core_ ? core_->completedLoops : 0; }

// ---- by target and channel ----

namespace {

template <class Match>
int KillWhere(Match match, bool complete) {
    int killed = 0;
    for (TweenRunner* runner : TweenRunner::All()) {
        // A copy, because Kill runs callbacks that may make new tweens and so change the runner's
        // list during the loop.
        const auto snapshot = runner->tweens();
        for (const auto& core : snapshot) {
            // Children are passed over, but their sequence matches through them: killing by the
            // target or id of one child ends the whole sequence.
            if (core->finished || core->inSequence || !match(*core)) continue;
            Tween(core).Kill(complete);
            ++killed;
        }
    }
    return killed;
}

}  // namespace

int Tween::KillOf(const Tracked& target, bool complete) {
    return KillWhere([&](const TweenCore& core) { return core.IsOn(target); }, complete);
}

int Tween::KillId(std::string_view id, bool complete) {
    return KillWhere([&](const TweenCore& core) { return core.Carries(id); }, complete);
}

bool Tween::IsTweening(const Tracked& target) {
    for (TweenRunner* runner : TweenRunner::All()) {
        for (const auto& core : runner->tweens()) {
            // Ended tweens stay listed until the runner's next step clears them, hence the check.
            // A child counts through its sequence, whose IsOn looks into the items.
            if (!core->finished && !core->inSequence && core->IsOn(target)) return true;
        }
    }
    return false;
}

// ---- sequences ----

namespace {

std::shared_ptr<TweenCore> MakeSequenceCore() {
    auto core = std::make_shared<TweenCore>(TweenTarget());
    core->hasTarget = false;
    core->isSequence = true;
    core->ease = Ease::Linear;
    return core;
}

// Only the first call has an effect, so later children do not change the runtime. A sequence made
// without a runtime is not stepped until its first tween is inserted.
void Register(TweenCore& sequence, const std::shared_ptr<TweenCore>& self, Runtime& runtime) {
    if (sequence.registered) return;
    sequence.registered = true;
    sequence.target.runtime = &runtime;
    runtime.Service<TweenRunner>().Add(self);
}

}  // namespace

Sequence::Sequence() : Tween(MakeSequenceCore()) {}

Sequence::Sequence(Runtime& runtime) : Tween(MakeSequenceCore()) { Register(*core_, core_, runtime); }

namespace {

/// Checks that `tween` may join `sequence` and takes it out of the runner's own list.
std::shared_ptr<TweenCore> Adopt(const std::shared_ptr<TweenCore>& sequence, const Tween& tween,
                                 const std::shared_ptr<TweenCore>& child) {
    // Every check comes before the first change, so a refused tween leaves both itself and the
    // sequence as they were.
    if (!child || child->finished) throw std::logic_error("a sequence cannot take a tween that has ended");
    if (child == sequence) throw std::logic_error("a sequence cannot hold itself");
    if (child->inSequence) throw std::logic_error("the tween is in a sequence already");
    if (child->begun || child->elapsed > 0) throw std::logic_error("a sequence cannot take a tween that has begun");
    // An endless child would make the length of the timeline infinite.
    if (child->loops < 0) throw std::logic_error("a sequence cannot take an endless tween");
    // A sequence made without a runtime has none to pass on until it holds a tween, so fill the
    // inner sequence before adding it to the outer one.
    if (!child->target.runtime) throw std::logic_error("a sequence cannot take an empty sequence");
    (void)tween;
    Register(*sequence, sequence, *child->target.runtime);
    // This flag is what takes the child off the runner's list: Step skips it from now on and
    // erases it at the end of the step.
    child->inSequence = true;
    return child;
}

}  // namespace

Sequence& Sequence::Insert(float at, Tween tween) {
    auto child = Adopt(core_, tween, tween.core());
    at = std::max(0.f, at);
    core_->items.push_back({.start = at, .tween = child, .callback = {}});
    core_->lastItemStart = at;
    // The child's length is read now, so give it its delay and loops before inserting it. Inserted
    // at 0.5 with delay 0.1 and two runs of 0.2, it ends at 1.0, and the timeline grows only if it
    // was shorter.
    core_->duration = std::max(core_->duration, at + static_cast<float>(child->TotalDuration()));
    return *this;
}

// The end of the longest item so far, not of the last one added: after an item of 0.3 joined by
// one of 0.5, the next starts at 0.5.
Sequence& Sequence::Append(Tween tween) { return Insert(core_->duration, std::move(tween)); }

// Callbacks and intervals leave lastItemStart alone, so a Join after them still lines up with the
// last tween.
Sequence& Sequence::Join(Tween tween) { return Insert(core_->lastItemStart, std::move(tween)); }

Sequence& Sequence::AppendInterval(float seconds) {
    // A gap is no item; it only moves the end, where the next Append starts. A negative gap counts
    // as 0.
    core_->duration += std::max(0.f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(core_->duration, std::move(callback));
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    at = std::max(0.f, at);
    core_->items.push_back({.start = at, .tween = nullptr, .callback = std::move(callback)});
    // A callback placed past the end stretches the timeline, which would otherwise stop before
    // reaching it.
    core_->duration = std::max(core_->duration, at);
    return *this;
}

}  // namespace Tarvex::Engine
