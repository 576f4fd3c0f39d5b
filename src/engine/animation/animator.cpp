/*
 * Runs a controller's state machine for one object: it holds parameter values, picks transitions,
 * moves the current state's clip on and writes the pose. The animation runner calls Animate, which
 * alternates between taking a transition and advancing to the next exit time, then applies the
 * pose. `values_` is indexed like the controller's parameters and `motions_` like its states, so a
 * new controller means rebuilding both. Clips reach a state by slot name, through the overrides
 * first, and are bound to the object once; `motions_` keeps plain pointers to bindings that
 * `bindings_` owns.
 */
#include "engine/animation/animator.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace Tarvex::Engine {
namespace {

/// Exit times a hair short still count as reached: the step is cut to land on them.
constexpr double kSlack = 1e-6;
// Larger than any step, so the minimum with the time left gives the time left.
constexpr double kNever = std::numeric_limits<double>::max();

}  // namespace

void Animator::Awake() {
    // A controller set before Awake is kept, and the overrides from content are then not applied
    // either.
    if (controllerFile_.empty() || controller_) return;
    SetController(controllerFile_);
    // This has to follow SetController, which clears all overrides.
    for (const ClipOverride& entry : clips) OverrideClip(entry.slot, entry.clip);
}

void Animator::OnEnable() { AnimationRunner::Of(runtime()).Add(*this, *this); }

void Animator::OnDisable() {
    AnimationRunner::Of(runtime()).Remove(*this);
    Reset();
}

void Animator::SetController(std::string_view fileName) {
    std::string name(fileName);  // the view may be of controllerFile_ itself, which the assignment frees
    controllerFile_ = name;
    SetController(AnimationLibrary::Of(runtime()).Controller(name));
}

// The controller must not be null, as ResolveMotions reads its states. If a clip fails to bind,
// `motions_` stays empty while the controller is set; StateLength, Advance and ApplyPose check for
// that.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    bindings_.clear();
    overrides_.clear();
    motions_.clear();  // before anything can throw: the old controller's states are gone
    Reset();
    // Bound now, so that a clip that does not fit this object is reported when the object is made.
    ResolveMotions();
}

// The list is built aside and moved in at the end, so a clip that throws leaves the previous
// motions in place.
void Animator::ResolveMotions() {
    std::vector<Motion> motions;
    for (const AnimatorState& state : controller_->states()) {
        Motion motion;
        if (!state.slot.empty()) {
            motion.clip = &Binding(SlotClip(state.slot));
            const AnimationClip& clip = motion.clip->clip();
            // A clip of length zero counts as one second, because normalizedTime divides by this
            // length.
            motion.length = clip.length() > 0 ? clip.length() : 1.0;
            motion.events = !clip.events().empty();
        }
        // The bindings keep the order of `state.blend`, since ApplyPose uses one index for both.
        // They add neither length nor events: those come from the state's own slot, and without
        // one the length stays 1.
        for (const auto& [threshold, slot] : state.blend) motion.blend.push_back(&Binding(SlotClip(slot)));
        motions.push_back(std::move(motion));
    }
    motions_ = std::move(motions);
}

// Overrides and bindings survive a reset; only the parameters, the state and its times go back.
void Animator::Reset() {
    if (!controller_) return;
    values_.clear();
    for (const AnimatorParameter& parameter : controller_->parameters()) values_.push_back(parameter.initial);
    Enter(controller_->startState(), 0);
}

std::string_view Animator::controllerName() const {
    if (!controller_) return "";
    return overrideName.empty() ? std::string_view(controller_->name()) : std::string_view(overrideName);
}

std::string_view Animator::avatarName() const {
    if (!controller_) return "";
    return avatar.empty() ? std::string_view(controller_->avatar()) : std::string_view(avatar);
}

// ---- parameters ----

std::optional<size_t> Animator::Parameter(std::string_view name, ParameterKind kind) const {
    const auto found = controller_ ? controller_->FindParameter(name) : std::nullopt;
    if (found && controller_->parameters()[*found].kind == kind) return found;
    // Names are remembered without their kind, so a name already reported as a missing bool is not
    // reported again as a missing float.
    if (!warned_.contains(name)) {
        warned_.emplace(name);
        Log::Warning("the animator of '{}' has no {} parameter '{}'", object().Path(), EnumName(kind), name);
    }
    return std::nullopt;
}

