#pragma once

#include <cstddef>
#include <optional>
#include <typeinfo>
#include <unordered_map>

#include "engine/scene/behaviour.h"

namespace Tarvex::Engine {

/// `dynamic_cast<T*>(behaviour)`, remembered for each class of behaviour: objects are asked for their behaviours of
/// a kind many times a frame, and a failed cast walks the whole class hierarchy. The step from a class's
/// Behaviour part to its T part is the same for every object of that class, so it is worked out once a class (on
/// each thread, as objects are used on the main thread alone).
template <class T>
T* BehaviourCast(Behaviour* behaviour) {
    if (!behaviour) return nullptr;
    /// For each class met: how far its T part lies from its Behaviour part (either way), or none for a class
    /// that is no T.
    thread_local std::unordered_map<const std::type_info*, std::optional<std::ptrdiff_t>> offsets;
    const std::type_info* type = &typeid(*behaviour);
    auto found = offsets.find(type);
    if (found == offsets.end()) {
        T* cast = dynamic_cast<T*>(behaviour);
        std::optional<std::ptrdiff_t> offset;
        if (cast) offset = reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(behaviour);
        found = offsets.emplace(type, offset).first;
    }
    if (!found->second) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(behaviour) + *found->second);
}

}  // namespace Tarvex::Engine
