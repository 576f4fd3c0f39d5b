#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/ecs/component_type.h"
#include "engine/ecs/entity.h"

namespace Tarvex::Engine {

class World;

/// Structural changes recorded now and made later, in the order recorded, by Playback.
///
/// `Create` hands out a stand-in entity that this buffer's later commands may use; playback replaces it by
/// the entity it makes. The stand-in is not alive in any world and means nothing to another buffer.
/// Values are taken in when recorded.
///
/// Playback makes each change as World does at once, with one difference: a command that World would
/// refuse (adding to or setting on an entity that is no longer alive, setting a component the entity
/// lacks) is reported as a fault and skipped, and playback goes on. Destroying or removing from an entity
/// that is already gone does nothing, as it does in World.
class CommandBuffer {
public:
    CommandBuffer();
    ~CommandBuffer();
    CommandBuffer(CommandBuffer&&) noexcept;
    CommandBuffer& operator=(CommandBuffer&&) noexcept;

    Entity Create();
    void Destroy(Entity entity);

    /// Adds at playback; an entity that has T by then keeps its value.
    template <Component T>
    void Add(Entity entity, T value = {}) {
        Record(Operation::Add, entity, ComponentOf<T>(), &value, true);
    }
    /// The same through a type known only at run time; `value` (copied now) null means a default value.
    void Add(Entity entity, const ComponentInfo& type, const void* value = nullptr);

    template <Component T>
    void Set(Entity entity, T value) {
        Record(Operation::Set, entity, ComponentOf<T>(), &value, true);
    }

    template <Component T>
    void Remove(Entity entity) {
        Remove(entity, ComponentOf<T>());
    }
    void Remove(Entity entity, const ComponentInfo& type);

    bool IsEmpty() const;
    size_t Size() const;

    /// Makes the recorded changes in `world` and empties the buffer.
    void Playback(World& world);
    void Clear();

private:
    enum class Operation : uint8_t { Create, Destroy, Add, Set, Remove };
    struct Command {
        Operation operation;
        Entity entity;
        const ComponentInfo* type;
        void* value;  // in values_, or null
    };
    class Values;

    /// Records a command; a non-null `value` is copied or moved into the buffer.
    void Record(Operation operation, Entity entity, const ComponentInfo& type, const void* value, bool move);
    void Play(World& world, const Command& command, std::vector<Entity>& made) const;

    std::vector<Command> commands_;
    std::unique_ptr<Values> values_;
    uint32_t created_ = 0;
};

}  // namespace Tarvex::Engine
