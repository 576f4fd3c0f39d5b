/*
 * Reads timelines from content and plays them on bound objects. SetTimeline stores an asset,
 * resets playback and binds the tracks that name a default path. Play, SetTime and Animate all
 * move through MoveTo, which sets the time, has Evaluate show the activation and animation tracks,
 * then sends the signals passed. The flag evaluated_ tells whether signals at the very start still
 * have to count, and run_ changes when playback is stopped or the timeline replaced, which cuts
 * off signals still waiting.
 */
#include "engine/animation/timeline.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/enum_names.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace Tarvex::Engine {

std::shared_ptr<const TimelineAsset> TimelineAsset::Read(
    const ContentNode& node, const std::function<std::shared_ptr<const AnimationClip>(const ContentNode&)>& readClip) {
    node.AllowKeys({"duration", "wrap", "tracks"});
    auto timeline = std::make_shared<TimelineAsset>();
    float end = 0;
    for (const ContentNode& item : node["tracks"].Items()) {
        item.AllowKeys({"name", "kind", "bind", "spans", "clips", "signals"});
        TimelineTrack track;
        track.source = item;
        track.name = item["name"].AsString();
        // SetBinding looks a track up by name and takes the first match, so a second one of that
        // name could never be bound.
        for (const TimelineTrack& other : timeline->tracks_) {
            if (other.name == track.name) item["name"].Fail(fmt::format("a second track '{}'", track.name));
        }
        track.kind = ReadEnum<TrackKind>(item["kind"]);
        if (const ContentNode* bind = item.Find("bind")) track.bind = bind->AsString();
        // Evaluate and MoveTo choose a track's data by its kind, so data under another kind's key
        // would be silently ignored; it is an error instead.
        const auto only = [&](std::string_view key, TrackKind kind) {
            if (item.Find(key) && track.kind != kind)
                item[key].Fail(fmt::format("only {} tracks have {}", EnumName(kind), key));
        };
        only("spans", TrackKind::Activation);
        only("clips", TrackKind::Animation);
        only("signals", TrackKind::Signal);
        if (const ContentNode* spans = item.Find("spans")) {
            for (const ContentNode& span : spans->Items()) {
                const Vec2 range = span.AsVec2();
                // An empty span such as [2, 2] passes but is never active, since Evaluate excludes
                // the end.
                if (range.y < range.x || range.x < 0) span.Fail("a span is [start, end] with 0 <= start <= end");
                track.spans.emplace_back(range.x, range.y);
                end = std::max(end, range.y);
            }
        }
        if (const ContentNode* clips = item.Find("clips")) {
            for (const ContentNode& placed : clips->Items()) {
                placed.AllowKeys({"start", "clip"});
                TimelineTrack::Placed entry;
                entry.start = placed.Find("start") ? placed["start"].AsFloat() : 0.f;
                // Evaluate searches from the last clip back and takes the first that has started,
                // so starts must not decrease. Equal starts pass, and the later entry wins.
                if (!track.clips.empty() && entry.start < track.clips.back().start)
                    placed.Fail("clips go in time order");
                entry.clip =
                    placed["clip"].IsScalar() ? readClip(placed["clip"]) : AnimationClip::Read("", placed["clip"]);
                // A clip of length 1.5 placed at 2 ends at 3.5, and the end is raised to that if
                // it was lower.
                end = std::max(end, entry.start + entry.clip->length());
                track.clips.push_back(std::move(entry));
            }
        }
        if (const ContentNode* signals = item.Find("signals")) {
            for (const ContentNode& signal : signals->Items()) {
                track.signals.push_back(ReadClipEvent(signal));
                end = std::max(end, track.signals.back().time);
            }
            std::ranges::sort(track.signals, [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
        }
        timeline->tracks_.push_back(std::move(track));
    }
    timeline->duration_ = end;
    if (const ContentNode* duration = node.Find("duration")) {
        // A written duration wins even when it is shorter than the content; playing and SetTime
        // then never get past it, so later signals do not fire.
        timeline->duration_ = duration->AsFloat();
        if (timeline->duration_ < 0) duration->Fail("a duration is 0 or more");
    }
    if (const ContentNode* wrap = node.Find("wrap")) timeline->wrap_ = ReadEnum<TimelineWrap>(*wrap);
    return timeline;
}

void TimelinePlayer::Awake() {
    if (!timelineFile_.empty() && !timeline_) SetTimeline(timelineFile_);
}

void TimelinePlayer::OnEnable() {
    AnimationRunner::Of(runtime()).Add(*this, *this);
    // The object was stopped when last disabled, so Play does not return early here, and clearing
    // evaluated_ makes it show the first frame and fire the signals at 0.
    if (playOnAwake && timeline_) {
        time_ = 0;
        evaluated_ = false;
        Play();
    }
}

void TimelinePlayer::OnDisable() {
    AnimationRunner::Of(runtime()).Remove(*this);
    state_ = State::Stopped;
    time_ = 0;
    ++run_;
}

void TimelinePlayer::SetTimeline(std::string_view fileName) {
    // `fileName` may be the stored name itself: read it before that is replaced.
    std::string name(fileName);
    // Loaded before any member changes, so if this throws, the player keeps its old name, timeline
    // and position.
    std::shared_ptr<const TimelineAsset> timeline = AnimationLibrary::Of(runtime()).Timeline(name);
    timelineFile_ = std::move(name);
    SetTimeline(std::move(timeline));
}

void TimelinePlayer::SetTimeline(std::shared_ptr<const TimelineAsset> timeline) {
    timeline_ = std::move(timeline);
    ++run_;
    state_ = State::Stopped;
    time_ = 0;
    evaluated_ = false;
    // Both lists are indexed by track and must have their size before BindDefaults, which writes
    // into them through SetBinding. Earlier bindings are dropped, even for tracks of the same
    // name.
    bindings_.assign(timeline_->tracks().size(), {});
    // Cleared and resized rather than assigned, because lists of unique_ptr cannot be copied.
    clipBindings_.clear();
    clipBindings_.resize(timeline_->tracks().size());
    BindDefaults();
}

void TimelinePlayer::BindDefaults() {
    const auto& tracks = timeline_->tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (tracks[i].bind.empty()) continue;
        const Ref<Object> found = object().Find(tracks[i].bind);
        if (!found) {
            tracks[i].source["bind"].Fail(fmt::format("no object at '{}' from '{}'", tracks[i].bind, object().Path()));
        }
        SetBinding(tracks[i].name, found.Get());
    }
}

void TimelinePlayer::SetBinding(std::string_view name, Object* bound) {
    if (!timeline_) throw std::logic_error("the player has no timeline");
    const auto& tracks = timeline_->tracks();
    const auto found = std::ranges::find(tracks, name, &TimelineTrack::name);
    if (found == tracks.end()) throw std::invalid_argument(fmt::format("the timeline has no track '{}'", name));
    const size_t index = static_cast<size_t>(found - tracks.begin());
    bindings_[index] = bound ? Ref<Object>(*bound) : Ref<Object>();
    // Clip bindings are made for one object, so a new object needs new ones. They stand in the
    // order of the track's clips, because Evaluate uses one index for both lists.
    clipBindings_[index].clear();
    if (bound && found->kind == TrackKind::Animation) {
        for (const auto& placed : found->clips) {
            clipBindings_[index].push_back(std::make_unique<ClipBinding>(placed.clip, *bound, runtime().registry()));
        }
    }
}

Object* TimelinePlayer::Binding(std::string_view name) const {
    if (!timeline_) return nullptr;
    const auto& tracks = timeline_->tracks();
    const auto found = std::ranges::find(tracks, name, &TimelineTrack::name);
    return found == tracks.end() ? nullptr : bindings_[static_cast<size_t>(found - tracks.begin())].Get();
}

void TimelinePlayer::Play() {
    if (!timeline_ || state_ == State::Playing) return;
    // Set before MoveTo, so that a signal at the start which pauses or stops the player has the
    // last word.
    state_ = State::Playing;
    if (!evaluated_) MoveTo(time_);
}

void TimelinePlayer::Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void TimelinePlayer::Stop() {
    if (state_ == State::Stopped) return;
    state_ = State::Stopped;
    time_ = 0;
    evaluated_ = false;
    ++run_;
    // Raised last, when the player is already back at the start, so a listener may call Play
    // again.
    Stopped.Invoke();
}

void TimelinePlayer::SetTime(double seconds) {
    if (!timeline_) return;
    MoveTo(std::clamp(seconds, 0.0, static_cast<double>(duration())));
}

void TimelinePlayer::Animate(const GameTime& time) {
    if (state_ != State::Playing || !timeline_) return;
    const double end = duration();
    double to = time_ + time.delta;
    if (to < end) {
        MoveTo(to);
        return;
    }
    switch (timeline_->wrap()) {
        // Later frames come here again and show the end anew, but MoveTo fires nothing when the
        // time has not advanced.
        case TimelineWrap::Hold: MoveTo(end); break;
        case TimelineWrap::Loop:
            // The end comes first so that the last signals fire; then the start counts afresh and
            // the rest of the step is played. With a duration of 4, time 3.9 and delta 0.3, this
            // moves to 4 and then from the start to 0.2.
            MoveTo(end);
            if (end <= 0) break;
            time_ = 0;
            evaluated_ = false;
            MoveTo(std::fmod(to - end, end));
            break;
        case TimelineWrap::None:
            MoveTo(end);
            // Stop resets the time without evaluating, so the objects keep the last frame. If a
            // signal has just stopped the player, this does nothing and Stopped is not raised
            // twice.
            Stop();
            break;
    }
}

void TimelinePlayer::MoveTo(double to) {
    // Signals from just after the old time up to the new one; the very start counts once.
    const double from = evaluated_ ? time_ : -1.0;
    time_ = to;
    evaluated_ = true;
    Evaluate();
    if (to <= from) return;
    const auto timeline = timeline_;  // a signal may change the player's timeline
    const int run = run_;
    const auto& tracks = timeline->tracks();
    // Every signal passed, in time order across the tracks (by track where two share a time).
    std::vector<std::pair<const ClipEvent*, size_t>> due;
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (tracks[i].kind != TrackKind::Signal) continue;
        for (const ClipEvent& signal : tracks[i].signals) {
            // Open at the old time and closed at the new: a signal at 2 fires on a move from 1 to
            // 2 and not again on the move from 2 to 3.
            if (signal.time > from && signal.time <= to) due.emplace_back(&signal, i);
        }
    }
    std::ranges::sort(due, [](const auto& a, const auto& b) {
        return std::pair(a.first->time, a.second) < std::pair(b.first->time, b.second);
    });
    for (const auto& [signal, track] : due) {
        // After a change of timeline, bindings_ belongs to other tracks and this index may not
        // exist in it. Pausing leaves run_ alone, so the remaining signals still go out.
        if (run != run_) return;
        if (Object* bound = bindings_[track].Get()) SendClipEvent(*bound, *signal);
    }
}

void TimelinePlayer::Evaluate() {
    const auto& tracks = timeline_->tracks();
    const float at = static_cast<float>(time_);
    for (size_t i = 0; i < tracks.size(); ++i) {
        Object* bound = bindings_[i].Get();
        if (!bound) continue;
        const TimelineTrack& track = tracks[i];
        if (track.kind == TrackKind::Activation) {
            const bool active = std::ranges::any_of(
                track.spans, [&](const auto& span) { return at >= span.first && at < span.second; });
            if (bound->activeSelf() != active) bound->SetActive(active);
        } else if (track.kind == TrackKind::Animation) {
            // With clips starting at 0 and 2, time 2.5 applies the second at 0.5. Before the first
            // start no clip is applied and the object stays as it is.
            for (size_t c = track.clips.size(); c-- > 0;) {
                if (track.clips[c].start <= at) {
                    clipBindings_[i][c]->Apply(at - track.clips[c].start);
                    break;
                }
            }
        }
    }
}

}  // namespace Tarvex::Engine
