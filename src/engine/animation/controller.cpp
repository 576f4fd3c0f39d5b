/*
 * Reads a controller's content into clips, parameters, states and transitions that refer to each
 * other by index or slot name, and refuses names that lead nowhere. The order of reading matters:
 * states look up clips and parameters, and transitions look up states and parameters, so each part
 * must be complete before the next. ListTransitions comes last and sorts the transitions by the
 * state they can leave.
 */
#include "engine/animation/controller.h"

#include <fmt/format.h>

#include <charconv>

namespace Tarvex::Engine {
namespace {

AnimatorParameter ReadParameter(const std::string& name, const ContentNode& node) {
    // The choice's index is cast straight to ParameterKind, so these names must stay in the order
    // of that enum.
    static constexpr std::string_view kKinds[] = {"bool", "trigger", "int", "float"};
    AnimatorParameter parameter{name, ParameterKind::Bool, 0};
    if (node.IsMap()) {
        if (node.Entries().size() != 1) node.Fail("a parameter is its kind, or {kind: initial value}");
        const auto& entry = node.Entries().front();
        parameter.kind = static_cast<ParameterKind>(node.MakeScalar(entry.key).AsChoice(kKinds));
        // Whatever the kind, the initial value is held as a float: {bool: true} gives 1 and {int:
        // 3} gives 3. A parameter written as its kind alone starts at 0.
        parameter.initial = parameter.kind == ParameterKind::Bool || parameter.kind == ParameterKind::Trigger
                                ? (entry.value.AsBool() ? 1.f : 0.f)
                            : parameter.kind == ParameterKind::Int ? static_cast<float>(entry.value.AsInt())
                                                                   : entry.value.AsFloat();
    } else {
        parameter.kind = static_cast<ParameterKind>(node.AsChoice(kKinds));
    }
    return parameter;
}

}  // namespace

std::optional<size_t> AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return i;
    }
    return std::nullopt;
}

std::optional<size_t> AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return i;
    }
    return std::nullopt;
}

// Null for an unknown slot, which Read uses as its test that a state's clip exists.
std::shared_ptr<const AnimationClip> AnimatorController::Clip(std::string_view slot) const {
    const auto found = clips_.find(std::string(slot));
    return found == clips_.end() ? nullptr : found->second;
}

std::shared_ptr<const AnimatorController> AnimatorController::Read(
    std::string fileName, const ContentNode& node,
    const std::function<std::shared_ptr<const AnimationClip>(const ContentNode& name)>& readClip) {
    node.AllowKeys({"name", "avatar", "parameters", "start", "states", "transitions", "clips"});
    auto controller = std::make_shared<AnimatorController>();
    AnimatorController& c = *controller;
    c.name_ = node.Find("name") ? node["name"].AsString() : std::move(fileName);
    if (const ContentNode* avatar = node.Find("avatar")) c.avatar_ = avatar->AsString();

    if (const ContentNode* clips = node.Find("clips")) {
        for (const auto& entry : clips->Entries()) {
            // A scalar names a clip that `readClip` fetches; anything else is a clip written in
            // place, which takes its slot as its name.
            c.clips_[entry.key] =
                entry.value.IsScalar() ? readClip(entry.value) : AnimationClip::Read(entry.key, entry.value);
        }
    }
    if (const ContentNode* parameters = node.Find("parameters")) {
        for (const auto& entry : parameters->Entries()) c.parameters_.push_back(ReadParameter(entry.key, entry.value));
    }
    const auto slot = [&](const ContentNode& name) {
        if (!c.Clip(name.AsString())) name.Fail(fmt::format("no clip '{}' in the controller's clips", name.AsString()));
        return name.AsString();
    };
    for (const auto& entry : node["states"].Entries()) {
        entry.value.AllowKeys({"clip", "speed", "blend", "clips"});
        // States keep slot names, not clips. A state with neither clip nor blend is accepted and
        // its slot stays empty.
        AnimatorState state{entry.key, {}, 1, std::nullopt, {}};
        if (const ContentNode* clip = entry.value.Find("clip")) state.slot = slot(*clip);
        if (const ContentNode* blend = entry.value.Find("blend")) {
            if (entry.value.Find("clip")) blend->Fail("a state plays a clip or a blend");
            const auto parameter = c.FindParameter(blend->AsString());
            // An int parameter is refused too, since the thresholds it would be held against are
            // floats.
            if (!parameter || c.parameters_[*parameter].kind != ParameterKind::Float) {
                blend->Fail(fmt::format("a blend needs a float parameter; '{}' is none", blend->AsString()));
            }
            state.blendParameter = parameter;
            for (const ContentNode& item : entry.value["clips"].Items()) {
                const auto& pair = item.Items();
                if (pair.size() != 2) item.Fail("a blended clip is [threshold, clip]");
                const float threshold = pair[0].AsFloat();
                // Thresholds must rise strictly: 0, 0.5, 1 passes, and a second 0.5 fails.
                if (!state.blend.empty() && threshold <= state.blend.back().first) item.Fail("thresholds rise");
                state.blend.emplace_back(threshold, slot(pair[1]));
            }
            if (state.blend.empty()) entry.value["clips"].Fail("a blend needs clips");
            // A blend also fills the plain slot, with the clip of its lowest threshold.
            state.slot = state.blend.front().second;
        } else if (entry.value.Find("clips")) {
            entry.value["clips"].Fail("only a blend state has clips");
        }
        if (const ContentNode* speed = entry.value.Find("speed")) state.speed = speed->AsFloat();
        c.states_.push_back(std::move(state));
    }
    if (c.states_.empty()) node["states"].Fail("a controller needs a state");

    // Gives an index into `states_`, so it is used only once the states are all read. A transition
    // can therefore name a state written further down.
    const auto state = [&](const ContentNode& name) {
        const auto found = c.FindState(name.AsString());
        if (!found) name.Fail(fmt::format("no state '{}'", name.AsString()));
        return *found;
    };
    if (const ContentNode* start = node.Find("start")) c.start_ = state(*start);

    for (const ContentNode& item :
         node.Find("transitions") ? node["transitions"].Items() : std::vector<ContentNode>{}) {
        item.AllowKeys({"from", "to", "when", "exitTime", "duration"});
        AnimatorTransition transition;
        // "any" leaves `from` empty, which ListTransitions reads as every state. The word is taken
        // before the lookup, so a state called "any" cannot be named here.
        if (item["from"].AsString() != "any") transition.from = state(item["from"]);
        transition.to = state(item["to"]);
        if (const ContentNode* exit = item.Find("exitTime")) transition.exitTime = exit->AsFloat();
        if (const ContentNode* duration = item.Find("duration"))
            transition.duration = std::max(0.f, duration->AsFloat());
        for (const ContentNode& text : item.Find("when") ? item["when"].Items() : std::vector<ContentNode>{}) {
            transition.conditions.push_back(ReadCondition(c, text));
        }
        // With neither, nothing would say when the transition is due. Having both is allowed.
        if (transition.conditions.empty() && !transition.exitTime)
            item.Fail("a transition needs a condition or an exit time");
        c.transitions_.push_back(std::move(transition));
    }
    c.ListTransitions();
    return controller;
}

