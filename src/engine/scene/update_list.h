#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace Tarvex::Engine {

class Behaviour;

/// The behaviours that receive Start, Update and LateUpdate, ordered by update order, then creation.
/// Each phase works on a snapshot: a behaviour enabled meanwhile waits for the next step.
///
/// Each call has a list of its own, so a step visits only the behaviours that still need it: Start's list holds
/// those not yet started, and a behaviour whose class leaves Update or LateUpdate as the base's empty one leaves
/// that list after its first such call (the base's body marks it), and does not join it again.
class UpdateList {
public:
    void Add(Behaviour& behaviour);
    void RunStartAndUpdate();
    void RunLateUpdate();
    /// Behaviours that Update visits (those enabled since the last step included).
    size_t size() const { return updates_.list.size() + updates_.added.size(); }

private:
    /// The behaviours of one call, in order, with the newcomers merged in when a phase begins.
    struct Ordered {
        std::vector<Ref<Behaviour>> list;
        std::vector<Ref<Behaviour>> added;
        /// Where the list and the newcomers are merged, kept to spare the allocation.
        std::vector<Ref<Behaviour>> merged;
        /// Which of the behaviour's membership bits this list owns.
        unsigned char bit;

        /// Sorts the newcomers in and drops those for which `leaves` holds, clearing their bit. The list is not
        /// changed again until the next call.
        template <class Leaves>
        const std::vector<Ref<Behaviour>>& Snapshot(Leaves leaves);
    };

    Ordered starts_{.bit = 1};
    Ordered updates_{.bit = 2};
    Ordered lates_{.bit = 4};
};

}  // namespace Tarvex::Engine
