/*
 * Holds the work put off while a tree is read or cloned. LoadContext queues references and name
 * checks during reading and runs them in ResolveAll, when the tree exists; CloneMap redirects
 * pointers from originals to their copies. ResolvePath and FailMissingBehaviour report bad
 * references at the content node.
 */
#include "engine/scene/field_codec.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Tarvex::Engine {

Object& LoadContext::owner() const {
    if (!owner_) throw std::logic_error("content is read for no object");
    return *owner_;
}

void LoadContext::ResolveAll() {
    // Resolving never defers more, but stay safe should it do so.
    for (size_t i = 0; i < deferred_.size(); ++i) {
        // Moved out first, since a Defer from within resolve could reallocate deferred_ under the
        // running function.
        auto deferred = std::move(deferred_[i]);
        deferred.resolve(*deferred.owner);
    }
    deferred_.clear();
}

void LoadContext::CheckName(NameKind kind, const ContentNode& value) {
    if (!names_) return;
    // Put off because a field read later in the tree may define the name. The node is captured by
    // value, so the check does not depend on the caller's reference.
    Defer([this, kind, value](Object&) {
        if (!value.IsList()) return CheckOneName(kind, value);
        for (const ContentNode& item : value.Items()) CheckOneName(kind, item);
    });
}

void LoadContext::DefineName(NameKind kind, const ContentNode& value) {
    if (!value.AsString().empty()) defined_.Add(kind, value.AsString());
}

void LoadContext::CheckOneName(NameKind kind, const ContentNode& text) const {
    const std::string& name = text.AsString();
    if (name.empty() || names_->Knows(kind, name) || defined_.Knows(kind, name)) return;
    text.Fail(fmt::format("there is no {} '{}'", NameKindWord(kind), name));
}

Object* CloneMap::Map(Object* original) const {
    const auto found = objects_.find(original);
    return found == objects_.end() ? original : found->second;
}

Behaviour* CloneMap::Map(Behaviour* original) const {
    Object& owner = original->object();
    Object* copy = Map(&owner);
    if (copy == &owner) return original;
    const auto behaviours = owner.behaviours();
    // Matches by position: index 1 of the original gives index 1 of the copy. If the copy has no
    // behaviour at that index, the original is given back.
    const auto index = std::ranges::find(behaviours, original, &std::unique_ptr<Behaviour>::get) - behaviours.begin();
    return static_cast<size_t>(index) < copy->behaviours().size() ? copy->behaviours()[index].get() : original;
}

Transform* CloneMap::Map(Transform* original) const { return &Map(&original->object())->transform(); }

Object& ResolvePath(Object& owner, const ContentNode& path) {
    const Ref<Object> found = owner.Find(path.AsString());
    if (!found) path.Fail(fmt::format("no object at '{}' from '{}'", path.AsString(), owner.Path()));
    return *found;
}

void FailMissingBehaviour(const ContentNode& path, const Object& target, std::string_view wanted) {
    path.Fail(fmt::format("'{}' has no {}", target.Path(), wanted));
}

}  // namespace Tarvex::Engine
