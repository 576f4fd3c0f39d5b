#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>
#include <type_traits>

#include "engine/core/namespace.h"

namespace Tarvex::Engine {

/// Dense, process-wide numbers of the component types, given on first use.
using ComponentTypeId = uint32_t;

/// What the world needs to know of a component type without its C++ type: its size and how to make,
/// copy, move and end a value in raw memory. A type without members is a tag: it has no storage.
struct ComponentInfo {
    ComponentTypeId id;
    std::string_view name;  // the type as the compiler spells it, for messages
    size_t size;
    size_t alignment;
    bool isTag;
    void (*construct)(void* at);
    void (*copy)(void* at, const void* from);
    void (*move)(void* at, void* from);
    void (*moveAssign)(void* to, void* from);
    void (*destroy)(void* at);
};

/// A component is a value: default-constructible, copyable, assignable, and not a pointer or const type.
template <class T>
concept Component =
    std::is_object_v<T> && !std::is_const_v<T> && !std::is_pointer_v<T> && std::is_default_constructible_v<T> &&
    std::is_copy_constructible_v<T> && std::is_move_assignable_v<T> && std::is_nothrow_destructible_v<T>;

namespace Detail {

template <class T>
constexpr std::string_view SpelledTypeName() {
    std::string_view text = __PRETTY_FUNCTION__;  // "... SpelledTypeName() [T = Some::Type]"
    const auto start = text.find("T = ") + 4;
    return text.substr(start, text.size() - start - 1);
}

/// Gives `info` its id and keeps it for the life of the process. Thread-safe: first uses may come from any thread.
const ComponentInfo& Enlist(ComponentInfo info);

template <Component T>
ComponentInfo MakeComponentInfo() {
    ComponentInfo info{};
    info.name = SpelledTypeName<T>();
    info.isTag = std::is_empty_v<T>;
    info.size = info.isTag ? 0 : sizeof(T);
    info.alignment = alignof(T);
    info.construct = [](void* at) { new (at) T(); };
    info.copy = [](void* at, const void* from) { new (at) T(*static_cast<const T*>(from)); };
    info.move = [](void* at, void* from) { new (at) T(std::move(*static_cast<T*>(from))); };
    info.moveAssign = [](void* to, void* from) { *static_cast<T*>(to) = std::move(*static_cast<T*>(from)); };
    info.destroy = [](void* at) { static_cast<T*>(at)->~T(); };
    return info;
}

}  // namespace Detail

/// The description of component type T.
template <Component T>
const ComponentInfo& ComponentOf() {
    static const ComponentInfo& info = Detail::Enlist(Detail::MakeComponentInfo<T>());
    return info;
}

/// The component type with this id; ids come from ComponentOf, so an unknown id is a programming error.
const ComponentInfo& ComponentById(ComponentTypeId id);

/// Makes a component type findable by a name, so that records named in data can be attached without
/// their C++ type. Naming the same type twice under one name is harmless; giving a name that another
/// type holds throws std::logic_error.
void RegisterComponentName(std::string_view name, const ComponentInfo& type);

template <Component T>
void RegisterComponentName(std::string_view name) {
    RegisterComponentName(name, ComponentOf<T>());
}

/// The type registered under `name`, or null.
const ComponentInfo* FindComponent(std::string_view name);

}  // namespace Tarvex::Engine
