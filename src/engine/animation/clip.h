#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/content_node.h"
#include "engine/core/ref.h"
#include "engine/scene/operation_argument.h"
#include "engine/tween/curve.h"

namespace Tarvex::Engine {

class Behaviour;
class JointPoses;
struct LocalPose;
class Object;
class Registry;
struct FieldInfo;

/// What a clip track changes on the object at its path.
enum class TrackProperty {
    /// The local position, Euler angles (degrees, so past 360 too) and scale; whole or one axis.
    Position,
    Rotation,
    Scale,
    /// One axis (x or y) of the anchored position of an object on a canvas; nothing on an object without one.
    Anchored,
    /// The object's own active switch.
    Active,
    /// The colour of the graphic on the object (or the tint of its model's material), or its alpha alone.
    Color,
    Alpha,
    /// A field of a behaviour, as its Schema names it ("CanvasGroup.alpha").
    Field,
};

/// One keyed value of a clip.
struct ClipTrack {
    /// From the animated object: "." for itself, "Body/Arm" for a part.
    std::string path;
    TrackProperty property = TrackProperty::Position;
    /// One axis of a vector (0, 1, 2), or -1 for all.
    int axis = -1;
    /// Field tracks: the behaviour class and field.
    std::string type;
    std::string field;
    /// Numbers are keyed smoothly, one curve a component; anything else (switches, words) steps from key to key.
    std::vector<Curve> curves;
    std::vector<std::pair<float, ContentNode>> steps;
    /// Where it was written, for errors found when it is bound.
    ContentNode source;
};

/// A named operation called at a moment of a clip (or a timeline).
struct ClipEvent {
    float time = 0;
    std::string operation;
    OperationArgument argument;
    ContentNode source;
};

/// Reads `{time, call, int | float | text}`.
ClipEvent ReadClipEvent(const ContentNode& node);
/// Calls the event's operation on every behaviour of `target` that has it; none is a fault that names the line.
void SendClipEvent(Object& target, const ClipEvent& event);

/// Keyed values over time, and events.
///
/// Content:
///
///     length: 1.2          # seconds; default: the last key or event
///     loop: true
///     tracks:
///       - {path: Body/Arm, property: rotation, keys: [[0, [0, 0, 0]], [0.6, [0, 0, 40]], [1.2, [0, 0, 0]]]}
///       - {path: ., property: position.y, keys: [[0, 0], [0.3, 0.5, 0], [0.6, 0]]}
///       - {path: Flash, property: active, keys: [[0, false], [0.2, true]]}
///       - {path: Face, property: color, keys: [[0, white], [0.6, "#FF0000"]]}
///       - {path: ., property: CanvasGroup.alpha, keys: [[0, 0], [1, 1]]}
///     events:
///       - {time: 0.5, call: HitStart}
///       - {time: 0.8, call: Step, int: 2}
///
/// A numeric key is [time, value] with optional slopes after the value ([time, value, slope] or
/// [time, value, in, out]; vectors take the slopes per key for every component).
class AnimationClip {
public:
    static std::shared_ptr<const AnimationClip> Read(std::string name, const ContentNode& node);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<ClipTrack>& tracks() const { return tracks_; }
    /// In time order.
    const std::vector<ClipEvent>& events() const { return events_; }

    /// Calls, on `target`'s behaviours, the events from just after `from` up to `to` (seconds of the clip's own
    /// time, not wrapped: a looping clip fires its events again each run). `from` below 0 includes time 0.
    /// Stops after a bounded number of runs, however far the step.
    void FireEvents(Object& target, double from, double to) const { FireEvents(target, from, to, loop_); }
    /// The same, looping or not whatever the clip says.
    void FireEvents(Object& target, double from, double to, bool loop) const;

private:
    std::string name_;
    float length_ = 0;
    bool loop_ = false;
    std::vector<ClipTrack> tracks_;
    std::vector<ClipEvent> events_;
};

/// A clip's tracks resolved against one object tree. Paths, behaviours and fields are looked up once, when
/// bound; a path that leads nowhere or a field that is not there is a ContentError at the track.
class ClipBinding {
public:
    /// With `joints`, the objects that the clip poses keep their local poses there (see JointPoses), and the
    /// clip writes them in place.
    ClipBinding(std::shared_ptr<const AnimationClip> clip, Object& root, const Registry& registry,
                JointPoses* joints = nullptr);

    const AnimationClip& clip() const { return *clip_; }
    /// Writes every track's value at `time` (seconds, wrapped for a looping clip, held at the ends otherwise).
    /// A `weight` below 1 moves each number only that share of the way from where it is, as a cross-fade does.
    void Apply(double time, float weight = 1) const { Apply(time, weight, clip_->loop()); }
    void Apply(double time, float weight, bool loop) const;
    /// Events are fired at the root.
    Object* root() const { return root_.Get(); }

private:
    struct Target {
        const ClipTrack* track;
        Ref<Object> object;
        Ref<Behaviour> behaviour;
        const FieldInfo* field = nullptr;
        /// The track's first curve's place in `cursors_`.
        size_t cursor = 0;
        /// Position, rotation and scale tracks: the first of the targets that move one joint together holds their
        /// number (this one included), the others 0.
        size_t joint = 0;
        /// The first of them: the joint's pose where the binding's JointPoses keep it, or null; and whether a
        /// rotation track is among them.
        LocalPose* pose = nullptr;
        bool turns = false;
    };
    /// Puts the position, rotation and scale tracks of each joint next to each other, unless a track of another
    /// kind comes between them, so that a joint is posed with one write.
    void GroupJoints();
    /// Poses the joint of targets [first, first + count).
    void ApplyJoint(size_t first, size_t count, float time, float weight) const;
    /// Works the pose out from `pose` (the joint's pose now) and writes it there; whether it moved.
    bool PoseJoint(size_t first, size_t count, float time, float weight, LocalPose& pose) const;
    void ApplyTrack(const Target& target, float time, float weight) const;
    float Sample(const Target& target, size_t component, float time) const;

    std::shared_ptr<const AnimationClip> clip_;
    Ref<Object> root_;
    const Registry& registry_;
    std::vector<Target> targets_;
    /// Each curve's key where its last sampling started: the next step's time is usually in the same span.
    mutable std::vector<size_t> cursors_;
};

/// A clip's local time for a state or track time: wrapped when it loops, held at its length otherwise.
float ClipTime(const AnimationClip& clip, double time, bool loop);

}  // namespace Tarvex::Engine
