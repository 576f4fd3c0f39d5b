/*
 * Keeps the values of one component type in pages that never move, with a table from entity index
 * to slot and a separate member list sorted by creation number. Add and Remove must keep table and
 * list in step: an index with a slot has exactly one member that is not gone. Slots are recycled
 * once their value is destroyed, which for a retired value waits until FreeRetired.
 */
#include "engine/ecs/component_store.h"

#include <algorithm>
#include <stdexcept>

namespace Tarvex::Engine {

// Held by reference, so `type` must outlive the store.
ComponentStore::ComponentStore(const ComponentInfo& type) : type_(type) {}

ComponentStore::~ComponentStore() {
    // Retired values are no longer reachable through `members_`, so the loop below would miss
    // them.
    FreeRetired();
    if (type_.isTag) return;
    for (const Member& member : members_) {
        if (!member.IsGone()) type_.destroy(At(slots_[member.index]));
    }
}

std::pair<void*, bool> ComponentStore::Add(uint32_t index, uint64_t creation, void* from, bool move) {
    if (Has(index)) return {Find(index), false};
    uint32_t slot = kTagSlot;
    if (!type_.isTag) {
        // The value is built before table and list change, so a throwing constructor leaves the
        // entity without the component and only the slot has to be given back.
        slot = TakeSlot();
        void* at = At(slot);
        try {
            if (!from) {
                type_.construct(at);
            } else if (move) {
                type_.move(at, from);
            } else {
                type_.copy(at, from);
            }
        } catch (...) {
            FreeSlot(slot);
            throw;
        }
    }
    // Grows at least twofold: index 10 in a table of 4 gives max(11, 8) = 11 entries, the new ones
    // empty.
    if (index >= slots_.size()) slots_.resize(std::max<size_t>(index + 1, slots_.size() * 2), kNoSlot);
    slots_[index] = slot;
    // Components mostly go to the newest entity, so the end is the usual place.
    const Member member{creation, index};
    if (members_.empty() || members_.back().creation < creation) {
        members_.push_back(member);
    } else {
        const auto place = std::ranges::lower_bound(members_, creation, {}, &Member::creation);
        // Has was false above, so a member with this creation number can only be one marked gone.
        if (place != members_.end() && place->creation == creation) {
            *place = member;  // the entity had it before: back to its place
            --gone_;
        } else {
            members_.insert(place, member);
        }
    }
    return {Find(index), true};
}

bool ComponentStore::Remove(uint32_t index, uint64_t creation, bool retire) {
    if (!Has(index)) return false;
    const uint32_t slot = slots_[index];
    slots_[index] = kNoSlot;
    const auto place = std::ranges::lower_bound(members_, creation, {}, &Member::creation);
    if (place == members_.end() || place->index != index) throw std::logic_error("component store out of step");
    place->index = kGone;
    // Of 4 members, the third one lost triggers the sweep (6 > 4) and leaves one. Sweeping shifts
    // the entries, so a span from Members() must not be used across it.
    if (++gone_ * 2 > members_.size()) {
        std::erase_if(members_, &Member::IsGone);
        gone_ = 0;
    }
    if (type_.isTag) return true;
    if (retire) {
        retired_.push_back(slot);
    } else {
        type_.destroy(At(slot));
        FreeSlot(slot);
    }
    return true;
}

void ComponentStore::FreeRetired() {
    // Ending a value may not reach back into the store, but take the list first all the same.
    std::vector<uint32_t> retired;
    retired.swap(retired_);
    for (const uint32_t slot : retired) {
        type_.destroy(At(slot));
        FreeSlot(slot);
    }
}

uint32_t ComponentStore::TakeSlot() {
    if (!freeSlots_.empty()) {
        const uint32_t slot = freeSlots_.back();
        freeSlots_.pop_back();
        return slot;
    }
    // Every slot handed out so far is in use and the pages are full. A page holds 64 slots, so
    // slot 70 is place 6 of page 1.
    if (usedSlots_ == pages_.size() * kPageSlots) {
        const size_t bytes = size_t(kPageSlots) * type_.size;
        auto* memory = static_cast<std::byte*>(::operator new(bytes, std::align_val_t(type_.alignment)));
        pages_.emplace_back(memory, PageDeleter{type_.alignment});
    }
    return usedSlots_++;
}

// Only marks the slot for reuse; the caller must already have destroyed any value in it.
void ComponentStore::FreeSlot(uint32_t slot) { freeSlots_.push_back(slot); }

}  // namespace Tarvex::Engine
