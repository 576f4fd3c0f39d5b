#pragma once

#include <fmt/format.h>

#include <compare>
#include <cstdint>
#include <functional>
#include <stdexcept>

#include "engine/core/namespace.h"

namespace Tarvex::Engine {

/// A handle to an entity of a World: an index that the world reuses, and the generation of that use.
/// A handle outlives its entity safely: the world reads it as not alive once the entity is destroyed,
/// even after the index has been given to a newer entity. The default handle names no entity.
struct Entity {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNull() const { return index == 0 && generation == 0; }
    friend constexpr bool operator==(Entity, Entity) = default;
    friend constexpr auto operator<=>(Entity, Entity) = default;
};

/// Using an entity that is not alive, or a component that it does not have.
class EntityError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace Tarvex::Engine

template <>
struct std::hash<Tarvex::Engine::Entity> {
    size_t operator()(Tarvex::Engine::Entity entity) const noexcept {
        return std::hash<uint64_t>()(uint64_t(entity.generation) << 32 | entity.index);
    }
};

/// Writes "Entity(index:generation)".
template <>
struct fmt::formatter<Tarvex::Engine::Entity> : fmt::formatter<std::string_view> {
    auto format(Tarvex::Engine::Entity entity, format_context& context) const {
        return fmt::format_to(context.out(), "Entity({}:{})", entity.index, entity.generation);
    }
};
