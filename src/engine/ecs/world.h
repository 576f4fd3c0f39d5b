#pragma once

// The entity framework. A World holds entities, their components and the systems that work on them.
//
// - An Entity is an index and a generation. A destroyed entity's handle stays safely dead: IsAlive is
//   false, reads throw EntityError, Destroy and Remove do nothing.
// - Components are plain values (types without members are tags). Each entity has at most one of each
//   type; adding one that is present keeps the present value.
// - Queries return entities in the order they were created, never in index order.
// - Structural changes (create, destroy, add, remove) take effect at once, also in the middle of a query's
//   Each: see EntityQuery::Pass. To make them later, record them in a CommandBuffer.
// - A reference to a component value stays good until that entity loses that component.
// - Everything runs on the thread that owns the world.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/ecs/command_buffer.h"
#include "engine/ecs/component_store.h"
#include "engine/ecs/query.h"
#include "engine/ecs/system.h"

namespace Tarvex::Engine {

class SystemGroup;

class World {
public:
    explicit World(std::string name = "World");
    /// Runs every system's OnDestroy, newest first, then ends the systems and the entities.
    virtual ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const std::string& Name() const { return name_; }

    /// The world that the application made the default, or null.
    static World* Default();
    void MakeDefault();

    // Entities.

    Entity Create();
    /// A new entity with these components.
    template <Component... Ts>
    Entity Create(Ts... components) {
        const Entity entity = Create();
        (AddValue(entity, ComponentOf<Ts>(), &components, true), ...);
        return entity;
    }
    /// Destroys the entity with its components; an entity that is not alive is left alone.
    void Destroy(Entity entity);
    /// Destroys every entity that `query` matches now, and says how many.
    size_t Destroy(const EntityQuery& query);
    bool IsAlive(Entity entity) const;
    size_t EntityCount() const { return aliveCount_; }

    // Components.

    /// Gives the entity a T unless it has one, and returns the one it has.
    template <Component T>
    T& Add(Entity entity, T value = {}) {
        return Reference<T>(AddValue(entity, ComponentOf<T>(), &value, true));
    }
    /// The same through a type known only at run time: a copy of `value`, or a default value when null.
    void Add(Entity entity, const ComponentInfo& type, const void* value = nullptr);

    /// Takes the T away and says whether there was one; an entity that is not alive is left alone.
    template <Component T>
    bool Remove(Entity entity) {
        return Remove(entity, ComponentOf<T>());
    }
    bool Remove(Entity entity, const ComponentInfo& type);

    template <Component T>
    bool Has(Entity entity) const {
        return Has(entity, ComponentOf<T>());
    }
    bool Has(Entity entity, const ComponentInfo& type) const;

    /// The entity's T; throws EntityError when the entity is not alive or has none.
    template <Component T>
    T& Get(Entity entity) {
        return Reference<T>(Value(entity, ComponentOf<T>()));
    }
    /// The entity's T, or null.
    template <Component T>
    T* Find(Entity entity) {
        if (!Has<T>(entity)) return nullptr;
        return &Get<T>(entity);
    }
    /// Replaces the entity's T; throws EntityError when the entity is not alive or has none.
    template <Component T>
    void Set(Entity entity, T value) {
        Get<T>(entity) = std::move(value);
    }

    // Singletons: a component type that exactly one entity holds.

    /// The one entity with a T; throws EntityError when none or several have one.
    template <Component T>
    Entity GetSingletonEntity() {
        return With<T>().Single();
    }
    template <Component T>
    T& GetSingleton() {
        return Get<T>(GetSingletonEntity<T>());
    }
    template <Component T>
    void SetSingleton(T value) {
        GetSingleton<T>() = std::move(value);
    }

    /// The entities with all of Ts, handing out their Ts; narrow it with And and Without.
    template <Component... Ts>
    Query<Ts...> With() {
        return Query<Ts...>(*this);
    }

    // Systems.

    /// The world's one T, created (and its OnCreate run) on first request. When OnCreate throws, the
    /// system is dropped and the exception goes to the caller.
    template <std::derived_from<System> T>
    T& GetOrCreateSystem() {
        if (System* found = FindSystem(typeid(T))) return static_cast<T&>(*found);
        return static_cast<T&>(Adopt(std::make_unique<T>(), typeid(T), Detail::SpelledTypeName<T>()));
    }
    template <std::derived_from<System> T>
    T* GetExistingSystem() const {
        return static_cast<T*>(FindSystem(typeid(T)));
    }

    /// Adds G to the groups that Update runs, in the order added, and returns it. A member of another
    /// group cannot be a root group too (std::logic_error).
    template <std::derived_from<SystemGroup> G>
    G& AddRootGroup() {
        G& group = GetOrCreateSystem<G>();
        AddRoot(group);
        return group;
    }
    /// Updates the root groups in order: the world's frame.
    void Update();

private:
    friend class EntityQuery;
    friend class CommandBuffer;
    friend class SystemGroup;

    struct Slot {
        uint32_t generation = 0;
        bool alive = false;
        uint64_t creation = 0;
    };

    template <class T>
    static T& Reference(void* value) {
        if constexpr (std::is_empty_v<T>) {
            return Detail::TagValue<T>();
        } else {
            return *static_cast<T*>(value);
        }
    }

    const Slot& AliveSlot(Entity entity, std::string_view action, const ComponentInfo& type) const;
    void* AddValue(Entity entity, const ComponentInfo& type, void* from, bool move);
    void* Value(Entity entity, const ComponentInfo& type) const;
    ComponentStore* StoreOf(ComponentTypeId type) const {
        return type < stores_.size() ? stores_[type].get() : nullptr;
    }
    ComponentStore& StoreFor(const ComponentInfo& type);
    void Changed() { ++revision_; }

    // A pass over a query holds the world's removed values until the outermost pass ends.
    std::vector<Entity>& BeginPass();
    void EndPass();

    System* FindSystem(std::type_index type) const;
    System& Adopt(std::unique_ptr<System> system, std::type_index type, std::string_view name);
    void AddRoot(SystemGroup& group);

    std::string name_;
    std::vector<Slot> slots_;  // slot 0 is never used, so that the default Entity names none
    std::vector<uint32_t> freeIndexes_;
    size_t aliveCount_ = 0;
    uint64_t nextCreation_ = 1;
    uint64_t revision_ = 0;                                // counts structural changes
    std::vector<std::unique_ptr<ComponentStore>> stores_;  // by component type id
    std::deque<std::vector<Entity>> passEntities_;         // one list per nested pass; a deque keeps them in place
    size_t passDepth_ = 0;

    std::vector<std::unique_ptr<System>> systems_;  // in creation order
    std::unordered_map<std::type_index, System*> systemsByType_;
    std::vector<SystemGroup*> roots_;
};

}  // namespace Tarvex::Engine
