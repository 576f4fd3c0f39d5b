/*
 * Runs the Start, Update and LateUpdate calls from three ordered lists. Add only queues a
 * behaviour; Snapshot, at the start of a phase, drops the entries that are gone, inactive or
 * finished and merges the queued ones in. The bits in `inLists_` say which lists hold a behaviour,
 * so bit and entry must change together.
 */
#include "engine/scene/update_list.h"

#include <algorithm>
#include <iterator>

#include "engine/scene/behaviour.h"

namespace Tarvex::Engine {

void UpdateList::Add(Behaviour& behaviour) {
    const auto join = [&](Ordered& ordered, bool wanted) {
        // A behaviour switched off and on again between two phases is still listed, and the bit
        // keeps it from being called twice.
        if (!wanted || (behaviour.inLists_ & ordered.bit)) return;
        behaviour.inLists_ |= ordered.bit;
        ordered.added.emplace_back(&behaviour);
    };
    join(starts_, !behaviour.started_);
    join(updates_, !behaviour.noUpdate_);
    join(lates_, !behaviour.noLateUpdate_);
}

template <class Leaves>
const std::vector<Ref<Behaviour>>& UpdateList::Ordered::Snapshot(Leaves leaves) {
    const auto gone = [&](const Ref<Behaviour>& entry) {
        Behaviour* behaviour = entry.Get();
        if (!behaviour) return true;
        if (behaviour->isActiveAndEnabled() && !leaves(*behaviour)) return false;
        // Clearing the bit lets a later Add queue the behaviour again.
        behaviour->inLists_ &= static_cast<unsigned char>(~bit);
        return true;
    };
    std::erase_if(list, gone);
    if (!added.empty()) {
        // Dead entries must go before the sort, because `before` dereferences both sides. Order 0,
        // serial 7 comes before order 1, serial 3.
        std::erase_if(added, gone);
        const auto before = [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
            return std::pair(a->updateOrder(), a->serial()) < std::pair(b->updateOrder(), b->serial());
        };
        // The list is in order already: only the newcomers are sorted, then merged in.
        std::ranges::sort(added, before);
        merged.clear();
        std::ranges::merge(list, added, std::back_inserter(merged), before);
        list.swap(merged);
        added.clear();
    }
    return list;
}

void UpdateList::RunStartAndUpdate() {
    // Behaviours enabled meanwhile go to the lists' newcomers, so the lists stay as they are while they are walked.
    for (const Ref<Behaviour>& behaviour : starts_.Snapshot([](const Behaviour& b) { return b.started(); })) {
        // Checked again at each entry, as a call made earlier in this walk may have destroyed or
        // disabled it.
        if (behaviour && behaviour->isActiveAndEnabled() && !behaviour->started()) behaviour->RunStart();
    }
    for (const Ref<Behaviour>& behaviour : updates_.Snapshot([](const Behaviour& b) { return b.noUpdate_; })) {
        // A behaviour enabled during the Start loop is already in this snapshot but has not
        // started, so it waits for the next step.
        if (behaviour && behaviour->isActiveAndEnabled() && behaviour->started()) behaviour->RunUpdate();
    }
}

void UpdateList::RunLateUpdate() {
    for (const Ref<Behaviour>& behaviour : lates_.Snapshot([](const Behaviour& b) { return b.noLateUpdate_; })) {
        if (behaviour && behaviour->isActiveAndEnabled() && behaviour->started()) behaviour->RunLateUpdate();
    }
}

}  // namespace Tarvex::Engine
