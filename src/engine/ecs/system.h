#pragma once

#include <deque>
#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/ecs/command_buffer.h"
#include "engine/ecs/query.h"

namespace Tarvex::Engine {

class World;
class SystemGroup;

/// Where a system stands in its group, before the order rules between members are applied.
enum class GroupPlace : uint8_t { Middle, First, Last };

/// A piece of per-frame logic in a World. The world creates it (GetOrCreateSystem), calls OnCreate once
/// at once, and OnDestroy once when the world ends. A group updates it every frame while it is enabled
/// and its requirements hold: with none it always updates; each RequireForUpdate or RequireAnyForUpdate
/// adds a condition that must hold.
class System {
public:
    System() = default;
    virtual ~System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    /// The world that made this system; throws std::logic_error for one made otherwise.
    World& world() const;
    /// The type's name, for messages.
    std::string_view Name() const { return name_; }
    /// The group that updates this system, or null for a root group or a system outside every group.
    SystemGroup* Group() const { return group_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    /// Enabled, and every requirement met.
    bool ShouldUpdate() const;

    /// OnUpdate when ShouldUpdate, then the playback of Commands(). An exception ends this update alone and
    /// is reported as a fault; what the system recorded until then is still played back.
    void Update();

    /// Order rules, applied by the group that holds both systems; a rule naming a system of another group
    /// has no effect. They may be given in the constructor or by whoever places the system.
    template <class Other>
    System& UpdateBefore() {
        AddRule(before_, typeid(Other));
        return *this;
    }
    template <class Other>
    System& UpdateAfter() {
        AddRule(after_, typeid(Other));
        return *this;
    }
    System& UpdateFirst() { return Place(GroupPlace::First); }
    System& UpdateLast() { return Place(GroupPlace::Last); }

protected:
    virtual void OnCreate() {}
    virtual void OnUpdate() = 0;
    virtual void OnDestroy() {}

    /// Updates only while `query` (a copy of it, so give it once it is made) matches some entity.
    void RequireForUpdate(const EntityQuery& query);
    /// Updates only while one of `queries` matches some entity.
    void RequireAnyForUpdate(std::vector<EntityQuery> queries);

    /// This system's own buffer, played back right after each of its updates.
    CommandBuffer& Commands() { return commands_; }

private:
    friend class World;
    friend class SystemGroup;

    void AddRule(std::vector<std::type_index>& rules, std::type_index other);
    System& Place(GroupPlace place);

    World* world_ = nullptr;
    std::string_view name_;
    std::type_index type_ = typeid(System);
    SystemGroup* group_ = nullptr;
    bool enabled_ = true;
    bool orderChanged_ = false;
    GroupPlace place_ = GroupPlace::Middle;
    std::vector<std::type_index> before_;
    std::vector<std::type_index> after_;
    std::vector<std::vector<EntityQuery>> requirements_;  // all must hold; one of each inner list
    CommandBuffer commands_;
};

/// Hands out command buffers and plays them all back, in the order handed out, whenever it updates.
/// Derive one type for each point of playback, for instance at the start and at the end of a group:
///
///     class EndSimulationCommands : public CommandBufferSystem {
///     public:
///         EndSimulationCommands() { UpdateLast(); }
///     };
class CommandBufferSystem : public System {
public:
    /// A buffer that lives until this system's next update has played it back.
    CommandBuffer& CreateCommandBuffer();

protected:
    void OnUpdate() override;

private:
    std::deque<CommandBuffer> pending_;  // a deque keeps the buffers where they are while more are made
};

}  // namespace Tarvex::Engine
