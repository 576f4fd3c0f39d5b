#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/content_names.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/registry.h"

namespace Tarvex::Engine {

/// How content reaches into a behaviour class: its fields and its operations. A class describes itself in
/// `static void Describe(Schema<T>& s)`:
///
///     s.Field("amountText", &RewardLabelBehaviour::amountText);
///     s.Operation("Collect", &RewardLabelBehaviour::Collect);
///
/// Fields may be bool, whole numbers, floats, std::string, Vec2/3/4, Color, scoped enums (read by name), lists of
/// these (std::vector), references (Ref<Object>, Ref<Transform>, Ref<SomeBehaviour or interface>: a path from the
/// owning object, resolved once the whole subtree is built) and OperationCalls. Fields may be private: Describe is
/// a member. Operations take nothing, or one int, float or std::string.
template <class T>
class Schema {
public:
    explicit Schema(BehaviourType& type) : type_(type) {}

    /// `member` may belong to a base class of T.
    template <class Member, class Owner>
        requires std::derived_from<T, Owner>
    Schema& Field(std::string_view name, Member Owner::* member) {
        static_assert(FieldCodecFor<Member>, "this kind of field cannot be read from content");
        type_.AddField({
            std::string(name),
            [member](Behaviour& into, const ContentNode& value, LoadContext& context) {
                FieldCodec<Member>::Read(static_cast<T&>(into).*member, value, context);
            },
            [member](const Behaviour& from, Behaviour& to, const CloneMap& map) {
                FieldCodec<Member>::Copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, map);
            },
            typeid(Member),
            [member](Behaviour& behaviour) -> void* { return &(static_cast<T&>(behaviour).*member); },
        });
        return *this;
    }

    /// A text, or a list of texts, that names a sprite or a sound: the loader checks that the name exists (see
    /// ContentNames). An empty text names nothing.
    template <class Member, class Owner>
        requires std::derived_from<T, Owner>
    Schema& Field(std::string_view name, Member Owner::* member, NameKind names) {
        static_assert(kNameField<Member>, "a name is a std::string, or a std::vector of them");
        Field(name, member);
        type_.lastField().names = names;
        return *this;
    }

    /// A text that makes a name for the rest of its tree (a picture filmed at run time), which references in that
    /// tree may use.
    template <class Member, class Owner>
        requires std::derived_from<T, Owner>
    Schema& Field(std::string_view name, Member Owner::* member, DefinesName defines) {
        static_assert(std::same_as<Member, std::string>, "a name is a std::string");
        Field(name, member);
        type_.lastField().names = defines.kind;
        type_.lastField().definesName = true;
        return *this;
    }

    /// A reference whose target must pass `check(target, value)` once the tree is built; an empty reference is
    /// not checked. The check throws a ContentError (ContentNode::Fail at `value`).
    template <class Target, class Owner, class Test>
        requires std::derived_from<T, Owner> && std::invocable<Test, const Target&, const ContentNode&>
    Schema& Field(std::string_view name, Ref<Target> Owner::* member, Test check) {
        Field(name, member);
        type_.lastField().check = [member, check](Behaviour& owner, const ContentNode& value) {
            if (const Target* target = (static_cast<T&>(owner).*member).Get()) check(*target, value);
        };
        return *this;
    }

    /// A check of every instance that content builds, once the tree is built, with its fields as written:
    /// `check(instance, fields)` throws a ContentError for what the instance needs and does not find.
    template <class Test>
        requires std::invocable<Test, const T&, const ContentNode&>
    Schema& Check(Test check) {
        type_.AddCheck([check](Behaviour& instance, const ContentNode& fields) {
            check(static_cast<const T&>(instance), fields);
        });
        return *this;
    }

    template <class Owner>
        requires std::derived_from<T, Owner>
    Schema& Operation(std::string_view name, void (Owner::*method)()) {
        type_.AddOperation(
            {std::string(name), ArgumentKind::None,
             [method](Behaviour& target, const OperationArgument&) { (static_cast<T&>(target).*method)(); }});
        return *this;
    }

    template <class Owner, class Argument>
        requires std::derived_from<T, Owner>
    Schema& Operation(std::string_view name, void (Owner::*method)(Argument)) {
        using Plain = std::remove_cvref_t<Argument>;
        type_.AddOperation(
            {std::string(name), KindOf<Plain>(), [method](Behaviour& target, const OperationArgument& argument) {
                 (static_cast<T&>(target).*method)(std::get<Stored<Plain>>(argument));
             }});
        return *this;
    }

    BehaviourType& type() { return type_; }

private:
    template <class Member>
    static constexpr bool kNameField =
        std::same_as<Member, std::string> || std::same_as<Member, std::vector<std::string>>;

    template <class Plain>
    using Stored = std::conditional_t<std::same_as<Plain, std::string_view>, std::string, Plain>;

    template <class Plain>
    static constexpr ArgumentKind KindOf() {
        if constexpr (std::same_as<Plain, int>) {
            return ArgumentKind::Integer;
        } else if constexpr (std::same_as<Plain, float>) {
            return ArgumentKind::Number;
        } else {
            static_assert(std::same_as<Plain, std::string> || std::same_as<Plain, std::string_view>,
                          "an operation takes nothing, or one int, float or text");
            return ArgumentKind::Text;
        }
    }

    BehaviourType& type_;
};

template <class T>
BehaviourType& Registry::Add(std::string name) {
    static_assert(std::derived_from<T, Behaviour> && std::default_initializable<T>,
                  "content makes behaviours without arguments");
    if (name.empty()) name = Detail::ClassName<T>();
    BehaviourType& type = Insert(std::make_unique<BehaviourType>(
        std::move(name), std::type_index(typeid(T)), UpdateOrderOf<T>(), [] { return std::make_unique<T>(); }));
    if constexpr (requires(Schema<T>& schema) { T::Describe(schema); }) {
        Schema<T> schema(type);
        T::Describe(schema);
    }
    return type;
}

}  // namespace Tarvex::Engine
