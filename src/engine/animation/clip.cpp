/*
 * Reads clip content into checked tracks and events, binds the tracks to one object tree, and
 * writes sampled values onto it. Reading settles whether a track holds curves or steps, but leaves
 * paths, classes and fields to the ClipBinding constructor, which looks them up once. Apply maps
 * the time into the clip, poses a joint's position, rotation and scale tracks together through
 * ApplyJoint, and hands the other kinds to ApplyTrack. Both sample through one shared array of
 * cursors. FireEvents stands apart from Apply and takes times that are not wrapped.
 */
#include "engine/animation/clip.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/animation/joint_poses.h"
#include "engine/core/fault.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/registry.h"
#include "engine/ui/graphic.h"

namespace Tarvex::Engine {
namespace {

/// However far one step goes, a looping clip fires the events of at most this many runs.
constexpr int kMaxEventRuns = 100;

struct PropertyName {
    TrackProperty property;
    int axis;
    std::string type;
    std::string field;
};

// Splits at the first dot: "position.y" gives Position with axis 1, plain "position" gives axis
// -1. Whether a named class and field exist is left to ClipBinding, which has the registry.
PropertyName ReadProperty(const ContentNode& node) {
    const std::string& text = node.AsString();
    const auto dot = text.find('.');
    const std::string head = text.substr(0, dot);
    const std::string tail = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    const auto vector = [&](TrackProperty property) {
        if (tail.empty()) return PropertyName{property, -1, {}, {}};
        if (tail.size() == 1 && tail[0] >= 'x' && tail[0] <= 'z') return PropertyName{property, tail[0] - 'x', {}, {}};
        // Fail must not return: no value follows it here, nor at the end of ReadProperty.
        node.Fail(fmt::format("'{}' has the axes x, y and z", head));
    };
    if (head == "position") return vector(TrackProperty::Position);
    if (head == "rotation") return vector(TrackProperty::Rotation);
    if (head == "scale") return vector(TrackProperty::Scale);
    if (head == "anchored") {
        if (tail != "x" && tail != "y") node.Fail("'anchored' is animated by one axis: anchored.x or anchored.y");
        return {TrackProperty::Anchored, tail[0] - 'x', {}, {}};
    }
    if (text == "active") return {TrackProperty::Active, -1, {}, {}};
    if (text == "color") return {TrackProperty::Color, -1, {}, {}};
    if (text == "alpha") return {TrackProperty::Alpha, -1, {}, {}};
    // A capital first letter sets a class apart from the built-in names, and a second dot is
    // refused: "CanvasGroup.alpha" passes, "canvasGroup.alpha" does not.
    if (!tail.empty() && !head.empty() && head[0] >= 'A' && head[0] <= 'Z' && tail.find('.') == std::string::npos) {
        return {TrackProperty::Field, -1, head, tail};
    }
    node.Fail(
        fmt::format("unknown clip property '{}': position, rotation, scale (each also .x, .y or .z), anchored.x, "
                    "anchored.y, active, "
                    "color, alpha, or Class.field",
                    text));
}

/// The numbers of one key's value, as the property wants them; empty for a value that steps.
std::vector<float> ReadNumbers(const ContentNode& value, const ClipTrack& track) {
    // The count returned becomes the track's number of curves, and sampling later relies on the
    // order: x, y, z for a vector, r, g, b, a for a colour. ReadTrack takes an empty result to
    // mean a stepped value.
    switch (track.property) {
        case TrackProperty::Position:
        case TrackProperty::Rotation:
        case TrackProperty::Scale:
        case TrackProperty::Anchored:
            if (track.axis >= 0) return {value.AsFloat()};
            {
                const Vec3 v = value.AsVec3();
                return {v.x, v.y, v.z};
            }
        case TrackProperty::Alpha: return {value.AsFloat()};
        case TrackProperty::Color: {
            const Color c = value.AsColor();
            return {c.r, c.g, c.b, c.a};
        }
        // The result is dropped; the call is there for its check, made while reading rather than
        // at the first Apply.
        case TrackProperty::Active: value.AsBool(); return {};
        case TrackProperty::Field: {
            if (value.IsNumber()) return {value.AsFloat()};
            // A list of nothing but numbers gets one curve an item, so [1, 2] makes two. An empty
            // or mixed list is kept whole as a step.
            if (value.IsList() && !value.Items().empty() &&
                std::ranges::all_of(value.Items(), [](const ContentNode& item) { return item.IsNumber(); })) {
                std::vector<float> numbers;
                for (const ContentNode& item : value.Items()) numbers.push_back(item.AsFloat());
                return numbers;
            }
            return {};
        }
    }
    return {};
}

// Fills either `steps` or `curves`, never both and never neither. AnimationClip::Read and
// ApplyTrack count on that when they take a first or last entry unchecked.
ClipTrack ReadTrack(const ContentNode& node) {
    node.AllowKeys({"path", "property", "keys"});
    ClipTrack track;
    track.source = node;
    track.path = node.Find("path") ? (*node.Find("path")).AsString() : ".";
    const PropertyName name = ReadProperty(node["property"]);
    track.property = name.property;
    track.axis = name.axis;
    track.type = name.type;
    track.field = name.field;

    const auto& keys = node["keys"].Items();
    if (keys.empty()) node["keys"].Fail("a track needs keys");
    std::vector<std::vector<Curve::Key>> components;
    std::vector<bool> sloped;
    float lastTime = -1;
    for (const ContentNode& key : keys) {
        const auto& parts = key.Items();
        if (parts.size() < 2 || parts.size() > 4) key.Fail("a key is [time, value], with one or two slopes after it");
        const float time = parts[0].AsFloat();
        // Equal times pass. Of two stepped keys at the same time, ApplyTrack finds the one written
        // later.
        if (time < 0 || time < lastTime) key.Fail("key times start at 0 and do not go back");
        lastTime = time;
        const std::vector<float> numbers = ReadNumbers(parts[1], track);
        if (numbers.empty()) {
            if (parts.size() > 2) key.Fail("a key that steps takes no slopes");
            if (!components.empty()) key.Fail("the keys of one track are all numbers, or none");
            track.steps.emplace_back(time, parts[1]);
            continue;
        }
        if (!track.steps.empty()) key.Fail("the keys of one track are all numbers, or none");
        if (components.empty()) components.resize(numbers.size());
        if (numbers.size() != components.size()) key.Fail("every key of a track has as many numbers");
        // One slope serves both sides of a key: [0.3, 0.5, 2] gives in 2 and out 2, while [0.3,
        // 0.5, 2, -1] gives in 2 and out -1. With none both are 0, and `sloped` tells that apart
        // from a written 0.
        const float in = parts.size() >= 3 ? parts[2].AsFloat() : 0.f;
        const float out = parts.size() == 4 ? parts[3].AsFloat() : in;
        for (size_t c = 0; c < numbers.size(); ++c) components[c].push_back({time, numbers[c], in, out});
        sloped.push_back(parts.size() >= 3);
    }
    // `sloped` has one entry a key, shared by the components, so it is passed to each curve and
    // must not be moved from.
    for (auto& component : components) track.curves.push_back(Curve::Through(std::move(component), sloped));
    return track;
}

}  // namespace

ClipEvent ReadClipEvent(const ContentNode& node) {
    node.AllowKeys({"time", "call", "int", "float", "text"});
    ClipEvent event;
    event.source = node;
    event.time = node["time"].AsFloat();
    if (event.time < 0) node["time"].Fail("an event's time is 0 or later");
    event.operation = node["call"].AsString();
    // The three kinds share one argument, so if several are written the last check wins: text over
    // float over int.
    if (const ContentNode* value = node.Find("int")) event.argument = value->AsInt();
    if (const ContentNode* value = node.Find("float")) event.argument = value->AsFloat();
    if (const ContentNode* value = node.Find("text")) event.argument = value->AsString();
    return event;
}

void SendClipEvent(Object& target, const ClipEvent& event) {
    if (target.SendOperation(event.operation, event.argument) == 0) {
        ReportFault(event.source.Location(),
                    fmt::format("no behaviour on '{}' takes the operation '{}'", target.Path(), event.operation));
    }
}

std::shared_ptr<const AnimationClip> AnimationClip::Read(std::string name, const ContentNode& node) {
    node.AllowKeys({"length", "loop", "tracks", "events"});
    auto clip = std::make_shared<AnimationClip>();
    clip->name_ = std::move(name);
    if (const ContentNode* loop = node.Find("loop")) clip->loop_ = loop->AsBool();
    float last = 0;
    for (const ContentNode& track : node.Find("tracks") ? node["tracks"].Items() : std::vector<ContentNode>{}) {
        clip->tracks_.push_back(ReadTrack(track));
        const ClipTrack& read = clip->tracks_.back();
        // ReadTrack leaves at least one key, so there is an entry to take. The first curve stands
        // for the whole track because its curves share their key times.
        last = std::max(last, read.curves.empty() ? read.steps.back().first : read.curves.front().duration());
    }
    for (const ContentNode& event : node.Find("events") ? node["events"].Items() : std::vector<ContentNode>{}) {
        clip->events_.push_back(ReadClipEvent(event));
        last = std::max(last, clip->events_.back().time);
    }
    std::ranges::sort(clip->events_, [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    clip->length_ = last;
    // A written length replaces the derived one even when it is shorter: with keys up to 1.2 and a
    // length of 1, ClipTime never passes 1.
    if (const ContentNode* length = node.Find("length")) {
        clip->length_ = length->AsFloat();
        if (clip->length_ < 0) length->Fail("a clip's length is 0 or more");
    }
    return clip;
}

// A clip without length gives 0, which also keeps fmod from a zero divisor. With a length of 2,
// time 5 gives 1 when looping and 2 when not; time 2 itself wraps to 0.
float ClipTime(const AnimationClip& clip, double time, bool loop) {
    const double length = clip.length();
    if (length <= 0 || time <= 0) return 0;
    if (!loop) return static_cast<float>(std::min(time, length));
    return static_cast<float>(std::fmod(time, length));
}

void AnimationClip::FireEvents(Object& target, double from, double to, bool loop) const {
    if (events_.empty() || to <= from) return;
    const auto fire = [&](const ClipEvent& event) { SendClipEvent(target, event); };
    // The start is left out and the end included, so the steps 0 to 0.5 and 0.5 to 1 together fire
    // an event at 0.5 once.
    const auto passed = [&](double at) { return (at > from || (from < 0 && at >= 0)) && at <= to; };
    if (!loop || length_ <= 0) {
        for (const ClipEvent& event : events_) {
            if (passed(event.time)) fire(event);
        }
        return;
    }
    // With length 2, an event at 0.5 and a step from 1.5 to 4.6, runs 0 to 2 are tried. The event
    // falls at 0.5, 2.5 and 4.5, and `passed` lets the last two through.
    const int64_t first = static_cast<int64_t>(std::floor(std::max(0.0, from) / length_));
    const int64_t last = std::min<int64_t>(static_cast<int64_t>(std::floor(to / length_)), first + kMaxEventRuns);
    for (int64_t run = first; run <= last; ++run) {
        for (const ClipEvent& event : events_) {
            if (passed(static_cast<double>(run) * length_ + event.time)) fire(event);
        }
    }
}

// Targets point into the clip's tracks, which live on because the binding shares ownership of the
// clip. The registry is held by reference and used again in ApplyTrack, so it must outlive the
// binding.
ClipBinding::ClipBinding(std::shared_ptr<const AnimationClip> clip, Object& root, const Registry& registry,
                         JointPoses* joints)
    : clip_(std::move(clip)), root_(root), registry_(registry) {
    for (const ClipTrack& track : clip_->tracks()) {
        // The cursor is the array's size before it grows: after a track with one curve, a track
        // with three gets cursor 1 and owns slots 1 to 3. A stepped track owns none.
        Target target{&track, {}, {}, nullptr, cursors_.size()};
        cursors_.resize(cursors_.size() + track.curves.size(), 0);
        const ContentNode& where = track.source.Find("path") ? track.source["path"] : track.source;
        target.object = root.Find(track.path);
        if (!target.object) where.Fail(fmt::format("no object at '{}' from '{}'", track.path, root.Path()));
        if (track.property == TrackProperty::Color || track.property == TrackProperty::Alpha) {
            // An object with both is coloured through its graphic. ApplyTrack casts on the promise
            // that the behaviour is one of these two.
            target.behaviour = target.object->Get<Graphic>();
            if (!target.behaviour) target.behaviour = target.object->Get<MeshRenderer>();
            if (!target.behaviour)
                where.Fail(fmt::format("'{}' has no graphic or mesh to colour", target.object->Path()));
        } else if (track.property == TrackProperty::Field) {
            const ContentNode& property = track.source["property"];
            const BehaviourType* type = registry.Find(track.type);
            if (!type) property.Fail(fmt::format("unknown class '{}'", track.type));
            target.field = type->FindField(track.field);
            if (!target.field) property.Fail(fmt::format("{} has no field '{}'", track.type, track.field));
            for (const auto& behaviour : target.object->behaviours()) {
                if (registry.TypeOf(*behaviour) == type) target.behaviour = Ref<Behaviour>(*behaviour);
            }
            if (!target.behaviour) property.Fail(fmt::format("'{}' has no {}", target.object->Path(), track.type));
        }
        targets_.push_back(std::move(target));
    }
    // Has to come before the loops below: it sets `joint`, which is 0 until then, and `turns` and
    // `pose` are kept on a group's first target.
    GroupJoints();
    for (size_t i = 0; i < targets_.size(); ++i) {
        for (size_t j = i; j < i + targets_[i].joint; ++j) {
            targets_[i].turns = targets_[i].turns || targets_[j].track->property == TrackProperty::Rotation;
        }
    }
    if (!joints) return;
    for (Target& target : targets_) {
        if (target.joint > 0) target.pose = joints->Take(target.object->transform());
    }
}

namespace {

bool PosesJoint(TrackProperty property) {
    return property == TrackProperty::Position || property == TrackProperty::Rotation ||
           property == TrackProperty::Scale;
}

}  // namespace

// Handles one unbroken run of placement tracks at a time. A position, B rotation, A scale become A
// position, A scale, B rotation, with joint 2, 0, 1. Targets carry their cursor along, so
// reordering does not disturb sampling.
void ClipBinding::GroupJoints() {
    // Tracks of these three kinds only write their own object's placement, so their order among themselves
    // does not matter across objects; within one object the order written is kept.
    for (size_t start = 0; start < targets_.size();) {
        size_t end = start;
        while (end < targets_.size() && PosesJoint(targets_[end].track->property)) ++end;
        std::vector<Target> grouped;
        std::vector<bool> taken(end - start, false);
        for (size_t i = start; i < end; ++i) {
            if (taken[i - start]) continue;
            const size_t first = grouped.size();
            for (size_t j = i; j < end; ++j) {
                if (taken[j - start] || targets_[j].object.Get() != targets_[i].object.Get()) continue;
                taken[j - start] = true;
                grouped.push_back(targets_[j]);
            }
            grouped[first].joint = grouped.size() - first;
        }
        std::ranges::move(grouped, targets_.begin() + static_cast<std::ptrdiff_t>(start));
        // At a track of another kind the run is empty and `end` equals `start`; the extra step
        // keeps the loop moving.
        start = std::max(end, start + 1);
    }
}

void ClipBinding::Apply(double time, float weight, bool loop) const {
    const float at = ClipTime(*clip_, time, loop);
    weight = std::clamp(weight, 0.f, 1.f);
    for (size_t i = 0; i < targets_.size();) {
        const Target& target = targets_[i];
        // A count above 0 marks the head of a group, and jumping by it passes over the members
        // that hold 0.
        if (target.joint > 0) {
            ApplyJoint(i, target.joint, at, weight);
            i += target.joint;
            continue;
        }
        ++i;
        // Relies on the order of TrackProperty: Color, Alpha and Field come last and are the kinds
        // that need a behaviour. The constructor set both references, so this skips a target whose
        // reference has emptied since.
        if (!target.object || (target.track->property >= TrackProperty::Color && !target.behaviour)) continue;
        ApplyTrack(target, at, weight);
    }
}

float ClipBinding::Sample(const Target& target, size_t component, float time) const {
    // Each curve has a cursor of its own. Since cursors may change under a const method, one
    // binding must not be applied from two threads at once.
    return target.track->curves[component].Evaluate(time, cursors_[target.cursor + component]);
}

void ClipBinding::ApplyJoint(size_t first, size_t count, float time, float weight) const {
    // The group shares one object, so the first target's slot serves it all. PoseChanged is called
    // only when PoseJoint reports a move.
    if (LocalPose* pose = targets_[first].pose) {
        // The transform reads its pose from the slot: writing it there is writing the transform.
        if (PoseJoint(first, count, time, weight, *pose)) Transform::PoseChanged(*pose);
        return;
    }
    Object* object = targets_[first].object.Get();
    if (!object) return;
    Transform& transform = object->transform();
    LocalPose pose;
    pose.position = transform.localPosition();
    pose.rotation = transform.localRotation();
    pose.scale = transform.localScale();
    pose.eulerHint = transform.localEuler();
    PoseJoint(first, count, time, weight, pose);
    // Without a rotation track the rotation is left alone, not sent through Euler angles and back.
    // With one, the new angles are read from eulerHint after PoseJoint.
    if (targets_[first].turns) {
        transform.SetLocalPose(pose.position, pose.eulerHint, pose.scale);
    } else {
        transform.SetLocalPosition(pose.position);
        transform.SetLocalScale(pose.scale);
    }
}

// Tracks work on local copies in turn, so a later one starts from an earlier one's result. With y
// at 2, a `position.y` track at 4 and weight 0.5, y becomes 3 and x and z stay.
bool ClipBinding::PoseJoint(size_t first, size_t count, float time, float weight, LocalPose& pose) const {
    Vec3 position = pose.position;
    Vec3 scale = pose.scale;
    Vec3 degrees{0};
    bool turned = false;
    for (size_t i = first; i < first + count; ++i) {
        const Target& target = targets_[i];
        const ClipTrack& track = *target.track;
        Vec3* value = &position;
        if (track.property == TrackProperty::Scale) value = &scale;
        if (track.property == TrackProperty::Rotation) {
            // Read once, at the first rotation track, or the work of earlier ones would be lost.
            // The hint comes first because a rotation cannot tell 370 degrees from 10.
            if (!turned) degrees = pose.eulerHintValid ? pose.eulerHint : ToEuler(pose.rotation);
            turned = true;
            value = &degrees;
        }
        Vec3 next = *value;
        if (track.axis >= 0) {
            next[track.axis] = Sample(target, 0, time);
        } else {
            next = Vec3(Sample(target, 0, time), Sample(target, 1, time), Sample(target, 2, time));
        }
        *value = LerpUnclamped(*value, next, weight);
    }
    if (turned) return pose.Set(position, degrees, scale);
    // Must be compared before the copies are stored, as afterwards the two sides would be equal.
    const bool moved = position != pose.position || scale != pose.scale;
    pose.position = position;
    pose.scale = scale;
    return moved;
}

void ClipBinding::ApplyTrack(const Target& target, float time, float weight) const {
    const ClipTrack& track = *target.track;
    Object& object = *target.object;
    Transform& transform = object.transform();
    const auto value = [&](size_t component) { return Sample(target, component, time); };
    const auto step = [&]() -> const ContentNode& {
        // Finds the first key after `time` and goes back one, so a key holds from its own time on:
        // with keys at 0 and 0.2, time 0.1 gives the first and 0.2 the second. Before the first
        // key, that key's value is used.
        auto found = std::ranges::upper_bound(track.steps, time, {}, &std::pair<float, ContentNode>::first);
        return found == track.steps.begin() ? track.steps.front().second : std::prev(found)->second;
    };
    switch (track.property) {
        case TrackProperty::Position:
        case TrackProperty::Rotation:
        case TrackProperty::Scale: break;  // posed by ApplyJoint
        case TrackProperty::Anchored:
            if (RectTransform* rect = transform.rect()) {
                float& axis = rect->anchoredPosition[track.axis];
                // Blends from the value there now, not one kept at binding, so applying weight 0.5
                // twice covers three quarters of the way.
                axis = LerpUnclamped(axis, value(0), weight);
            }
            break;
        case TrackProperty::Active: {
            const bool active = step().AsBool();
            // SetActive is called on a change alone, not at each Apply. A switch has no halfway,
            // so weight is not used.
            if (object.activeSelf() != active) object.SetActive(active);
            break;
        }
        case TrackProperty::Color:
        case TrackProperty::Alpha: {
            // A graphic's colour, or the tint of a model's own material.
            auto* graphic = dynamic_cast<Graphic*>(target.behaviour.Get());
            Material* material = graphic ? nullptr : &static_cast<MeshRenderer&>(*target.behaviour).material();
            const Color now = graphic ? graphic->color : material->GetColor("color");
            Color next = now;
            if (track.property == TrackProperty::Color) {
                next = {value(0), value(1), value(2), value(3)};
            } else {
                next.a = value(0);
            }
            const Color shown = LerpUnclamped(now, next, weight);
            if (graphic) {
                graphic->color = shown;
            } else {
                material->Set("color", shown);
            }
            break;
        }
        case TrackProperty::Field: {
            ContentNode written;
            if (track.curves.empty()) {
                written = step();
            } else if (track.curves.size() == 1) {
                // The number goes through text so that the field's own reader can take it like
                // written content. fmt's plain {} gives the shortest text that reads back as the
                // same float.
                written = track.source.MakeScalar(fmt::format("{}", value(0)));
            } else {
                std::vector<ContentNode> numbers;
                for (size_t c = 0; c < track.curves.size(); ++c) {
                    numbers.push_back(track.source.MakeScalar(fmt::format("{}", value(c))));
                }
                written = track.source.MakeList(std::move(numbers));
            }
            LoadContext context(registry_);
            context.SetOwner(object);
            target.field->read(*target.behaviour, written, context);
            context.ResolveAll();
            break;
        }
    }
}

}  // namespace Tarvex::Engine
