#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/operation_argument.h"
#include "engine/scene/registry.h"

namespace Tarvex::Engine {

/// One operation of one behaviour, bound from content text such as "../RewardLabelBehaviour.Collect",
/// "Counter.Add(3)" or "Speaker.Say(hello)": a path from the owning object (none: the object itself), the
/// registered class name, the operation, and the argument when it takes one.
struct OperationCall {
    Ref<Behaviour> target;
    const OperationInfo* operation = nullptr;
    OperationArgument argument;

    /// Calls it if the target still lives; a throwing operation is a fault. Returns whether it was called.
    bool Invoke() const;
};

/// Binds "path/Type.Operation(argument)" from `owner`, or throws a ContentError at the node: unknown path, class
/// or operation, a class the object lacks, a missing or malformed argument.
OperationCall BindOperationCall(Object& owner, const ContentNode& text, const Registry& registry);

/// A list of operation calls, as a button's onClick: a field that content fills.
class OperationCalls {
public:
    /// Calls each in order (the list is copied first, so a call may change it).
    void Invoke() const;
    void Add(OperationCall call) { calls_.push_back(std::move(call)); }
    void Clear() { calls_.clear(); }
    bool empty() const { return calls_.empty(); }
    std::span<const OperationCall> calls() const { return calls_; }

private:
    std::vector<OperationCall> calls_;
};

template <>
struct FieldCodec<OperationCalls> {
    static void Read(OperationCalls& calls, const ContentNode& node, LoadContext& context);
    static void Copy(const OperationCalls& from, OperationCalls& to, const CloneMap& map);
};

}  // namespace Tarvex::Engine
