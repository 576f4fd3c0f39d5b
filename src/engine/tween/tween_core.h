#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/game_time.h"
#include "engine/tween/tween.h"

// The inside of tweens: the timeline arithmetic shared by single tweens and sequences, and the per-runtime list
// that steps them. Only the tween module includes this.
namespace Tarvex::Engine::Detail {

/// What a single tween changes. `Begin` reads the start value; `Apply` writes the value at an eased progress
/// (which may leave 0..1 for easings that overshoot).
class TweenValue {
public:
    virtual ~TweenValue() = default;
    virtual void Begin() = 0;
    virtual void Apply(float eased) = 0;
    /// Incremental loops: the next run starts where this one ended.
    virtual void ShiftRun() {}
    /// The From options; a kind that has no such start throws std::logic_error.
    virtual void SwapEnds();
    virtual void SetStart(const std::vector<float>& components);
    virtual void MakeRelative();
};

struct SequenceItem {
    float start = 0;
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
    /// The child's local time when last rendered; below zero before that.
    float rendered = -1;
};

struct TweenCore {
    TweenTarget target;
    bool hasTarget = true;
    /// Another life it ends with, when set.
    Ref<const Tracked> owner;
    bool hasOwner = false;
    std::string id;
    std::unique_ptr<TweenValue> value;
    bool isSequence = false;

    // Timing.
    float duration = 0;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Engine::Ease ease = kDefaultEase;
    EaseShape shape;
    std::optional<Curve> curve;

    // Sequences.
    std::vector<SequenceItem> items;
    float lastItemStart = 0;
    float sequenceTime = 0;
    int sequenceLoop = 0;

    bool registered = false;

    // State.
    double elapsed = 0;
    int runsShifted = 0;
    int completedLoops = 0;
    bool begun = false;
    bool completed = false;
    bool finished = false;
    bool paused = false;
    bool inSequence = false;
    /// Inside Kill: a callback that completes or kills the tween again (an update that calls Complete) is a no-op.
    bool stopping = false;
    /// A callback threw: the tween ends.
    bool faulted = false;

    std::function<void()> onStart, onUpdate, onComplete, onKill;

    explicit TweenCore(TweenTarget target) : target(std::move(target)) {}

    double TotalDuration() const;
    /// Plays the timeline to `time` (delay included) from where it was.
    void Render(double time);
    /// Calls a user callback inside the fault net; one that throws ends the tween.
    void Call(const std::function<void()>& callback, std::string_view what);
    /// Ends it: OnKill of it and its children. Once.
    void Finish();
    bool TargetAlive() const { return (!hasTarget || bool(target.tracked)) && (!hasOwner || bool(owner)); }
    /// Whether this tween, or a child of this sequence, is on `target` or carries `id`.
    bool IsOn(const Tracked& target) const;
    bool Carries(std::string_view id) const;

private:
    float Progress(double local, int& loop) const;
    void RenderSequence(float eased, int loop);
    void PlaySequenceTo(float to);
};

/// The tweens of one runtime, stepped in its animation phase in the order they were made.
class TweenRunner : public Tracked {
public:
    explicit TweenRunner(Runtime& runtime);
    ~TweenRunner() override;
    /// The runners of every runtime that lives, for the searches by target and channel.
    static const std::vector<TweenRunner*>& All();

    void Add(std::shared_ptr<TweenCore> core) { tweens_.push_back(std::move(core)); }
    void Step(float delta);
    const std::vector<std::shared_ptr<TweenCore>>& tweens() const { return tweens_; }

private:
    std::vector<std::shared_ptr<TweenCore>> tweens_;
};

/// Registers a new single tween with its runtime.
Tween MakeTween(TweenTarget target, std::unique_ptr<TweenValue> value, float duration);

}  // namespace Tarvex::Engine::Detail
