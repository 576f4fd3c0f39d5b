/*
 * Answers queries by walking the smallest store among the required types and testing each holder
 * against the other stores. Search does the walk: Collect gathers its matches for Entities and
 * Pass, while Any stops at the first. Matches tests a single entity without a walk. Pass takes a
 * snapshot into a list lent by the world and compares world revisions to avoid needless rechecks.
 */
#include "engine/ecs/query.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>

#include "engine/ecs/world.h"

namespace Tarvex::Engine {

EntityQuery::EntityQuery(World& world, std::vector<ComponentTypeId> with, std::vector<ComponentTypeId> without)
    : world_(&world), with_(std::move(with)), without_(std::move(without)) {}

// Also null when no type is required, so a query with nothing but excluded types matches no
// entity, in agreement with Matches. Of stores with 500, 20 and 80 holders, the one with 20 is
// chosen, and the walk takes 20 steps at most.
const ComponentStore* EntityQuery::SmallestStore() const {
    if (!world_) return nullptr;
    const ComponentStore* smallest = nullptr;
    for (const ComponentTypeId type : with_) {
        const ComponentStore* store = StoreOf(type);
        if (!store || store->Size() == 0) return nullptr;
        if (!smallest || store->Size() < smallest->Size()) smallest = store;
    }
    return smallest;
}

template <class Found>
void EntityQuery::Search(Found&& found) const {
    // The smallest required store lists its holders in creation order already; its holders are alive.
    const ComponentStore* smallest = SmallestStore();
    if (!smallest) return;
    // Up to eight types are handled without a heap allocation; 6 required and 3 excluded make 9
    // and go to the vector.
    constexpr size_t kInline = 8;
    std::array<const ComponentStore*, kInline> inlineStores{};
    std::vector<const ComponentStore*> manyStores;
    const size_t count = with_.size() + without_.size();
    if (count > kInline) manyStores.resize(count);
    const ComponentStore** stores = count > kInline ? manyStores.data() : inlineStores.data();
    size_t withCount = 0;
    for (const ComponentTypeId type : with_) {
        // The walked store is left out, since its members have that type anyway. The others are
        // not null here: SmallestStore would have returned null for a missing one.
        if (const ComponentStore* store = StoreOf(type); store != smallest) stores[withCount++] = store;
    }
    size_t withoutCount = 0;
    for (const ComponentTypeId type : without_) {
        // Excluded stores follow the required ones in the same array. A type without a store has
        // no holders and so excludes nothing.
        if (const ComponentStore* store = StoreOf(type)) stores[withCount + withoutCount++] = store;
    }
    const auto holds = [&](uint32_t index) {
        for (size_t i = 0; i < withCount; ++i) {
            if (!stores[i]->Has(index)) return false;
        }
        for (size_t i = withCount; i < withCount + withoutCount; ++i) {
            if (stores[i]->Has(index)) return false;
        }
        return true;
    };
    for (const ComponentStore::Member& member : smallest->Members()) {
        if (member.IsGone() || !holds(member.index)) continue;
        // A member carries the index alone; the slot supplies the generation that completes the
        // handle.
        if (!found(Entity{member.index, world_->slots_[member.index].generation})) return;
    }
}

void EntityQuery::Collect(std::vector<Entity>& into) const {
    Search([&](Entity entity) {
        into.push_back(entity);
        return true;
    });
}

bool EntityQuery::Matches(Entity entity) const {
    if (!world_ || with_.empty() || !world_->IsAlive(entity)) return false;
    for (const ComponentTypeId type : with_) {
        const ComponentStore* store = StoreOf(type);
        if (!store || !store->Has(entity.index)) return false;
    }
    for (const ComponentTypeId type : without_) {
        const ComponentStore* store = StoreOf(type);
        if (store && store->Has(entity.index)) return false;
    }
    return true;
}

std::vector<Entity> EntityQuery::Entities() const {
    std::vector<Entity> entities;
    Collect(entities);
    return entities;
}

size_t EntityQuery::Count() const {
    // With one required type and no exclusion each holder matches, so the store's size is the
    // answer without a walk.
    if (without_.empty() && with_.size() == 1) {
        const ComponentStore* store = StoreOf(with_.front());
        return store ? store->Size() : 0;
    }
    return Entities().size();
}

bool EntityQuery::Any() const {
    bool any = false;
    // The assignment yields true and its negation false, which ends the search at the first match.
    Search([&](Entity) { return !(any = true); });
    return any;
}

Entity EntityQuery::Single() const {
    const std::vector<Entity> found = Entities();
    if (found.size() != 1) {
        throw EntityError(fmt::format("expected one entity {}, found {}", Describe(), found.size()));
    }
    return found.front();
}

std::string EntityQuery::Describe() const {
    const auto names = [](const std::vector<ComponentTypeId>& types) {
        std::vector<std::string_view> spelled;
        for (const ComponentTypeId type : types) spelled.push_back(ComponentById(type).name);
        return fmt::format("{}", fmt::join(spelled, ", "));
    };
    std::string text = "with " + names(with_);
    if (!without_.empty()) text += " without " + names(without_);
    return text;
}

ComponentStore* EntityQuery::StoreOf(ComponentTypeId type) const { return world_ ? world_->StoreOf(type) : nullptr; }

// The query is kept by reference and must outlive the pass. Without a world, the pass reads its
// own empty list.
EntityQuery::Pass::Pass(const EntityQuery& query) : query_(query), entities_(&none_) {
    if (!query.world_) return;
    entities_ = &query.world_->BeginPass();
    query.Collect(*entities_);
    revision_ = query.world_->revision_;
}

EntityQuery::Pass::~Pass() {
    if (query_.world_) query_.world_->EndPass();
}

bool EntityQuery::Pass::StillMatches(Entity entity) const {
    // An equal revision means the snapshot still holds, so the usual case costs one comparison.
    // Once it differs, each remaining entity is tested again.
    return query_.world_->revision_ == revision_ || query_.Matches(entity);
}

}  // namespace Tarvex::Engine
