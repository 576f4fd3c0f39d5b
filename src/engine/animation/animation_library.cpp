/*
 * Parses animation content on first request and keeps the result by name, and drives the
 * registered animated behaviours once per animation phase. Controllers, clip sets and timelines
 * resolve the clips they name through the same clip cache, so they share one clip object per file.
 * The runner holds its entries in the order they were added and steps a copy of that list, which
 * lets a behaviour add or remove entries while it is being stepped.
 */
#include "engine/animation/animation_library.h"

#include <algorithm>

#include "engine/animation/timeline.h"
#include "engine/core/fault.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"

namespace Tarvex::Engine {

AnimationLibrary& AnimationLibrary::Of(Runtime& runtime) { return runtime.Service<AnimationLibrary>(); }

ContentNode AnimationLibrary::Read(std::string_view name) const { return runtime_.templates().source().Read(name); }

std::shared_ptr<const AnimationClip> AnimationLibrary::ClipNamed(const ContentNode& name) {
    return Clip(name.AsString());
}

// The entry is stored only after the read has returned, so content that throws leaves no
// controller behind and the next call reads it again.
std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(std::string_view name) {
    if (const auto found = controllers_.find(name); found != controllers_.end()) return found->second;
    auto controller = AnimatorController::Read(std::string(name), Read(name),
                                               [this](const ContentNode& clip) { return ClipNamed(clip); });
    controllers_.emplace(std::string(name), controller);
    return controller;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(std::string_view name) {
    if (const auto found = clips_.find(name); found != clips_.end()) return found->second;
    auto clip = AnimationClip::Read(std::string(name), Read(name));
    clips_.emplace(std::string(name), clip);
    return clip;
}

// A scalar entry names a clip file and goes through the shared clip cache. Any other entry is
// parsed in place under its key and belongs to this set alone.
std::shared_ptr<const ClipSet> AnimationLibrary::Clips(std::string_view name) {
    if (const auto found = clipSets_.find(name); found != clipSets_.end()) return found->second;
    const ContentNode node = Read(name);
    node.AllowKeys({"animations"});
    auto set = std::make_shared<ClipSet>();
    for (const auto& entry : node["animations"].Entries()) {
        (*set)[entry.key] =
            entry.value.IsScalar() ? ClipNamed(entry.value) : AnimationClip::Read(entry.key, entry.value);
    }
    clipSets_.emplace(std::string(name), set);
    return set;
}

std::shared_ptr<const TimelineAsset> AnimationLibrary::Timeline(std::string_view name) {
    if (const auto found = timelines_.find(name); found != timelines_.end()) return found->second;
    auto timeline = TimelineAsset::Read(Read(name), [this](const ContentNode& clip) { return ClipNamed(clip); });
    timelines_.emplace(std::string(name), timeline);
    return timeline;
}

AnimationRunner::AnimationRunner(Runtime& runtime) {
    runtime.OnPhase(Phase::Animation).Add(*this, [this](const GameTime& time) { Step(time); });
}

AnimationRunner& AnimationRunner::Of(Runtime& runtime) { return runtime.Service<AnimationRunner>(); }

void AnimationRunner::Add(Behaviour& behaviour, Animated& animated) {
    // Adding a behaviour twice leaves one entry, moved to the end of the order.
    Remove(behaviour);
    entries_.push_back({Ref<Behaviour>(behaviour), &animated});
}

void AnimationRunner::Remove(const Behaviour& behaviour) {
    // Entries whose behaviour is gone are dropped along the way.
    std::erase_if(entries_, [&](const Entry& entry) { return !entry.behaviour || entry.behaviour == &behaviour; });
}

void AnimationRunner::Step(const GameTime& time) {
    // What was added at the start of the step is stepped; the copy's room is kept from step to step.
    stepping_.assign(entries_.begin(), entries_.end());
    for (const Entry& entry : stepping_) {
        Behaviour* behaviour = entry.behaviour.Get();
        // An entry removed earlier in this step is still in the copy. The raw `animated` pointer
        // is used only once the behaviour is known to exist, as both are the same object.
        if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
        Guarded("an animation", [&] { entry.animated->Animate(time); });
    }
    std::erase_if(entries_, [](const Entry& entry) { return !entry.behaviour; });
}

}  // namespace Tarvex::Engine
