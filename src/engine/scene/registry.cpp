/*
 * Keeps the descriptions of behaviour classes and finds them by content name or by C++ type.
 * Insert puts a description into all three containers: types_ owns it and keeps the order of
 * registration, while the two maps only point to it. Since each description has its own
 * allocation, growth of types_ leaves those pointers valid.
 */
#include "engine/scene/registry.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/scene/behaviour.h"

namespace Tarvex::Engine {

// The result points into fields_, so a later AddField may invalidate it.
const FieldInfo* BehaviourType::FindField(std::string_view name) const {
    const auto found = std::ranges::find(fields_, name, &FieldInfo::name);
    return found == fields_.end() ? nullptr : &*found;
}

const OperationInfo* BehaviourType::FindOperation(std::string_view name) const {
    const auto found = std::ranges::find(operations_, name, &OperationInfo::name);
    return found == operations_.end() ? nullptr : &*found;
}

void BehaviourType::AddField(FieldInfo field) {
    if (FindField(field.name)) throw std::logic_error(fmt::format("{} describes '{}' twice", name_, field.name));
    fields_.push_back(std::move(field));
}

void BehaviourType::AddOperation(OperationInfo operation) {
    if (FindOperation(operation.name)) {
        throw std::logic_error(fmt::format("{} describes the operation '{}' twice", name_, operation.name));
    }
    operations_.push_back(std::move(operation));
}

Registry::Registry() = default;
Registry::~Registry() = default;

BehaviourType& Registry::Insert(std::unique_ptr<BehaviourType> type) {
    // Both checks come before any change, so a rejected type leaves the registry as it was.
    if (byName_.contains(type->name())) throw std::logic_error(fmt::format("'{}' is registered twice", type->name()));
    if (byType_.contains(type->type())) {
        throw std::logic_error(fmt::format("'{}' is registered under a second name", type->name()));
    }
    BehaviourType& inserted = *types_.emplace_back(std::move(type));
    byName_.emplace(inserted.name(), &inserted);
    byType_.emplace(inserted.type(), &inserted);
    return inserted;
}

const BehaviourType* Registry::Find(std::string_view name) const {
    // The map is keyed by std::string without heterogeneous lookup, so the view has to be copied
    // into a string first.
    const auto found = byName_.find(std::string(name));
    return found == byName_.end() ? nullptr : found->second;
}

const BehaviourType* Registry::Find(std::type_index type) const {
    const auto found = byType_.find(type);
    return found == byType_.end() ? nullptr : found->second;
}

const BehaviourType* Registry::TypeOf(const Behaviour& behaviour) const {
    // The match is exact: a class derived from an added one is not found through its base.
    return Find(std::type_index(typeid(behaviour)));
}

std::vector<const BehaviourType*> Registry::types() const {
    std::vector<const BehaviourType*> all;
    for (const auto& type : types_) all.push_back(type.get());
    return all;
}

}  // namespace Tarvex::Engine
