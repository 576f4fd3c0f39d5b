#include "engine/scene/update_list.h"

#include <algorithm>
#include <iterator>

#include "engine/scene/behaviour.h"

namespace Tarvex::Engine {

void UpdateList::Add(Behaviour& behaviour) {
    if (behaviour.inUpdateList_) return;
    behaviour.inUpdateList_ = true;
    added_.emplace_back(&behaviour);
}

const std::vector<Ref<Behaviour>>& UpdateList::Snapshot() {
    const auto leaves = [](const Ref<Behaviour>& entry) {
        Behaviour* behaviour = entry.Get();
        if (!behaviour) return true;
        if (behaviour->isActiveAndEnabled()) return false;
        behaviour->inUpdateList_ = false;
        return true;
    };
    std::erase_if(list_, leaves);
    if (!added_.empty()) {
        std::erase_if(added_, leaves);
        const auto before = [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
            return std::pair(a->updateOrder(), a->serial()) < std::pair(b->updateOrder(), b->serial());
        };
        // The list is in order already: only the newcomers are sorted, then merged in.
        std::ranges::sort(added_, before);
        merged_.clear();
        std::ranges::merge(list_, added_, std::back_inserter(merged_), before);
        list_.swap(merged_);
        added_.clear();
    }
    return list_;
}

void UpdateList::RunStartAndUpdate() {
    // Behaviours enabled meanwhile go to `added_`, so the list stays as it is while it is walked.
    const auto& snapshot = Snapshot();
    for (const Ref<Behaviour>& behaviour : snapshot) {
        if (behaviour && behaviour->isActiveAndEnabled() && !behaviour->started()) behaviour->RunStart();
    }
    for (const Ref<Behaviour>& behaviour : snapshot) {
        if (behaviour && behaviour->isActiveAndEnabled() && behaviour->started()) behaviour->RunUpdate();
    }
}

void UpdateList::RunLateUpdate() {
    for (const Ref<Behaviour>& behaviour : Snapshot()) {
        if (behaviour && behaviour->isActiveAndEnabled() && behaviour->started()) behaviour->RunLateUpdate();
    }
}

}  // namespace Tarvex::Engine