// Lists, for each state, the indices of the transitions that can leave it, those from "any" ahead
// of its own and each kind in written order. With states idle, walk, hit and transitions 0 idle to
// walk, 1 any to hit, idle gets 1, 0, walk gets 1 and hit gets none. It has to run again if states
// or transitions change, as the lists hold indices.
void AnimatorController::ListTransitions() {
    leaving_.assign(states_.size(), {});
    exits_.assign(states_.size(), {});
    for (size_t state = 0; state < states_.size(); ++state) {
        for (size_t i = 0; i < transitions_.size(); ++i) {
            // "any" does not lead a state back to itself; a transition that names the same state
            // as `from` and `to` is still listed below.
            if (!transitions_[i].from && transitions_[i].to != state) leaving_[state].push_back(i);
        }
        for (size_t i = 0; i < transitions_.size(); ++i) {
            // An empty `from` differs from every index, so "any" transitions are skipped here and
            // do not enter `exits_`, even with an exit time.
            if (transitions_[i].from != state) continue;
            leaving_[state].push_back(i);
            if (transitions_[i].exitTime) exits_[state].push_back(i);
        }
    }
}

Condition AnimatorController::ReadCondition(const AnimatorController& c, const ContentNode& text) {
    const std::string& written = text.AsString();
    const auto parameter = [&](std::string_view name) {
        const auto found = c.FindParameter(name);
        if (!found) text.Fail(fmt::format("no parameter '{}'", name));
        return *found;
    };
    Condition condition;
    // The two-character tests must stay ahead of the one-character ones. If ">" were tried first,
    // "speed >= 2" would split there and leave "= 2" as the number.
    constexpr std::pair<std::string_view, Condition::Test> kTests[] = {
        {">=", Condition::Test::GreaterOrEqual}, {"<=", Condition::Test::LessOrEqual}, {"==", Condition::Test::Equal},
        {"!=", Condition::Test::NotEqual},       {">", Condition::Test::Greater},      {"<", Condition::Test::Less},
    };
    for (const auto& [symbol, test] : kTests) {
        const auto at = written.find(symbol);
        if (at == std::string::npos) continue;
        const auto trim = [](std::string_view s) {
            while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
            while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
            return s;
        };
        // In "speed >= 0.5" the symbol is found at 6, so the name is "speed" and the number "0.5"
        // once spaces are trimmed.
        condition.parameter = parameter(trim(std::string_view(written).substr(0, at)));
        const ParameterKind kind = c.parameters_[condition.parameter].kind;
        if (kind != ParameterKind::Int && kind != ParameterKind::Float) text.Fail("only numbers are compared");
        const std::string_view number = trim(std::string_view(written).substr(at + symbol.size()));
        const auto parsed = std::from_chars(number.data(), number.data() + number.size(), condition.value);
        // from_chars stops at the first character it cannot use, so the end is checked as well:
        // "1.5x" parses as 1.5 but is refused for the x left over.
        if (parsed.ec != std::errc() || parsed.ptr != number.data() + number.size()) {
            text.Fail(fmt::format("'{}' is not a number", number));
        }
        condition.test = test;
        return condition;
    }
    // Reached when no comparison was found, so a leading "!" is a negation and not part of "!=".
    // The name is not trimmed here and must follow the "!" directly.
    const bool negated = !written.empty() && written.front() == '!';
    condition.parameter = parameter(negated ? std::string_view(written).substr(1) : std::string_view(written));
    const ParameterKind kind = c.parameters_[condition.parameter].kind;
    if (kind == ParameterKind::Int || kind == ParameterKind::Float) text.Fail("a number is compared with a value");
    if (negated && kind == ParameterKind::Trigger) text.Fail("a trigger is tested only for being set");
    condition.test = negated ? Condition::Test::Unset : Condition::Test::Set;
    return condition;
}

}  // namespace Tarvex::Engine
