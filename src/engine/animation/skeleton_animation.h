#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/animation/animation_library.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Engine {

/// A skeletal animation of an interface element: the images below it are its bones, and a set of named clips
/// moves, turns, scales and colours them. One animation plays at a time, looping or not, at `timeScale`.
///
///     with:
///       SkeletonAnimation: {animations: animations/loot_box_back, animation: Closed_Back, loop: true}
class SkeletonAnimation : public Behaviour, public Animated {
public:
    static void Describe(Schema<SkeletonAnimation>& s) {
        s.Field("animations", &SkeletonAnimation::animationsFile_);
        s.Field("animation", &SkeletonAnimation::animation_);
        s.Field("loop", &SkeletonAnimation::loop);
        s.Field("timeScale", &SkeletonAnimation::timeScale);
    }

    bool loop = true;
    /// 0 holds it still.
    float timeScale = 1;

    /// The file of its named animations; loads them.
    void SetAnimations(std::string_view fileName);
    /// Whether its animations are loaded: once it has woken, or after Initialize.
    bool IsReady() const { return clips_ != nullptr; }
    /// Loads the animations now (on an inactive object too); a ContentError names the file and line.
    void Initialize();

    /// Starts `name` from its beginning. An unknown name throws std::invalid_argument.
    void Play(std::string_view name, bool loop);
    const std::string& animationName() const { return animation_; }
    /// Seconds into the animation.
    double time() const { return time_; }
    bool HasAnimation(std::string_view name) const;

    void Animate(const GameTime& time) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const ClipBinding* Current();

    std::string animationsFile_;
    std::string animation_;
    std::shared_ptr<const ClipSet> clips_;
    std::unordered_map<std::string, std::unique_ptr<ClipBinding>> bindings_;
    double time_ = 0;
};

}  // namespace Tarvex::Engine
