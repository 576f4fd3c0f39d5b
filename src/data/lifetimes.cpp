/*
 * Keeps one value per type in a record. A type draws its slot number once for the whole process,
 * and each record fills that slot on first use. The battle's record is itself a value of the
 * client's, so resetting the client drops the battle's values too.
 */
#include "data/lifetimes.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

namespace Tarvex::Database {
namespace {

/// The battle's record, held as one value of the client's.
struct BattleRecord {
    ValueRecord values;
};

}  // namespace

std::string ValueRecord::TypeName(const std::type_info& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return name;
}

size_t ValueRecord::NextSlot() {
    static std::atomic<size_t> next{0};
    const size_t slot = next.fetch_add(1);
    if (slot >= kCapacity) throw std::length_error("more kinds of lifetime values than a record holds");
    return slot;
}

void* ValueRecord::Make(size_t slot, Made (*make)()) {
    std::lock_guard lock(making_);
    // Another thread may have filled the slot between the caller's look without the lock and this
    // one.
    if (void* held = slots_[slot].load(std::memory_order_acquire)) return held;
    Made made = make();
    void* held = made.value.get();
    made_.push_back({slot, std::move(made)});
    // Published last: a reader that skips the lock must find a finished value that the record
    // already owns.
    slots_[slot].store(held, std::memory_order_release);
    return held;
}

void ValueRecord::Reset() {
    // Outlives the lock, so a destructor that calls Of on this record does not deadlock.
    std::vector<Entry> dropped;
    {
        std::lock_guard lock(making_);
        dropped.swap(made_);
        for (const Entry& entry : dropped) slots_[entry.slot].store(nullptr, std::memory_order_release);
    }
    while (!dropped.empty()) dropped.pop_back();
}

std::vector<std::string> ValueRecord::Unfresh() const {
    std::lock_guard lock(making_);
    std::vector<std::string> names;
    for (const Entry& entry : made_) {
        if (entry.made.fresh && !entry.made.fresh(entry.made.value.get())) names.push_back(entry.made.name);
    }
    return names;
}

ValueRecord& ClientLifetime() {
    static ValueRecord record;
    return record;
}

ValueRecord& BattleLifetime() { return ClientLifetime().Of<BattleRecord>().values; }

}  // namespace Tarvex::Database
