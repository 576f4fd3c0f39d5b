/*
 * Turns content text into operation calls that can be repeated without parsing the text again.
 * Split cuts the text into views, and BindOperationCall resolves them to a behaviour, an operation
 * and a typed argument. Reading a field only defers this binding until the owning object is
 * supplied, while copying a field redirects calls that are already bound through the clone map.
 */
#include "engine/scene/operation_calls.h"

#include <fmt/format.h>

#include "engine/core/fault.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"

namespace Tarvex::Engine {
namespace {

// The parts are views into the node's text and must not outlive it. An absent `argument` means no
// brackets; "()" gives a present but empty one.
struct CallText {
    std::string_view path;
    std::string_view type;
    std::string_view operation;
    std::optional<std::string_view> argument;
};

CallText Split(const ContentNode& node) {
    std::string_view text = node.AsString();
    CallText parts;
    // Brackets are cut off first, so slashes and dots inside an argument do not split the call.
    // "Say(a(b))" yields "a(b)", from the first '(' to the final ')'.
    if (text.ends_with(')')) {
        const size_t open = text.find('(');
        if (open == std::string_view::npos) node.Fail(fmt::format("'{}' has a ')' without '('", text));
        parts.argument = text.substr(open + 1, text.size() - open - 2);
        text = text.substr(0, open);
    }
    // "../Panel/Counter.Add(3)" has become "../Panel/Counter.Add" here; the last slash gives the
    // path "../Panel" and the call "Counter.Add".
    const size_t slash = text.rfind('/');
    const std::string_view call = slash == std::string_view::npos ? text : text.substr(slash + 1);
    parts.path = slash == std::string_view::npos ? std::string_view() : text.substr(0, slash);
    const size_t dot = call.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == call.size()) {
        node.Fail(fmt::format("'{}' is not a call: write [path/]Class.Operation[(argument)]", node.AsString()));
    }
    parts.type = call.substr(0, dot);
    parts.operation = call.substr(dot + 1);
    return parts;
}

std::string KnownOperations(const BehaviourType& type) {
    std::vector<std::string_view> names;
    for (const OperationInfo& operation : type.operations()) names.push_back(operation.name);
    return names.empty() ? "none" : fmt::format("{}", fmt::join(names, ", "));
}

OperationArgument ReadArgument(const ContentNode& node, const OperationInfo& operation,
                               std::optional<std::string_view> text) {
    if (operation.argument == ArgumentKind::None) {
        // Empty brackets count as an argument too, so "Reset()" fails for an operation that takes
        // none.
        if (text) node.Fail(fmt::format("'{}' takes no argument", operation.name));
        return {};
    }
    if (!text) node.Fail(fmt::format("'{}' takes an argument in brackets", operation.name));
    const ContentNode value = node.MakeScalar(std::string(*text));
    switch (operation.argument) {
        case ArgumentKind::Integer: return value.AsInt<int>();
        case ArgumentKind::Number: return value.AsFloat();
        // Text is passed on exactly as written, including any spaces or quotes.
        default: return std::string(*text);
    }
}

}  // namespace

bool OperationCall::Invoke() const {
    Behaviour* behaviour = target.Get();
    if (!behaviour || !operation) return false;
    Guarded(operation->name, [&] { operation->call(*behaviour, argument); });
    // True means the call was made, even if the operation threw inside Guarded.
    return true;
}

OperationCall BindOperationCall(Object& owner, const ContentNode& text, const Registry& registry) {
    const CallText parts = Split(text);
    Object& target = parts.path.empty() ? owner : ResolvePath(owner, text.MakeScalar(std::string(parts.path)));
    const BehaviourType* type = registry.Find(parts.type);
    // The code below uses `type` unchecked and relies on Fail throwing; the same holds for the
    // behaviour and the operation.
    if (!type) text.Fail(fmt::format("no class is registered as '{}'", parts.type));
    Behaviour* behaviour = nullptr;
    for (const auto& each : target.behaviours()) {
        const Behaviour& candidate = *each;
        // The exact class must match: a behaviour derived from the named class is not accepted.
        if (std::type_index(typeid(candidate)) == type->type()) behaviour = each.get();
    }
    if (!behaviour) FailMissingBehaviour(text, target, parts.type);
    const OperationInfo* operation = type->FindOperation(parts.operation);
    if (!operation) {
        text.Fail(
            fmt::format("{} has no operation '{}'; it has: {}", parts.type, parts.operation, KnownOperations(*type)));
    }
    return {Ref<Behaviour>(behaviour), operation, ReadArgument(text, *operation, parts.argument)};
}

void OperationCalls::Invoke() const {
    const auto calls = calls_;
    for (const OperationCall& call : calls) call.Invoke();
}

void FieldCodec<OperationCalls>::Read(OperationCalls& calls, const ContentNode& node, LoadContext& context) {
    calls.Clear();
    for (const ContentNode& item : node.Items()) {
        item.AsString();
        // Binding waits because a path may lead to objects that are not built yet. The list and
        // the registry are captured by reference, so both must stay in place until the deferred
        // step runs.
        context.Defer([&calls, item, &registry = context.registry()](Object& owner) {
            calls.Add(BindOperationCall(owner, item, registry));
        });
    }
}

void FieldCodec<OperationCalls>::Copy(const OperationCalls& from, OperationCalls& to, const CloneMap& map) {
    to.Clear();
    for (OperationCall call : from.calls()) {
        // A call whose target is gone is copied with its empty Ref, and invoking it returns false.
        if (Behaviour* target = call.target.Get()) call.target = Ref<Behaviour>(map.Map(target));
        to.Add(std::move(call));
    }
}

}  // namespace Tarvex::Engine
