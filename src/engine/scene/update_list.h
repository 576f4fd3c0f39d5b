#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace Tarvex::Engine {

class Behaviour;

/// The behaviours that receive Start, Update and LateUpdate, ordered by update order, then creation.
/// Each phase works on a snapshot: a behaviour enabled meanwhile waits for the next step.
class UpdateList {
public:
    void Add(Behaviour& behaviour);
    void RunStartAndUpdate();
    void RunLateUpdate();
    size_t size() const { return list_.size(); }

private:
    /// Sorts the added behaviours in and drops those no longer active and enabled. The list is not changed
    /// again until the next call.
    const std::vector<Ref<Behaviour>>& Snapshot();

    std::vector<Ref<Behaviour>> list_;
    std::vector<Ref<Behaviour>> added_;
    /// Where the list and the newcomers are merged, kept to spare the allocation.
    std::vector<Ref<Behaviour>> merged_;
};

}  // namespace Tarvex::Engine
