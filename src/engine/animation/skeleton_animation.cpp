/*
 * Plays one named clip at a time on an object. Initialize loads the clip set and binds every clip
 * to the object in advance, Play picks one by name and shows its first frame, and each Animate
 * advances the time, fires the events passed and applies the pose. Enabling and disabling join and
 * leave the animation runner.
 */
#include "engine/animation/skeleton_animation.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace Tarvex::Engine {

void SkeletonAnimation::Awake() {
    if (!IsReady() && !animationsFile_.empty()) Initialize();
}

void SkeletonAnimation::OnEnable() { AnimationRunner::Of(runtime()).Add(*this, *this); }

void SkeletonAnimation::OnDisable() { AnimationRunner::Of(runtime()).Remove(*this); }

void SkeletonAnimation::SetAnimations(std::string_view fileName) {
    animationsFile_ = std::string(fileName);
    Initialize();
}

void SkeletonAnimation::Initialize() {
    if (animationsFile_.empty())
        throw std::logic_error(fmt::format("the skeleton of '{}' names no animations", object().Path()));
    clips_ = AnimationLibrary::Of(object().runtime()).Clips(animationsFile_);
    bindings_.clear();
    for (const auto& [name, clip] : *clips_) {
        bindings_[name] = std::make_unique<ClipBinding>(clip, object(), object().runtime().registry());
    }
    if (!animation_.empty() && !HasAnimation(animation_)) {
        throw std::invalid_argument(fmt::format("{} has no animation '{}'", animationsFile_, animation_));
    }
}

bool SkeletonAnimation::HasAnimation(std::string_view name) const {
    return clips_ && clips_->contains(std::string(name));
}

void SkeletonAnimation::Play(std::string_view name, bool loops) {
    if (!IsReady()) Initialize();
    if (!HasAnimation(name))
        throw std::invalid_argument(fmt::format("{} has no animation '{}'", animationsFile_, name));
    animation_ = std::string(name);
    loop = loops;
    time_ = 0;
    if (const ClipBinding* binding = Current()) {
        // The range begins below zero so that an event at time 0 falls inside it.
        binding->clip().FireEvents(object(), -1, 0, loop);
        binding->Apply(0, 1, loop);
    }
}

const ClipBinding* SkeletonAnimation::Current() {
    const auto found = bindings_.find(animation_);
    return found == bindings_.end() ? nullptr : found->second.get();
}

void SkeletonAnimation::Animate(const GameTime& time) {
    const ClipBinding* binding = Current();
    if (!binding) return;
    const double before = time_;
    // A negative timeScale counts as 0, so it holds the pose instead of playing backwards. At
    // timeScale 1.5 a delta of 0.02 adds 0.03; time_ is not wrapped here, and the loop flag goes
    // along with it.
    time_ += static_cast<double>(time.delta) * std::max(0.f, timeScale);
    binding->clip().FireEvents(object(), before, time_, loop);
    binding->Apply(time_, 1, loop);
}

}  // namespace Tarvex::Engine
