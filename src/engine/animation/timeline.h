#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/animation_library.h"
#include "engine/animation/clip.h"
#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Engine {

enum class TrackKind { Activation, Animation, Signal };
/// What a timeline does at its end: stops, stays on its last frame (playing until stopped), or starts over.
enum class TimelineWrap { None, Hold, Loop };

/// A timeline track: its name, which the player binds to an object, and what it does to that object.
struct TimelineTrack {
    std::string name;
    TrackKind kind = TrackKind::Activation;
    /// The default binding: a path from the player's object; empty: bound at run time only.
    std::string bind;
    /// Activation: the object is active within these [start, end) spans and inactive outside them.
    std::vector<std::pair<float, float>> spans;
    /// Animation: clips placed at a start time on the track, playing until the next one begins.
    struct Placed {
        float start = 0;
        std::shared_ptr<const AnimationClip> clip;
    };
    std::vector<Placed> clips;
    /// Signal: operations called on the bound object's behaviours.
    std::vector<ClipEvent> signals;
    ContentNode source;
};

/// A sequence of tracks over time, read from content:
///
///     duration: 4.5                 # default: the end of the last span, clip or signal
///     wrap: none                    # none, hold or loop
///     tracks:
///       - {name: Effect, kind: activation, bind: Effect, spans: [[0.5, 2]]}
///       - {name: Hero, kind: animation, clips: [{start: 0, clip: animations/hero_greet}]}
///       - {name: Marks, kind: signal, bind: ., signals: [{time: 2.59, call: UpdateParam}]}
class TimelineAsset {
public:
    static std::shared_ptr<const TimelineAsset> Read(
        const ContentNode& node,
        const std::function<std::shared_ptr<const AnimationClip>(const ContentNode&)>& readClip);

    float duration() const { return duration_; }
    TimelineWrap wrap() const { return wrap_; }
    const std::vector<TimelineTrack>& tracks() const { return tracks_; }

private:
    float duration_ = 0;
    TimelineWrap wrap_ = TimelineWrap::None;
    std::vector<TimelineTrack> tracks_;
};

/// Plays a timeline asset: tracks take the objects bound to their names, signals call named operations, and
/// `Stopped` is raised when it stops, at its end or by Stop. Deactivation stops it too, but quietly: the next
/// activation starts it over when `playOnAwake` is set.
///
/// Moving time forward, by playing or by SetTime, fires every signal passed on the way; moving it back fires none.
/// A track without a bound object does nothing.
class TimelinePlayer : public Behaviour, public Animated {
public:
    static void Describe(Schema<TimelinePlayer>& s) {
        s.Field("timeline", &TimelinePlayer::timelineFile_);
        s.Field("playOnAwake", &TimelinePlayer::playOnAwake);
    }

    /// Plays from the start each time the object is activated.
    bool playOnAwake = true;

    void SetTimeline(std::string_view fileName);
    void SetTimeline(std::shared_ptr<const TimelineAsset> timeline);
    const TimelineAsset* timeline() const { return timeline_.get(); }

    /// Binds a track by name to an object (null unbinds). An unknown track throws std::invalid_argument.
    void SetBinding(std::string_view track, Object* object);
    Object* Binding(std::string_view track) const;

    /// From where it is, or from the start when stopped.
    void Play();
    void Pause();
    /// Back to the start, stopped; raises Stopped when it was playing or paused.
    void Stop();
    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Paused; }

    double time() const { return time_; }
    /// Puts the timeline at `seconds` and shows it there; signals are fired when this moves forward.
    void SetTime(double seconds);
    float duration() const { return timeline_ ? timeline_->duration() : 0.f; }

    Event<> Stopped;

    void Animate(const GameTime& time) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };

    void MoveTo(double time);
    void Evaluate();
    void BindDefaults();

    std::string timelineFile_;
    std::shared_ptr<const TimelineAsset> timeline_;
    std::vector<Ref<Object>> bindings_;
    std::vector<std::vector<std::unique_ptr<ClipBinding>>> clipBindings_;
    State state_ = State::Stopped;
    /// Counts stops and changes of timeline, so that a signal that stops the player ends the signals after it.
    int run_ = 0;
    double time_ = 0;
    bool evaluated_ = false;
};

}  // namespace Tarvex::Engine
