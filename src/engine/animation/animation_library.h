#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/animation/controller.h"
#include "engine/core/ref.h"

namespace Tarvex::Engine {

class Behaviour;
class Runtime;
struct GameTime;
class TimelineAsset;

/// Named clips in one file: what a skeletal animation plays.
///
///     animations:
///       clicks: {loop: true, length: 0.8, tracks: [...]}
///       Closed_Back: animations/box_closed_back     # a clip file
using ClipSet = std::unordered_map<std::string, std::shared_ptr<const AnimationClip>>;

/// The animation content of a runtime, read through its templates' content source once and shared:
/// controllers, clips, clip sets and timelines by file name ("animators/unit").
class AnimationLibrary {
public:
    explicit AnimationLibrary(Runtime& runtime) : runtime_(runtime) {}
    static AnimationLibrary& Of(Runtime& runtime);

    /// Each throws a ContentError naming file and line.
    std::shared_ptr<const AnimatorController> Controller(std::string_view name);
    std::shared_ptr<const AnimationClip> Clip(std::string_view name);
    std::shared_ptr<const ClipSet> Clips(std::string_view name);
    std::shared_ptr<const TimelineAsset> Timeline(std::string_view name);

private:
    ContentNode Read(std::string_view name) const;
    std::shared_ptr<const AnimationClip> ClipNamed(const ContentNode& name);

    Runtime& runtime_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
    std::map<std::string, std::shared_ptr<const ClipSet>, std::less<>> clipSets_;
    std::map<std::string, std::shared_ptr<const TimelineAsset>, std::less<>> timelines_;
};

/// A behaviour that moves in the animation phase of each logic step while it is active and enabled.
class Animated {
public:
    virtual ~Animated() = default;
    virtual void Animate(const GameTime& time) = 0;
};

/// Steps the animators, skeletal animations and timelines of a runtime, in the order they were enabled.
class AnimationRunner : public Tracked {
public:
    explicit AnimationRunner(Runtime& runtime);
    static AnimationRunner& Of(Runtime& runtime);

    /// The behaviour must be the Animated one.
    void Add(Behaviour& behaviour, Animated& animated);
    void Remove(const Behaviour& behaviour);

private:
    void Step(const GameTime& time);

    struct Entry {
        Ref<Behaviour> behaviour;
        Animated* animated;
    };
    std::vector<Entry> entries_;
    std::vector<Entry> stepping_;
};

}  // namespace Tarvex::Engine
