#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/content_node.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/content_names.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"

namespace Tarvex::Engine {

class Registry;

/// What reading one object tree from content needs besides the text: the registry, and the references that wait
/// until the whole tree is built.
class LoadContext {
public:
    /// Without `names`, what fields name is not checked.
    explicit LoadContext(const Registry& registry, const ContentNames* names = nullptr)
        : registry_(registry), names_(names) {}

    const Registry& registry() const { return registry_; }

    /// Checks, once the tree is built, that the text (or every text of a list) names a `kind` that exists: among
    /// the names given, or made by a field of this tree. An empty text names nothing. Without names, nothing.
    void CheckName(NameKind kind, const ContentNode& value);
    /// A name that a field of this tree makes (DefinesName).
    void DefineName(NameKind kind, const ContentNode& value);
    /// The object whose behaviour is being read; references start from it.
    Object& owner() const;
    void SetOwner(Object& owner) { owner_ = &owner; }

    /// Runs `resolve` once the tree is built, with the owner of now. It may throw a ContentError.
    void Defer(std::function<void(Object& owner)> resolve) { deferred_.push_back({&owner(), std::move(resolve)}); }
    void ResolveAll();

private:
    struct Deferred {
        Object* owner;
        std::function<void(Object&)> resolve;
    };
    void CheckOneName(NameKind kind, const ContentNode& text) const;

    const Registry& registry_;
    const ContentNames* names_;
    ContentNames defined_;
    Object* owner_ = nullptr;
    std::vector<Deferred> deferred_;
};

/// Originals and their copies while a subtree is cloned.
class CloneMap {
public:
    void Add(const Object& original, Object& copy) { objects_[&original] = &copy; }
    /// The copy of an object inside the cloned subtree, or the object itself when it is outside.
    Object* Map(Object* original) const;
    Behaviour* Map(Behaviour* original) const;
    Transform* Map(Transform* original) const;
    /// For references to a class or interface: the matching behaviour of the copy.
    template <class T>
    Ref<T> MapRef(const Ref<T>& original) const;

private:
    std::unordered_map<const Object*, Object*> objects_;
};

/// The object at `path` from `owner` (the node's text), or a ContentError at the node.
Object& ResolvePath(Object& owner, const ContentNode& path);
/// `Behaviour` lookups that name what is missing.
[[noreturn]] void FailMissingBehaviour(const ContentNode& path, const Object& target, std::string_view wanted);

template <class T>
struct FieldCodec;

template <class T>
concept FieldCodecFor =
    requires(T& value, const T& original, const ContentNode& node, LoadContext& context, const CloneMap& map) {
        FieldCodec<T>::Read(value, node, context);
        FieldCodec<T>::Copy(original, value, map);
    };

/// Plain values: read now, copied as they are.
template <class T>
struct PlainFieldCodec {
    static void Copy(const T& from, T& to, const CloneMap&) { to = from; }
};

template <>
struct FieldCodec<bool> : PlainFieldCodec<bool> {
    static void Read(bool& value, const ContentNode& node, LoadContext&) { value = node.AsBool(); }
};

template <class T>
    requires(std::integral<T> && !std::same_as<T, bool>)
struct FieldCodec<T> : PlainFieldCodec<T> {
    static void Read(T& value, const ContentNode& node, LoadContext&) { value = node.AsInt<T>(); }
};

template <std::floating_point T>
struct FieldCodec<T> : PlainFieldCodec<T> {
    static void Read(T& value, const ContentNode& node, LoadContext&) { value = static_cast<T>(node.AsDouble()); }
};

template <>
struct FieldCodec<std::string> : PlainFieldCodec<std::string> {
    static void Read(std::string& value, const ContentNode& node, LoadContext&) { value = node.AsString(); }
};

template <>
struct FieldCodec<Vec2> : PlainFieldCodec<Vec2> {
    static void Read(Vec2& value, const ContentNode& node, LoadContext&) { value = node.AsVec2(); }
};

template <>
struct FieldCodec<Vec3> : PlainFieldCodec<Vec3> {
    static void Read(Vec3& value, const ContentNode& node, LoadContext&) { value = node.AsVec3(); }
};

template <>
struct FieldCodec<Vec4> : PlainFieldCodec<Vec4> {
    static void Read(Vec4& value, const ContentNode& node, LoadContext&) { value = node.AsVec4(); }
};

template <>
struct FieldCodec<Color> : PlainFieldCodec<Color> {
    static void Read(Color& value, const ContentNode& node, LoadContext&) { value = node.AsColor(); }
};

template <class T>
    requires std::is_enum_v<T>
struct FieldCodec<T> : PlainFieldCodec<T> {
    static void Read(T& value, const ContentNode& node, LoadContext&) { value = ReadEnum<T>(node); }
};

template <FieldCodecFor T>
struct FieldCodec<std::vector<T>> {
    static void Read(std::vector<T>& list, const ContentNode& node, LoadContext& context) {
        const auto& items = node.Items();
        list.clear();
        list.resize(items.size());  // sized first: deferred references point into the elements
        for (size_t i = 0; i < items.size(); ++i) FieldCodec<T>::Read(list[i], items[i], context);
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, const CloneMap& map) {
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) FieldCodec<T>::Copy(from[i], to[i], map);
    }
};

/// A reference: the path of an object from the owner. Null leaves it empty; a path that leads nowhere, or to an
/// object without the wanted behaviour, is an error.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(Ref<T>& value, const ContentNode& node, LoadContext& context) {
        value = {};
        if (node.IsNull()) return;
        node.AsString();
        context.Defer([&value, node](Object& owner) {
            Object& target = ResolvePath(owner, node);
            if constexpr (std::same_as<T, Object>) {
                value = Ref<Object>(target);
            } else if constexpr (std::same_as<T, Transform>) {
                value = Ref<Transform>(target.transform());
            } else {
                value = target.Get<T>();
                if (!value) FailMissingBehaviour(node, target, Detail::ClassName<T>());
            }
        });
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, const CloneMap& map) { to = map.MapRef(from); }
};

template <class T>
Ref<T> CloneMap::MapRef(const Ref<T>& original) const {
    T* target = original.Get();
    if (!target) return {};
    if constexpr (std::same_as<T, Object>) {
        return Ref<Object>(Map(target));
    } else if constexpr (std::same_as<T, Transform>) {
        return Ref<Transform>(Map(target));
    } else {
        auto* behaviour = dynamic_cast<Behaviour*>(target);
        Behaviour* copy = behaviour ? Map(behaviour) : nullptr;
        T* cast = dynamic_cast<T*>(copy);
        return cast ? Ref<T>(cast, copy) : original;
    }
}

}  // namespace Tarvex::Engine