void Animator::SetTrigger(std::string_view name) {
    if (const auto i = Parameter(name, ParameterKind::Trigger)) values_[*i] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (const auto i = Parameter(name, ParameterKind::Trigger)) values_[*i] = 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (const auto i = Parameter(name, ParameterKind::Bool)) values_[*i] = value ? 1.f : 0.f;
}
void Animator::SetInteger(std::string_view name, int value) {
    // All kinds are stored as floats, so integers are exact only up to 16777216; 16777217 would
    // come back as 16777216.
    if (const auto i = Parameter(name, ParameterKind::Int)) values_[*i] = static_cast<float>(value);
}
void Animator::SetFloat(std::string_view name, float value) {
    if (const auto i = Parameter(name, ParameterKind::Float)) values_[*i] = value;
}
bool Animator::GetBool(std::string_view name) const {
    const auto i = Parameter(name, ParameterKind::Bool);
    return i && values_[*i] != 0;
}
int Animator::GetInteger(std::string_view name) const {
    const auto i = Parameter(name, ParameterKind::Int);
    return i ? RoundToInt(values_[*i]) : 0;
}
float Animator::GetFloat(std::string_view name) const {
    const auto i = Parameter(name, ParameterKind::Float);
    return i ? values_[*i] : 0.f;
}
bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name).has_value();
}

// ---- states ----

void Animator::Play(std::string_view name) {
    if (!controller_) throw std::logic_error(fmt::format("the animator of '{}' has no controller", object().Path()));
    const auto state = controller_->FindState(name);
    if (!state) {
        throw std::invalid_argument(fmt::format("the controller '{}' has no state '{}'", controller_->name(), name));
    }
    // Only the state changes here. Its pose and its events at time 0 come with the next Animate,
    // and triggers already set stay set.
    if (*state != state_) Enter(*state, 0);
}

std::string_view Animator::currentStateName() const {
    return controller_ ? std::string_view(controller_->states()[state_].name) : "";
}

// A negative speed counts as 0, so a state never runs backwards.
float Animator::StateSpeed() const { return controller_ ? std::max(0.f, controller_->states()[state_].speed) : 1.f; }

double Animator::StateLength() const { return state_ < motions_.size() ? motions_[state_].length : 1.0; }

// A clip of 2 seconds at state speed 0.5 gives 4. At state speed 0 the clip's own length is
// returned. The animator's `speed` is not counted in.
float Animator::currentStateLength() const {
    const float speed = StateSpeed();
    return static_cast<float>(StateLength() / (speed > 0 ? speed : 1.f));
}

float Animator::normalizedTime() const { return static_cast<float>(stateTime_ / StateLength()); }

bool Animator::IsInTransition() const { return fadeDuration_ > 0 && fadeElapsed_ < fadeDuration_; }

// Clearing `startFired_` makes the next Advance include the events at time 0. A fade of 0 gives
// the new state full weight at once.
void Animator::Enter(size_t state, float fade) {
    state_ = state;
    stateTime_ = 0;
    startFired_ = false;
    fadeDuration_ = fade;
    fadeElapsed_ = 0;
}

bool Animator::Holds(const AnimatorTransition& transition) const {
    // Runs are not wrapped, so an exit time of 0.9 still holds at 1.5 runs of a looping clip. The
    // slack is in runs, not seconds.
    if (transition.exitTime && normalizedTime() + kSlack < *transition.exitTime) return false;
    for (const Condition& condition : transition.conditions) {
        const float value = values_[condition.parameter];
        bool holds = false;
        switch (condition.test) {
            case Condition::Test::Set: holds = value != 0; break;
            case Condition::Test::Unset: holds = value == 0; break;
            case Condition::Test::Greater: holds = value > condition.value; break;
            case Condition::Test::Less: holds = value < condition.value; break;
            case Condition::Test::GreaterOrEqual: holds = value >= condition.value; break;
            case Condition::Test::LessOrEqual: holds = value <= condition.value; break;
            case Condition::Test::Equal: holds = value == condition.value; break;
            case Condition::Test::NotEqual: holds = value != condition.value; break;
        }
        if (!holds) return false;
    }
    // Every condition has to hold; a transition with neither conditions nor an exit time is taken
    // at once.
    return true;
}

