/*
 * Keeps entities as reusable slots, component values in one store per type id, and the systems
 * that run over them. Structural changes call Changed, so that open query passes can notice them.
 * The depth of open passes also governs removal: while it is above zero, stores are told to hold
 * back removed values, and the end of the outermost pass frees them. Update runs the root groups
 * in the order they were added.
 */
#include "engine/ecs/world.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/fault.h"
#include "engine/ecs/system_group.h"

namespace Tarvex::Engine {
namespace {

World* defaultWorld = nullptr;

}  // namespace

// The slot made here is never handed out: the first entity gets index 1, and index 0 stays with
// the null handle.
World::World(std::string name) : name_(std::move(name)), slots_(1) {}

World::~World() {
    // Each OnDestroy is called before the first system is freed, so one system can still use
    // another here.
    for (size_t i = systems_.size(); i-- > 0;) {  // by index: OnDestroy may still ask for systems
        System& system = *systems_[i];
        Guarded(system.Name(), [&] { system.OnDestroy(); });
    }
    // The plain pointers go first, so that a lookup made from a system's destructor finds nothing
    // rather than a freed system.
    roots_.clear();
    systemsByType_.clear();
    while (!systems_.empty()) systems_.pop_back();  // newest first, while the entities still exist
    if (defaultWorld == this) defaultWorld = nullptr;
}

World* World::Default() { return defaultWorld; }

void World::MakeDefault() { defaultWorld = this; }

Entity World::Create() {
    uint32_t index;
    if (!freeIndexes_.empty()) {
        index = freeIndexes_.back();
        freeIndexes_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    // The new generation is what makes old handles stale: once index 5 is reused as (5:2), a kept
    // (5:1) no longer compares equal in IsAlive.
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;  // never 0: see CommandBuffer
    slot.alive = true;
    // Indexes are reused and say nothing about age. This rising number does, and stores receive it
    // with the index.
    slot.creation = nextCreation_++;
    ++aliveCount_;
    Changed();
    return {index, slot.generation};
}

void World::Destroy(Entity entity) {
    if (!IsAlive(entity)) return;
    Slot& slot = slots_[entity.index];
    for (const auto& store : stores_) {
        if (store) store->Remove(entity.index, slot.creation, passDepth_ > 0);
    }
    slot.alive = false;
    freeIndexes_.push_back(entity.index);
    --aliveCount_;
    Changed();
}

size_t World::Destroy(const EntityQuery& query) {
    // A query of no world is let through; it matches nothing, so the result is 0.
    if (query.world_ && query.world_ != this) throw std::logic_error("Destroy: the query belongs to another world");
    // The matches are listed first because each Destroy alters the stores that a search would be
    // walking.
    const std::vector<Entity> doomed = query.Entities();
    for (const Entity entity : doomed) Destroy(entity);
    return doomed.size();
}

bool World::IsAlive(Entity entity) const {
    // The range check must come first, since the handle's index is used to read the slot.
    return entity.index < slots_.size() && slots_[entity.index].alive &&
           slots_[entity.index].generation == entity.generation;
}

void World::Add(Entity entity, const ComponentInfo& type, const void* value) {
    // The cast merely fits the signature shared with moving; false asks for a copy.
    AddValue(entity, type, const_cast<void*>(value), false);
}

bool World::Remove(Entity entity, const ComponentInfo& type) {
    ComponentStore* store = StoreOf(type.id);
    if (!store || !IsAlive(entity)) return false;
    if (!store->Remove(entity.index, slots_[entity.index].creation, passDepth_ > 0)) return false;
    Changed();
    return true;
}

bool World::Has(Entity entity, const ComponentInfo& type) const {
    const ComponentStore* store = StoreOf(type.id);
    return store && IsAlive(entity) && store->Has(entity.index);
}

const World::Slot& World::AliveSlot(Entity entity, std::string_view action, const ComponentInfo& type) const {
    if (!IsAlive(entity)) {
        throw EntityError(fmt::format("{} {}: {} is not alive in world \"{}\"", action, type.name, entity, name_));
    }
    return slots_[entity.index];
}

void* World::AddValue(Entity entity, const ComponentInfo& type, void* from, bool move) {
    const Slot& slot = AliveSlot(entity, "Add", type);
    const auto [value, added] = StoreFor(type).Add(entity.index, slot.creation, from, move);
    // Giving a value for a component the entity already has is not a structural change, so open
    // passes need no recheck.
    if (added) Changed();
    return value;
}

void* World::Value(Entity entity, const ComponentInfo& type) const {
    AliveSlot(entity, "Get", type);
    const ComponentStore* store = StoreOf(type.id);
    if (!store || !store->Has(entity.index)) throw EntityError(fmt::format("{} has no {}", entity, type.name));
    return store->Find(entity.index);
}

ComponentStore& World::StoreFor(const ComponentInfo& type) {
    // Ids are shared by the whole process, so growing to reach one may leave null places for types
    // this world does not use. That is why loops over the stores test each pointer.
    if (type.id >= stores_.size()) stores_.resize(type.id + 1);
    auto& store = stores_[type.id];
    if (!store) store = std::make_unique<ComponentStore>(type);
    return *store;
}

std::vector<Entity>& World::BeginPass() {
    // Each nesting depth has its own list, so a pass started inside another does not overwrite the
    // outer snapshot. Lists are kept and cleared, which reuses their memory.
    if (passDepth_ == passEntities_.size()) passEntities_.emplace_back();
    std::vector<Entity>& entities = passEntities_[passDepth_++];
    entities.clear();
    return entities;
}

void World::EndPass() {
    // With two passes nested, the inner one brings the depth to 1 and returns, because the outer
    // visit may still hold references to removed values.
    if (--passDepth_ > 0) return;
    for (const auto& store : stores_) {
        if (store && store->HasRetired()) store->FreeRetired();
    }
}

System* World::FindSystem(std::type_index type) const {
    const auto found = systemsByType_.find(type);
    return found == systemsByType_.end() ? nullptr : found->second;
}

System& World::Adopt(std::unique_ptr<System> owned, std::type_index type, std::string_view name) {
    System& system = *owned;
    system.world_ = this;
    system.type_ = type;
    system.name_ = name;
    systems_.push_back(std::move(owned));
    // Registered before OnCreate, so a lookup made during it, even by another system it brings in,
    // already finds this one.
    systemsByType_.emplace(type, &system);
    try {
        system.OnCreate();
    } catch (...) {
        systemsByType_.erase(type);
        // Searched by address, since OnCreate may have added further systems behind this one,
        // which stay.
        std::erase_if(systems_, [&](const auto& kept) { return kept.get() == &system; });
        throw;
    }
    return system;
}

void World::AddRoot(SystemGroup& group) {
    if (group.Group()) {
        throw std::logic_error(
            fmt::format("{} is a member of {} and cannot be a root group", group.Name(), group.Group()->Name()));
    }
    // A group that is already a root is not added again, so it is updated once per round.
    if (std::ranges::find(roots_, &group) == roots_.end()) roots_.push_back(&group);
}

void World::Update() {
    for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->Update();  // by index: a root may be added meanwhile
}

}  // namespace Tarvex::Engine
