/*
 * Keeps one store for each record type and reaches it by name, or by class index through the link
 * table. An index is first turned into a name and the name into a store, so links must be set
 * before records are inserted or attached by index. The set of stores is fixed at construction;
 * Dispose empties only their contents.
 */
#include "data/database/components.h"

#include "data/database/design_data.h"
#include "engine/core/log.h"

namespace Tarvex::Database {

BaseComponents::BaseComponents() {
#define TARVEX_REGISTER_STORE(Type) stores_.push_back(std::make_unique<DatabaseComponent<Type>>());
    TARVEX_DATABASE_RECORD_TYPES(TARVEX_REGISTER_STORE)
#undef TARVEX_REGISTER_STORE
    for (const auto& store : stores_) byName_.emplace(store->Name(), store.get());
}

void BaseComponents::SetLink(uint16_t class_index, std::string class_name) {
    // The size before the append is the new link's position; a duplicate throws before links_
    // changes.
    if (!linkPositions_.emplace(class_index, links_.size()).second) {
        throw DatabaseError(fmt::format("the linker lists the class index {} twice", class_index));
    }
    links_.emplace_back(class_index, std::move(class_name));
}

bool BaseComponents::GetLink(uint16_t index, std::string& name) const {
    const auto found = linkPositions_.find(index);
    if (found == linkPositions_.end()) return false;
    name = links_[found->second].second;
    return true;
}

std::optional<uint16_t> BaseComponents::ClassIndexOf(std::string_view name) const {
    // When several class indexes carry the name, the one set first is returned.
    for (const auto& [index, linked] : links_) {
        if (linked == name) return index;
    }
    return std::nullopt;
}

void BaseComponents::Insert(std::string_view name, uint16_t index, std::string_view bytes) {
    IDatabaseComponent* store = Find(name);
    if (!store) {
        Log::Error("Component: {} not find >> Re Generate Components", name);
        return;
    }
    store->Insert(index, bytes);
}

void BaseComponents::Insert(uint16_t c_index, uint16_t index, std::string_view bytes) {
    std::string name;
    if (GetLink(c_index, name)) Insert(name, index, bytes);
}

void BaseComponents::Attach(uint16_t index, uint16_t db, int32_t job, ComponentAttachWriter& writer,
                            AttachEntity entity) const {
    std::string name;
    // A missing link, store or record adds nothing and logs nothing.
    if (!GetLink(index, name)) return;
    if (const IDatabaseComponent* store = Find(name)) store->Attach(job, db, writer, entity);
}

IDatabaseComponent* BaseComponents::Find(std::string_view name) {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

const IDatabaseComponent* BaseComponents::Find(std::string_view name) const {
    // Casting const away works here because the other overload changes nothing.
    return const_cast<BaseComponents*>(this)->Find(name);
}

void BaseComponents::Dispose() {
    // Both are cleared together, since linkPositions_ holds positions in links_.
    links_.clear();
    linkPositions_.clear();
    for (const auto& store : stores_) store->Dispose();
}

Components& Components::Instance() { return DesignData::Instance().components; }

}  // namespace Tarvex::Database
