#include "engine/core/ref.h"

#include <fmt/format.h>

#include <deque>
#include <string_view>
#include <vector>

namespace Tarvex::Engine {
namespace {

/// A slot holds the generation of its living object. Slots are reused but never freed, so any Ref may read its own.
struct SlotTable {
    std::deque<uint32_t> generations;
    std::vector<uint32_t*> unused;
};

SlotTable& Slots() {
    static auto* table = new SlotTable;  // outlives static Refs
    return *table;
}

uint32_t* TakeSlot() {
    SlotTable& table = Slots();
    if (table.unused.empty()) return &table.generations.emplace_back(0);
    uint32_t* slot = table.unused.back();
    table.unused.pop_back();
    return slot;
}

}  // namespace

Tracked::Tracked() : slot_(TakeSlot()), generation_(*slot_) {}

Tracked::~Tracked() {
    Expire();
    Slots().unused.push_back(slot_);
}

void Tracked::Expire() { *slot_ = generation_ + 1; }

void ThrowEmptyRef(const char* signature) {
    const std::string_view text = signature;
    throw EmptyRefError(
        fmt::format("use of an empty reference {}", text.substr(std::min(text.rfind('['), text.size()))));
}

}  // namespace Tarvex::Engine
