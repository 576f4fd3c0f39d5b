#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/animation_library.h"
#include "engine/animation/clip.h"
#include "engine/animation/controller.h"
#include "engine/animation/joint_poses.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Engine {

/// Plays a controller's states on its object and the parts below it.
///
/// Each animation phase it takes the first transition whose conditions hold (transitions from any state first,
/// then the current state's, in the order written), consuming the triggers it tested, and moves the current
/// state's clip on by the step times `speed` times the state's speed. One step may pass through several states
/// (at most eight): at speed 100 a chain of clips with exit times plays through in a frame and fires every
/// event on the way. Speed 0 freezes it; triggers set meanwhile stay latched.
///
/// Deactivation puts the parameters back to their initial values and the animator back in its start state.
/// Setting a parameter it does not have does nothing but warn once.
/// A clip that one animator plays in place of its controller's clip of `slot`: `{slot: Skill1, clip: file}`.
struct ClipOverride {
    std::string slot;
    std::string clip;
};

template <>
struct FieldCodec<ClipOverride> : PlainFieldCodec<ClipOverride> {
    static void Read(ClipOverride& value, const ContentNode& node, LoadContext&) {
        node.AllowKeys({"slot", "clip"});
        value.slot = node["slot"].AsString();
        value.clip = node["clip"].AsString();
    }
};

class Animator : public Behaviour, public Animated {
public:
    static void Describe(Schema<Animator>& s) {
        s.Field("controller", &Animator::controllerFile_);
        s.Field("speed", &Animator::speed);
        s.Field("clips", &Animator::clips);
        s.Field("overrideName", &Animator::overrideName);
        s.Field("avatar", &Animator::avatar);
    }

    float speed = 1;
    /// Overrides that the animator takes with its controller from content, so that templates sharing a controller
    /// can play clips of their own (a hero's skills).
    std::vector<ClipOverride> clips;
    /// The readable name of the controller as this animator's overrides make it; empty: the controller's own.
    std::string overrideName;
    /// The readable name of the rig that this animator moves; empty: the controller's avatar.
    std::string avatar;

    /// The controller file that content named, empty for none.
    const std::string& controllerFile() const { return controllerFile_; }
    /// A controller by file name, or one in hand. Starts in its start state.
    void SetController(std::string_view fileName);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }
    /// The controller's and its avatar's readable names (this animator's own when it names them); empty without a
    /// controller.
    std::string_view controllerName() const;
    std::string_view avatarName() const;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    /// Goes to the state at once, without a cross-fade. Playing the current state does nothing. An unknown state
    /// throws std::invalid_argument.
    void Play(std::string_view state);
    /// Empty without a controller.
    std::string_view currentStateName() const;
    bool IsInState(std::string_view state) const { return currentStateName() == state; }
    /// Seconds of the current state's clip at the state's speed (1 for a state without a clip).
    float currentStateLength() const;
    /// Runs of the current clip so far: 0.5 half-way through the first, above 1 after it (looping clips go on
    /// counting; others stay at their end but count on too).
    float normalizedTime() const;
    bool IsInTransition() const;

    /// Plays `clip` wherever the controller plays the clip of `slot`, on this animator alone. The slot must be
    /// one of the controller's clips (std::invalid_argument otherwise).
    void OverrideClip(std::string_view slot, std::shared_ptr<const AnimationClip> clip);
    void OverrideClip(std::string_view slot, std::string_view clipFile);
    void ClearOverrides();

    void Animate(const GameTime& time) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr int kMaxStatesPerStep = 8;

    void Reset();
    void Enter(size_t state, float fade);
    /// The transition to take now, or null.
    const AnimatorTransition* FindTransition() const;
    bool Holds(const AnimatorTransition& transition) const;
    void Take(const AnimatorTransition& transition);
    /// Step seconds until the next exit-time transition could go, or a very large number.
    double UntilExit() const;
    void Advance(double seconds);
    void ApplyPose();
    std::shared_ptr<const AnimationClip> SlotClip(const std::string& slot) const;
    const ClipBinding& Binding(const std::shared_ptr<const AnimationClip>& clip);
    /// Works out again which binding each state plays, after the controller or an override changed.
    void ResolveMotions();
    double StateLength() const;
    float StateSpeed() const;
    /// The parameter of that name and kind; none (and a warning, once) otherwise.
    std::optional<size_t> Parameter(std::string_view name, ParameterKind kind) const;

    std::string controllerFile_;
    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;
    size_t state_ = 0;
    /// Seconds of the state's clip since the state was entered (not wrapped).
    double stateTime_ = 0;
    /// Whether the state has fired the events at its time 0.
    bool startFired_ = false;
    float fadeDuration_ = 0;
    float fadeElapsed_ = 0;
    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> overrides_;
    /// The poses of every joint that a clip of this animator moves; the bindings write them in place.
    JointPoses joints_;
    std::unordered_map<const AnimationClip*, std::unique_ptr<ClipBinding>> bindings_;
    /// What each state plays, looked up once rather than by slot name every step.
    struct Motion {
        const ClipBinding* clip = nullptr;
        /// Of the clip, kept here so that the step reads them without going through the binding.
        double length = 1;
        bool events = false;
        /// A blend state's bindings, in the order of its thresholds.
        std::vector<const ClipBinding*> blend;
    };
    std::vector<Motion> motions_;
    mutable std::set<std::string, std::less<>> warned_;
};

/// The names that a behaviour uses on an animator that it drives: the triggers, bools and floats it sets and the
/// states it plays or waits for. Content checks them against the controller that the animator is given, so that
/// renaming one in the controller breaks the load, not a battle.
struct AnimatorUse {
    std::vector<std::string_view> triggers;
    std::vector<std::string_view> bools;
    std::vector<std::string_view> floats;
    std::vector<std::string_view> states;
};

/// Fails at `at` (a ContentError) on the first name of `use` that the controller named by the animator lacks, or
/// holds as a parameter of another kind. An animator whose controller is given at run time is not checked.
void CheckAnimatorUse(const Animator& animator, const AnimatorUse& use, const ContentNode& at);

/// The check of a `Ref<Animator>` field: `s.Field("animator", &T::animator, UsesAnimator({.triggers = {"Found"}}))`.
inline auto UsesAnimator(AnimatorUse use) {
    return [use = std::move(use)](const Animator& animator, const ContentNode& at) {
        CheckAnimatorUse(animator, use, at);
    };
}

/// The check of a behaviour that drives the animator on its own object: `s.Check(UsesOwnAnimator<T>({...}))`.
/// An object without an animator is not checked.
template <class T>
auto UsesOwnAnimator(AnimatorUse use) {
    return [use = std::move(use)](const T& behaviour, const ContentNode& at) {
        if (const Ref<Animator> animator = behaviour.object().template Get<Animator>()) {
            CheckAnimatorUse(*animator, use, at);
        }
    };
}

}  // namespace Tarvex::Engine
