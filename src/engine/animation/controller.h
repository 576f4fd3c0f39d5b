#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/core/content_node.h"

namespace Tarvex::Engine {

enum class ParameterKind { Bool, Trigger, Int, Float };

struct AnimatorParameter {
    std::string name;
    ParameterKind kind = ParameterKind::Bool;
    /// The value it has at start and after a reset (bools and triggers: 0 or 1).
    float initial = 0;
};

/// One test of a transition: a bool or trigger that is set ("Walk") or a bool that is not ("!Walk"), or a
/// number compared ("Speed > 0.5", "Level == 2"; also <, >=, <=, !=).
struct Condition {
    enum class Test { Set, Unset, Greater, Less, GreaterOrEqual, LessOrEqual, Equal, NotEqual };
    size_t parameter = 0;
    Test test = Test::Set;
    float value = 0;
};

struct AnimatorTransition {
    /// The state it leaves, or none for one that leaves any state.
    std::optional<size_t> from;
    size_t to = 0;
    std::vector<Condition> conditions;
    /// The normalised time from which it may go; none: whenever the conditions hold.
    std::optional<float> exitTime;
    /// Seconds of the cross-fade.
    float duration = 0;
};

struct AnimatorState {
    std::string name;
    /// The clip slot it plays (an animator may override the clip of a slot); empty: a state without motion.
    /// A blend state's first clip, which gives its length and events.
    std::string slot;
    float speed = 1;
    /// A blend state mixes neighbouring clips by a float parameter: each clip at its threshold, in between the
    /// two around the value in proportion.
    std::optional<size_t> blendParameter;
    std::vector<std::pair<float, std::string>> blend;
};

/// States, transitions, parameters and clips, read from content and shared by every animator that uses them.
///
///     name: Unit              # the readable controller name (default: the file's)
///     avatar: Biped           # the readable avatar name (optional)
///     parameters: {Walk: bool, Attack: trigger, Level: int, Speed: {float: 1}}
///     start: Idle             # default: the first state
///     states:
///       Idle: {clip: Idle}
///       Walk: {clip: Walk, speed: 1.5}
///       Destroy: {}
///       Wave: {blend: Strength, clips: [[0, Calm], [1, Storm]]}   # mixed by a float parameter
///     transitions:
///       - {from: Idle, to: Walk, when: [Walk]}
///       - {from: Walk, to: Idle, when: ["!Walk"], duration: 0.1}
///       - {from: any, to: Attack, when: [Attack]}
///       - {from: Attack, to: Idle, exitTime: 1}
///     clips:
///       Idle: {loop: true, length: 1.6, tracks: [...]}
///       Walk: animations/unit_walk       # a clip file
///
/// A transition needs a condition or an exit time. Unknown states, parameters and clips are errors at the line.
class AnimatorController {
public:
    /// `readClip` gives the clip file of a name (through the content source).
    static std::shared_ptr<const AnimatorController> Read(
        std::string fileName, const ContentNode& node,
        const std::function<std::shared_ptr<const AnimationClip>(const ContentNode& name)>& readClip);

    const std::string& name() const { return name_; }
    const std::string& avatar() const { return avatar_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    size_t startState() const { return start_; }
    /// The transitions that may leave `state`, as indexes into `transitions()` in the order they are tried: those
    /// from any state (but the ones into `state` itself), then the state's own, each in the order written.
    std::span<const size_t> TransitionsFrom(size_t state) const { return leaving_[state]; }
    /// The state's own transitions that have an exit time.
    std::span<const size_t> ExitsFrom(size_t state) const { return exits_[state]; }

    std::optional<size_t> FindState(std::string_view name) const;
    std::optional<size_t> FindParameter(std::string_view name) const;
    /// The clip of a slot, or null.
    std::shared_ptr<const AnimationClip> Clip(std::string_view slot) const;

private:
    static Condition ReadCondition(const AnimatorController& controller, const ContentNode& text);
    /// Fills `leaving_` and `exits_` once the transitions are read.
    void ListTransitions();

    std::string name_;
    std::string avatar_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> clips_;
    size_t start_ = 0;
    std::vector<std::vector<size_t>> leaving_;
    std::vector<std::vector<size_t>> exits_;
};

}  // namespace Tarvex::Engine