const AnimatorTransition* Animator::FindTransition() const {
    for (const size_t i : controller_->TransitionsFrom(state_)) {
        const AnimatorTransition& transition = controller_->transitions()[i];
        if (Holds(transition)) return &transition;
    }
    return nullptr;
}

void Animator::Take(const AnimatorTransition& transition) {
    for (const Condition& condition : transition.conditions) {
        if (controller_->parameters()[condition.parameter].kind == ParameterKind::Trigger)
            values_[condition.parameter] = 0;
    }
    // Unlike Play, this restarts the state when the transition leads back to the current one.
    Enter(transition.to, transition.duration);
}

// Conditions are not looked at: the step stops at each exit time ahead, and FindTransition then
// decides. With length 2, exit time 0.75, state time 0.5 and state speed 2, the result is (1.5 -
// 0.5) / 2 = 0.5. Exits already passed are left out, as they no longer limit the step.
double Animator::UntilExit() const {
    const float speed = StateSpeed();
    if (speed <= 0) return kNever;
    double until = kNever;
    for (const size_t i : controller_->ExitsFrom(state_)) {
        const double ahead = (*controller_->transitions()[i].exitTime * StateLength() - stateTime_) / speed;
        if (ahead > 0) until = std::min(until, ahead);
    }
    return until;
}

void Animator::Advance(double seconds) {
    // Starting from -1 puts time 0 inside the stretch whose events fire; later calls start from
    // where the last one ended.
    const double before = startFired_ ? stateTime_ : -1.0;
    stateTime_ += seconds * StateSpeed();
    // Set before the events fire, so that if one of them leads to Enter, the new state's cleared
    // flag is not overwritten.
    startFired_ = true;
    // The fade runs on step seconds, unaffected by the state's speed.
    fadeElapsed_ += static_cast<float>(seconds);
    if (state_ < motions_.size() && motions_[state_].events) {
        motions_[state_].clip->clip().FireEvents(object(), before, stateTime_);
    }
}

// With a delta of 0.02 and speed 100 there are 2 seconds to spend. A clip of length 0.8 with exit
// time 1 uses 0.8 of them, and the next round takes its transition with 1.2 left. Taking a
// transition and advancing each use up one round, and time left after the last round is dropped.
void Animator::Animate(const GameTime& time) {
    if (!controller_ || speed <= 0) return;
    double left = static_cast<double>(time.delta) * speed;
    for (int states = 0; states < kMaxStatesPerStep; ++states) {
        if (const AnimatorTransition* transition = FindTransition()) {
            // The pose of the state left behind is where the cross-fade starts from.
            ApplyPose();
            Take(*transition);
            continue;
        }
        const double step = std::min(left, UntilExit());
        Advance(step);
        left -= step;
        // An exit time reached exactly at the end of the step is acted on in the next step.
        if (left <= 0) break;
    }
    // A state only just entered still fires its events at time 0.
    if (!startFired_) Advance(0);
    ApplyPose();
}

