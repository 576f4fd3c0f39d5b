#pragma once

#include <array>
#include <atomic>
#include <concepts>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/namespace.h"

namespace Tarvex::Database {

/// Values of one lifetime, one of each type: `Of<T>()` makes a fresh `T{}` on first use and keeps it until `Reset`,
/// which drops every value at once, the last made first. The only place above the engine where state that is not a
/// scene object's lives (see docs/architecture.md, "Where state lives"); `scripts/check_statics.sh` holds the tree to
/// that. A value may be reached from worker threads; `Reset` runs on the main thread, between frames.
class ValueRecord {
public:
    static constexpr size_t kCapacity = 128;

    ValueRecord() = default;
    ~ValueRecord() { Reset(); }
    ValueRecord(const ValueRecord&) = delete;
    ValueRecord& operator=(const ValueRecord&) = delete;

    template <class T>
    T& Of() {
        const size_t slot = SlotOf<T>();
        if (void* held = slots_[slot].load(std::memory_order_acquire)) return *static_cast<T*>(held);
        return *static_cast<T*>(Make(slot, [] { return Made::Of<T>(); }));
    }

    /// Drops every value; the next `Of` makes it fresh. A value made while the others are dropped belongs to the
    /// fresh record.
    void Reset();

    /// The values that differ from a fresh one, by type name: "" when every comparable value is fresh.
    std::vector<std::string> Unfresh() const;

private:
    struct Made {
        std::shared_ptr<void> value;
        std::string name;
        bool (*fresh)(const void*) = nullptr;

        template <class T>
        static Made Of() {
            auto value = std::make_shared<T>();
            Made made{.value = value, .name = TypeName(typeid(T))};
            if constexpr (std::equality_comparable<T>) {
                made.fresh = [](const void* held) { return *static_cast<const T*>(held) == T{}; };
            }
            return made;
        }
    };
    struct Entry {
        size_t slot;
        Made made;
    };

    static std::string TypeName(const std::type_info& type);
    static size_t NextSlot();
    template <class T>
    static size_t SlotOf() {
        static const size_t slot = NextSlot();
        return slot;
    }
    void* Make(size_t slot, Made (*make)());

    std::array<std::atomic<void*>, kCapacity> slots_{};
    mutable std::mutex making_;
    std::vector<Entry> made_;
};

/// A value of type V that a record tells apart from other values of V by `Tag`, as
/// `ClientLifetime().Of<Held<struct WorldTag, ClientWorld*>>().value`.
template <class Tag, class V>
struct Held {
    V value{};
    bool operator==(const Held&) const = default;
};

/// What outlives scenes: one record for as long as one client runs. The client's start resets it before it makes
/// the next client and its stop after the last, so a new client finds every value fresh; a game reload keeps it.
ValueRecord& ClientLifetime();

/// What one battle changes: part of the client's record, and reset as one when a battle restarts or is left, so
/// that the next battle starts from fresh values.
ValueRecord& BattleLifetime();

}  // namespace Tarvex::Database
