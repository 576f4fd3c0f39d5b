#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/ecs/component_store.h"
#include "engine/ecs/component_type.h"
#include "engine/ecs/entity.h"

namespace Tarvex::Engine {

class World;

/// A set of entities described by components: those that have every `with` type and no `without` type.
/// Every result comes in creation order of the entities: the only order that messages and snapshots have.
/// A query is a small value; it reads the world afresh on every call and lives no longer than its world.
class EntityQuery {
public:
    /// A query of no world matches nothing; systems keep one as a member until OnCreate assigns it.
    EntityQuery() = default;
    EntityQuery(World& world, std::vector<ComponentTypeId> with, std::vector<ComponentTypeId> without);

    std::vector<Entity> Entities() const;
    size_t Count() const;
    bool Any() const;
    /// The one entity that matches; throws EntityError when none or several do.
    Entity Single() const;
    bool Matches(Entity entity) const;
    /// "with A, B without C", for messages.
    std::string Describe() const;

protected:
    friend class World;

    /// One pass over the entities that match when it starts. Structural changes during the pass take effect
    /// at once: an entity that no longer matches when its turn comes is skipped, entities made meanwhile
    /// are not visited, and component values removed meanwhile stay readable until the outermost pass ends.
    class Pass {
    public:
        explicit Pass(const EntityQuery& query);
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

        std::span<const Entity> Entities() const { return *entities_; }
        bool StillMatches(Entity entity) const;

    private:
        const EntityQuery& query_;
        std::vector<Entity> none_;
        std::vector<Entity>* entities_;
        uint64_t revision_ = 0;
    };

    /// The store of a type that the query requires; null when no entity ever had that type.
    ComponentStore* StoreOf(ComponentTypeId type) const;
    /// The smallest store of the required types, or null when one of them has no holder.
    const ComponentStore* SmallestStore() const;
    /// Calls `found(entity)` for the matches in creation order while it returns true.
    template <class Found>
    void Search(Found&& found) const;
    void Collect(std::vector<Entity>& into) const;

    World* world_ = nullptr;
    std::vector<ComponentTypeId> with_;
    std::vector<ComponentTypeId> without_;
};

namespace Detail {
/// The value passed for a tag, which has no storage of its own.
template <class T>
T& TagValue() {
    static T value;
    return value;
}
}  // namespace Detail

/// A query that also hands out the values of its types Ts. Made by World::With.
template <Component... Ts>
class Query : public EntityQuery {
public:
    static_assert(sizeof...(Ts) > 0, "a query names at least one component type");

    Query() = default;
    explicit Query(World& world) : EntityQuery(world, {ComponentOf<Ts>().id...}, {}) {}

    /// Also requires Us, whose values are not handed out (tags, mostly).
    template <Component... Us>
    Query And() const {
        Query narrowed = *this;
        (narrowed.with_.push_back(ComponentOf<Us>().id), ...);
        return narrowed;
    }

    template <Component... Us>
    Query Without() const {
        Query narrowed = *this;
        (narrowed.without_.push_back(ComponentOf<Us>().id), ...);
        return narrowed;
    }

    /// Calls `visit(entity, Ts&...)` or `visit(Ts&...)` for every match, in creation order; see Pass for
    /// what structural changes during the pass do. The references are good until `visit` returns.
    template <class Visit>
    void Each(Visit&& visit) const {
        const Pass pass(*this);
        if (pass.Entities().empty()) return;
        const std::array<ComponentStore*, sizeof...(Ts)> stores{StoreOf(ComponentOf<Ts>().id)...};
        for (const Entity entity : pass.Entities()) {
            if (pass.StillMatches(entity)) Call(visit, entity, stores, std::index_sequence_for<Ts...>());
        }
    }

private:
    template <class Visit, size_t... I>
    static void Call(Visit& visit, Entity entity, const std::array<ComponentStore*, sizeof...(Ts)>& stores,
                     std::index_sequence<I...>) {
        if constexpr (std::is_invocable_v<Visit&, Entity, Ts&...>) {
            visit(entity, Value<Ts>(*stores[I], entity)...);
        } else {
            static_assert(std::is_invocable_v<Visit&, Ts&...>, "Each takes (Entity, Ts&...) or (Ts&...)");
            visit(Value<Ts>(*stores[I], entity)...);
        }
    }

    template <class T>
    static T& Value(const ComponentStore& store, Entity entity) {
        if constexpr (std::is_empty_v<T>) {
            return Detail::TagValue<T>();
        } else {
            return *static_cast<T*>(store.Find(entity.index));
        }
    }
};

}  // namespace Tarvex::Engine