void Animator::ApplyPose() {
    // A fade of 0.2 seconds with 0.05 elapsed gives 0.25. Only the new state's clip is played
    // during a fade; the old one does not run on.
    const float weight = fadeDuration_ > 0 ? Clamp01(fadeElapsed_ / fadeDuration_) : 1.f;
    if (state_ >= motions_.size()) return;  // a controller whose clips did not fit was reported when set
    const AnimatorState& state = controller_->states()[state_];
    const Motion& motion = motions_[state_];
    if (state.blendParameter) {
        // The clip at or below the value fully, then the one above it by how far the value has gone towards it.
        const float value = values_[*state.blendParameter];
        const auto& blend = state.blend;
        size_t low = 0;
        while (low + 1 < blend.size() && blend[low + 1].first <= value) ++low;
        // With thresholds 0, 1 and 3 and a value of 2, `low` is 1 and the share of the clip above
        // is (2 - 1) / (3 - 1) = 0.5. Both clips are read at the same state time. The blend list
        // must hold at least one entry.
        motion.blend[low]->Apply(stateTime_, weight);
        // A value below the first threshold plays the first clip alone, and one at or above the
        // last plays the last alone. The search leaves the next threshold above the value, so the
        // divisor below is positive.
        if (low + 1 < blend.size() && value > blend[low].first) {
            const float share = (value - blend[low].first) / (blend[low + 1].first - blend[low].first);
            motion.blend[low + 1]->Apply(stateTime_, share * weight);
        }
        // The clip of a blend state's own slot is not posed, though its length and events still
        // count.
        return;
    }
    if (motion.clip) motion.clip->Apply(stateTime_, weight);
}

// ---- clips ----

std::shared_ptr<const AnimationClip> Animator::SlotClip(const std::string& slot) const {
    if (const auto found = overrides_.find(slot); found != overrides_.end()) return found->second;
    return controller_->Clip(slot);
}

// States that play the same clip share one binding. If making it throws, an empty entry stays in
// the map, and the null test tries again on the next call.
const ClipBinding& Animator::Binding(const std::shared_ptr<const AnimationClip>& clip) {
    auto& binding = bindings_[clip.get()];
    if (!binding) binding = std::make_unique<ClipBinding>(clip, object(), runtime().registry(), &joints_);
    return *binding;
}

void Animator::OverrideClip(std::string_view slot, std::shared_ptr<const AnimationClip> clip) {
    if (!controller_ || !controller_->Clip(slot)) {
        throw std::invalid_argument(
            fmt::format("the controller '{}' has no clip '{}' to override", controllerName(), slot));
    }
    if (!clip) throw std::invalid_argument("no clip to play");
    // Bound before it is stored, so a clip that does not fit throws while the overrides are still
    // unchanged.
    Binding(clip);
    overrides_[std::string(slot)] = std::move(clip);
    // The current state is not restarted: it goes on at the same time in the new clip.
    ResolveMotions();
}

void Animator::OverrideClip(std::string_view slot, std::string_view clipFile) {
    OverrideClip(slot, AnimationLibrary::Of(runtime()).Clip(clipFile));
}

// The bindings of the dropped clips are kept, so setting the same clip object again needs no new
// binding.
void Animator::ClearOverrides() {
    overrides_.clear();
    if (controller_) ResolveMotions();
}

// ---- what content may be asked for ----

namespace {

void CheckParameters(const AnimatorController& controller, std::span<const std::string_view> names, ParameterKind kind,
                     const std::string& file, const Object& object, const ContentNode& at) {
    for (const std::string_view name : names) {
        const auto found = controller.FindParameter(name);
        // A parameter of the right name but another kind fails just like a missing one.
        if (found && controller.parameters()[*found].kind == kind) continue;
        at.Fail(fmt::format("the animator of '{}' ({}) has no {} parameter '{}'", object.Path(), file, EnumName(kind),
                            name));
    }
}

}  // namespace

void CheckAnimatorUse(const Animator& animator, const AnimatorUse& use, const ContentNode& at) {
    const std::string& file = animator.controllerFile();
    if (file.empty()) return;
    // The controller is looked up by file name rather than taken from the animator, which holds
    // none until Awake or SetController has run.
    const auto controller = AnimationLibrary::Of(animator.runtime()).Controller(file);
    CheckParameters(*controller, use.triggers, ParameterKind::Trigger, file, animator.object(), at);
    CheckParameters(*controller, use.bools, ParameterKind::Bool, file, animator.object(), at);
    CheckParameters(*controller, use.floats, ParameterKind::Float, file, animator.object(), at);
    for (const std::string_view state : use.states) {
        if (!controller->FindState(state)) {
            at.Fail(fmt::format("the animator of '{}' ({}) has no state '{}'", animator.object().Path(), file, state));
        }
    }
}

}  // namespace Tarvex::Engine
