#include "engine/ecs/command_buffer.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/fault.h"
#include "engine/ecs/world.h"

namespace Tarvex::Engine {

/// The recorded values, in blocks that never move, so that any type may live in them.
class CommandBuffer::Values {
public:
    // The values sit in raw memory, so their destructors must run before the blocks are released.
    ~Values() { Clear(); }

    void* Take(const ComponentInfo& type, const void* from, bool move) {
        void* at = Room(type.size, type.alignment);
        if (move) {
            // Only the Add and Set templates ask for a move, and they pass their own by-value
            // parameter, so casting away const touches no caller's object.
            type.move(at, const_cast<void*>(from));
        } else {
            type.copy(at, from);
        }
        // A value is listed only once its constructor has finished, so Clear never destroys one
        // that failed to build.
        held_.push_back({&type, at});
        return at;
    }

    void Clear() {
        for (const Held& value : held_) value.type->destroy(value.at);
        held_.clear();
        // The values are destroyed above, while every block still exists.
        blocks_.resize(std::min<size_t>(blocks_.size(), 1));  // keep one block for the next frame
        used_ = 0;
    }

private:
    static constexpr size_t kBlockBytes = 16 * 1024;
    static constexpr size_t kBlockAlignment = 64;

    struct BlockDeleter {
        // Memory from the aligned operator new must go back through the matching aligned delete.
        void operator()(std::byte* block) const { ::operator delete(block, std::align_val_t(kBlockAlignment)); }
    };
    struct Block {
        std::unique_ptr<std::byte, BlockDeleter> memory;
        size_t size;
    };
    struct Held {
        const ComponentInfo* type;
        void* at;
    };

    void* Room(size_t size, size_t alignment) {
        if (alignment > kBlockAlignment) throw std::logic_error("component alignment above 64 bytes");
        if (!blocks_.empty()) {
            // Rounds up to the next multiple: with 10 bytes used and alignment 8, the value starts
            // at 16. Aligning the offset is enough because blocks start at multiples of 64.
            const size_t start = (used_ + alignment - 1) / alignment * alignment;
            if (start + size <= blocks_.back().size) {
                used_ = start + size;
                return blocks_.back().memory.get() + start;
            }
        }
        const size_t bytes = std::max(size, kBlockBytes);
        auto* memory = static_cast<std::byte*>(::operator new(bytes, std::align_val_t(kBlockAlignment)));
        // A large value gets a block of its own; the current block stays the one to fill.
        if (bytes > kBlockBytes && !blocks_.empty()) {
            // Inserted before the last block, because `used_` describes the last block only.
            blocks_.insert(blocks_.end() - 1, Block{decltype(Block::memory)(memory), bytes});
            return memory;
        }
        // What was left of the previous block stays unused until Clear.
        blocks_.push_back(Block{decltype(Block::memory)(memory), bytes});
        used_ = size;
        return memory;
    }

    std::vector<Block> blocks_;
    size_t used_ = 0;  // in the last block
    std::vector<Held> held_;
};

CommandBuffer::CommandBuffer() : values_(std::make_unique<Values>()) {}
// These are defined here because the header only declares Values, and unique_ptr needs the whole
// type to delete it.
CommandBuffer::~CommandBuffer() = default;
CommandBuffer::CommandBuffer(CommandBuffer&&) noexcept = default;
CommandBuffer& CommandBuffer::operator=(CommandBuffer&&) noexcept = default;

Entity CommandBuffer::Create() {
    // A stand-in: generation 0, which no live entity has, and the number of the Create within this buffer.
    const Entity standIn{++created_, 0};
    commands_.push_back({Operation::Create, standIn, nullptr, nullptr});
    return standIn;
}

void CommandBuffer::Destroy(Entity entity) { commands_.push_back({Operation::Destroy, entity, nullptr, nullptr}); }

void CommandBuffer::Add(Entity entity, const ComponentInfo& type, const void* value) {
    Record(Operation::Add, entity, type, value, false);
}

void CommandBuffer::Remove(Entity entity, const ComponentInfo& type) {
    commands_.push_back({Operation::Remove, entity, &type, nullptr});
}

bool CommandBuffer::IsEmpty() const { return commands_.empty(); }

size_t CommandBuffer::Size() const { return commands_.size(); }

void CommandBuffer::Record(Operation operation, Entity entity, const ComponentInfo& type, const void* value,
                           bool move) {
    if (!values_) values_ = std::make_unique<Values>();  // moved from, and used again
    // A tag or a missing value is recorded as null. The command keeps the address of `type`, so
    // the ComponentInfo must outlive it.
    void* kept = value && !type.isTag ? values_->Take(type, value, move) : nullptr;
    commands_.push_back({operation, entity, &type, kept});
}

void CommandBuffer::Playback(World& world) {
    std::vector<Entity> made;
    made.reserve(created_);
    for (const Command& command : commands_) {
        Guarded("command buffer playback", [&] { Play(world, command, made); });
    }
    // Values that were moved from are still objects, and Clear runs their destructors too.
    Clear();
}

void CommandBuffer::Play(World& world, const Command& command, std::vector<Entity>& made) const {
    Entity entity = command.entity;
    if (entity.generation == 0 && entity.index != 0 && command.operation != Operation::Create) {
        // A stand-in made by an earlier Create of this buffer.
        if (entity.index > made.size()) throw EntityError(fmt::format("{} is not an entity of this buffer", entity));
        entity = made[entity.index - 1];
    }
    switch (command.operation) {
        case Operation::Create: made.push_back(world.Create()); break;
        case Operation::Destroy: world.Destroy(entity); break;
        case Operation::Add: world.AddValue(entity, *command.type, command.value, true); break;
        case Operation::Set: {
            void* value = world.Value(entity, *command.type);
            if (value) command.type->moveAssign(value, command.value);
            break;
        }
        case Operation::Remove: world.Remove(entity, *command.type); break;
    }
}

void CommandBuffer::Clear() {
    commands_.clear();
    // A buffer that was moved from has no Values.
    if (values_) values_->Clear();
    // The numbering must restart together with the command list, since each Playback begins with
    // an empty `made`.
    created_ = 0;
}

}  // namespace Tarvex::Engine
