#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/content_names.h"
#include "engine/scene/operation_argument.h"

namespace Tarvex::Engine {

class CloneMap;
class ContentNode;
class LoadContext;
template <class T>
class Schema;

/// A field that content may set (see Schema::Field).
struct FieldInfo {
    std::string name;
    /// Reads the value into the behaviour; references are resolved later through the context.
    std::function<void(Behaviour&, const ContentNode&, LoadContext&)> read;
    /// Copies the value between two behaviours of the type, references into the cloned subtree remapped.
    std::function<void(const Behaviour& from, Behaviour& to, const CloneMap&)> copy;
    /// The member's type, and where it lies in a behaviour of the type, for animation clips that key fields.
    std::type_index valueType = typeid(void);
    std::function<void*(Behaviour&)> address;

    /// The member in `behaviour` as a `V`, or null when it is of another type.
    template <class V>
    V* As(Behaviour& behaviour) const {
        return valueType == typeid(V) ? static_cast<V*>(address(behaviour)) : nullptr;
    }

    /// What the field's text names (a sprite, a sound), for the loader to check; none for other fields.
    std::optional<NameKind> names;
    /// The field makes that name for the rest of its tree instead of referring to it.
    bool definesName = false;
    /// Checks what the field leads to, once the whole tree is built, with the value written in content; may throw
    /// a ContentError. Empty for most fields.
    std::function<void(Behaviour&, const ContentNode& value)> check;
};

/// What an operation takes from content.
enum class ArgumentKind { None, Integer, Number, Text };

/// A method that content may call by name (see Schema::Operation).
struct OperationInfo {
    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    /// The argument must be of the kind (the call sites check it when they read content).
    std::function<void(Behaviour&, const OperationArgument&)> call;
};

/// What the engine knows of one behaviour class: how content names it, makes it and reaches into it.
class BehaviourType {
public:
    BehaviourType(std::string name, std::type_index type, int updateOrder,
                  std::function<std::unique_ptr<Behaviour>()> make)
        : name_(std::move(name)), type_(type), updateOrder_(updateOrder), make_(std::move(make)) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    int updateOrder() const { return updateOrder_; }
    std::unique_ptr<Behaviour> Make() const { return make_(); }

    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<OperationInfo>& operations() const { return operations_; }
    const FieldInfo* FindField(std::string_view name) const;
    const OperationInfo* FindOperation(std::string_view name) const;

    void AddField(FieldInfo field);
    void AddOperation(OperationInfo operation);
    /// The field added last, for Schema to mark what it names or checks.
    FieldInfo& lastField() { return fields_.back(); }

    /// Checks of a built instance, run once the whole tree is built, with the instance's fields as written in
    /// content; each may throw a ContentError.
    using InstanceCheck = std::function<void(Behaviour&, const ContentNode& fields)>;
    const std::vector<InstanceCheck>& checks() const { return checks_; }
    void AddCheck(InstanceCheck check) { checks_.push_back(std::move(check)); }

private:
    std::string name_;
    std::type_index type_;
    int updateOrder_;
    std::function<std::unique_ptr<Behaviour>()> make_;
    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
    std::vector<InstanceCheck> checks_;
};

/// The behaviour classes that content can name. Each folder adds its own in one `Register…(Registry&)` function,
/// which the application calls at start; nothing registers itself.
class Registry {
public:
    Registry();
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    /// Adds `T` under its class name (without namespaces), or `name`. Calls `T::Describe(Schema<T>&)` when there
    /// is one. Adding a name twice fails (std::logic_error).
    template <class T>
    BehaviourType& Add(std::string name = {});

    const BehaviourType* Find(std::string_view name) const;
    const BehaviourType* Find(std::type_index type) const;
    /// The type of a behaviour, or null when its class was never added.
    const BehaviourType* TypeOf(const Behaviour& behaviour) const;
    std::vector<const BehaviourType*> types() const;

private:
    BehaviourType& Insert(std::unique_ptr<BehaviourType> type);

    std::vector<std::unique_ptr<BehaviourType>> types_;
    std::unordered_map<std::string, BehaviourType*> byName_;
    std::unordered_map<std::type_index, BehaviourType*> byType_;
};

namespace Detail {

/// "Tarvex::Engine::Button" -> "Button", from the compiler's own spelling.
template <class T>
constexpr std::string_view ClassName() {
    std::string_view text = __PRETTY_FUNCTION__;  // "... [T = Tarvex::Engine::Button]"
    text = text.substr(text.rfind("T = ") + 4);
    text.remove_suffix(1);
    const size_t template_ = text.find('<');
    const size_t colons = text.substr(0, template_).rfind("::");
    return colons == std::string_view::npos ? text : text.substr(colons + 2);
}

}  // namespace Detail

}  // namespace Tarvex::Engine
