#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/ecs/component_type.h"

namespace Tarvex::Engine {

/// The values of one component type, by entity index. Internal to World.
///
/// Invariants:
/// - A value never moves while it is held: values live in fixed pages, so a reference stays good until
///   that entity loses the component, whatever else is added or removed meanwhile.
/// - `Members()` lists the holders in creation order of their entities (by creation number), which is
///   the order in which queries return them. Members removed are marked gone and swept out once they are
///   half the list, so that removing many costs no more than adding them.
/// - A tag has no values, only members.
/// - A value removed while the world iterates is retired: it stays alive, unreachable, until `FreeRetired`.
class ComponentStore {
public:
    struct Member {
        uint64_t creation;  // the entity's creation number
        uint32_t index;     // the entity's index, or kGone for a holder that lost the component

        bool IsGone() const { return index == kGone; }
    };
    static constexpr uint32_t kGone = UINT32_MAX;

    explicit ComponentStore(const ComponentInfo& type);
    ~ComponentStore();
    ComponentStore(const ComponentStore&) = delete;
    ComponentStore& operator=(const ComponentStore&) = delete;

    const ComponentInfo& Type() const { return type_; }
    size_t Size() const { return members_.size() - gone_; }
    /// The holders in creation order, among them some that are gone: skip those.
    std::span<const Member> Members() const { return members_; }

    bool Has(uint32_t index) const { return index < slots_.size() && slots_[index] != kNoSlot; }

    /// The value of the entity at `index`, or null when it has none or the type is a tag.
    void* Find(uint32_t index) const { return type_.isTag || !Has(index) ? nullptr : At(slots_[index]); }

    /// Gives the entity a value: a copy of `from`, or a moved `from` when `move`, or a default value when
    /// `from` is null. An entity that has one keeps it unchanged. Returns the value (null for a tag) and
    /// whether it is new.
    std::pair<void*, bool> Add(uint32_t index, uint64_t creation, void* from, bool move);

    /// Takes the entity's value away; `retire` keeps it alive until FreeRetired. Returns whether it had one.
    bool Remove(uint32_t index, uint64_t creation, bool retire);

    bool HasRetired() const { return !retired_.empty(); }
    void FreeRetired();

private:
    static constexpr uint32_t kNoSlot = UINT32_MAX;
    static constexpr uint32_t kTagSlot = 0;
    static constexpr uint32_t kPageShift = 6;
    static constexpr uint32_t kPageSlots = 1u << kPageShift;

    struct PageDeleter {
        size_t alignment;
        void operator()(std::byte* page) const { ::operator delete(page, std::align_val_t(alignment)); }
    };
    using Page = std::unique_ptr<std::byte, PageDeleter>;

    void* At(uint32_t slot) const {
        return pages_[slot >> kPageShift].get() + size_t(slot & (kPageSlots - 1)) * type_.size;
    }
    uint32_t TakeSlot();
    void FreeSlot(uint32_t slot);

    const ComponentInfo& type_;
    std::vector<uint32_t> slots_;  // by entity index
    std::vector<Member> members_;  // sorted by creation; removal marks a member gone, to be swept later
    size_t gone_ = 0;
    std::vector<Page> pages_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> retired_;
    uint32_t usedSlots_ = 0;
};

}  // namespace Tarvex::Engine
