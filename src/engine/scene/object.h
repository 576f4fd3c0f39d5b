#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_cast.h"
#include "engine/scene/operation_argument.h"
#include "engine/scene/transform.h"

namespace Tarvex::Engine {

class Scene;
class Runtime;

/// Whether re-parenting keeps where the object is in the world or its placement relative to its parent.
enum class Keep { World, Local };

/// Whether a search looks at inactive objects too.
enum class Inactive { Skip, Include };

/// A named node of a scene: a transform, behaviours, children in sibling order, and a parent.
///
/// The scene owns its root objects, an object owns its children and behaviours. Hold an Object through Ref<Object>:
/// it reads as empty once the object is destroyed. Main thread only.
///
/// Activity: an object is active in the hierarchy when it and all its parents are active (its own switch is
/// `activeSelf`). Becoming active in the hierarchy wakes and enables its behaviours at once (parents before
/// children, behaviours in the order they were added); becoming inactive disables them.
class Object final : public Tracked {
    struct Key {};

public:
    Object(Key, Scene& scene, std::string name);
    ~Object() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    /// A number from 0 to 31 that cameras and ray casts filter on.
    int layer() const { return layer_; }
    void SetLayer(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Runtime& runtime() const;

    // Activity.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    /// Marked by Destroy, freed at the end of the frame.
    bool IsDestroying() const { return destroying_; }
    /// Tells the canvas layout that this object's placement may have changed: its activity, children or
    /// behaviours did (`Transform::MarkLayout`). Nothing for an object off a canvas.
    void MarkLayout();

    // Hierarchy.
    Object* parent() const { return parent_; }
    /// Children in sibling order. Do not keep the span across calls that change the hierarchy.
    std::span<const std::unique_ptr<Object>> children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Object& child(size_t index) const { return *children_.at(index); }
    /// A new active child at the end of the children.
    Object& CreateChild(std::string name);
    /// Moves this object (with its subtree) under `parent`, or to the root of its scene for null, as the last
    /// child. Fails (std::logic_error) when `parent` is this object or below it.
    void SetParent(Object* parent, Keep keep = Keep::World);
    size_t siblingIndex() const;
    /// Clamped to the sibling range.
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Object& ancestor) const;
    /// "Canvas/Main/FightButton" from the scene's root.
    std::string Path() const;

    // Lookups by name. Paths are relative to this object: "Main/FightButton", "../Other", "." and ".." steps.
    // A path that starts with "/" starts at the roots of the scene. Paths find inactive objects too.
    Ref<Object> Find(std::string_view path) const;
    /// The first of this object's descendants (depth first, in sibling order) with the name.
    Ref<Object> FindDescendant(std::string_view name, Inactive inactive = Inactive::Include) const;
    std::vector<Ref<Object>> FindAllWithTag(std::string_view tag, Inactive inactive = Inactive::Skip) const;

    // Behaviours.
    /// Adds a behaviour built from `args`. It wakes and is enabled at once when the object is active.
    template <class T, class... Args>
        requires std::derived_from<T, Behaviour>
    T& Add(Args&&... args) {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...), UpdateOrderOf<T>()));
    }
    /// Adds a behaviour made elsewhere (content does so) with the update order of its class (see UpdateOrderOf and
    /// BehaviourType::updateOrder).
    Behaviour& Attach(std::unique_ptr<Behaviour> behaviour, int updateOrder);
    std::span<const std::unique_ptr<Behaviour>> behaviours() const { return behaviours_; }

    /// The first behaviour of this object that is a `T` (a class or an interface), enabled or not.
    template <class T>
    Ref<T> Get() const;
    template <class T>
    std::vector<Ref<T>> GetAll() const;
    /// This object first, then its parents.
    template <class T>
    Ref<T> GetInParents(Inactive inactive = Inactive::Skip) const;
    /// This object first, then its descendants depth first.
    template <class T>
    Ref<T> GetInChildren(Inactive inactive = Inactive::Skip) const;
    template <class T>
    std::vector<Ref<T>> GetAllInChildren(Inactive inactive = Inactive::Skip) const;
    template <class T>
    std::vector<Ref<T>> GetAllInParents(Inactive inactive = Inactive::Skip) const;

    /// Calls every behaviour's operation of that name (registered through its Schema), as clip events and timeline
    /// signals do. Returns how many were called. An operation that throws, or an argument of the wrong kind, is a
    /// fault.
    int SendOperation(std::string_view name, const OperationArgument& argument = {});

    // For the engine's own use (scenes, content, destruction).
    /// A new object that belongs to no parent or root list yet. It is held (see SetHeld).
    static std::unique_ptr<Object> Make(Scene& scene, std::string name);
    void InsertChild(std::unique_ptr<Object> child, size_t index);
    std::unique_ptr<Object> DetachChild(Object& child);
    /// A held object stays inactive in the hierarchy, whatever its switches, until released: content builds and
    /// places a whole tree, resolves its references, and only then lets it wake.
    void SetHeld(bool held);
    /// Brings the activity of this subtree in line with its switches and parents, calling the life cycle.
    void RefreshActivity();
    /// True once DestroyNow has begun on it.
    bool IsDead() const { return dead_; }
    void MarkDestroying() { destroying_ = true; }
    std::unique_ptr<Behaviour> DetachBehaviour(Behaviour& behaviour);

    /// Calls `visit` on each behaviour of this object and (depth first) its descendants that `inactive` allows.
    template <class Visit>
    void VisitBehaviours(Inactive inactive, Visit&& visit) const;

private:
    friend class Scene;
    friend void DestroyNow(Object& object);

    void CollectActivityChanges(std::vector<Ref<Behaviour>>& changed);
    std::vector<std::unique_ptr<Object>>& Siblings();
    std::unique_ptr<Object> DetachFromOwner();
    void MoveToScene(Scene& scene);
    void Notify(void (Behaviour::*hook)());
    void ExpireAll();

    Scene* scene_;
    Object* parent_ = nullptr;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool held_ = true;
    bool dead_ = false;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

/// Marks `object` and its subtree; they are freed at the end of the frame. A child moved out of the subtree
/// meanwhile survives. Refs stay valid until then, and the objects keep running this frame.
void Destroy(Object& object);
/// Destroys after `seconds` of game time.
void Destroy(Object& object, float seconds);
/// Disables, calls OnDestroy and empties every Ref at once. The memory stays until the end of the step, so code
/// still running on the object is safe.
void DestroyNow(Object& object);
/// The same for one behaviour: it is removed from its object.
void Destroy(Behaviour& behaviour);
void DestroyNow(Behaviour& behaviour);

// ---- templates ----

template <class T>
Ref<T> Object::Get() const {
    for (const auto& behaviour : behaviours_) {
        if (T* found = BehaviourCast<T>(behaviour.get()); found && behaviour->IsAlive()) {
            return Ref<T>(found, behaviour.get());
        }
    }
    return {};
}

template <class T>
std::vector<Ref<T>> Object::GetAll() const {
    std::vector<Ref<T>> found;
    for (const auto& behaviour : behaviours_) {
        if (T* cast = BehaviourCast<T>(behaviour.get())) found.emplace_back(cast, behaviour.get());
    }
    return found;
}

template <class T>
Ref<T> Object::GetInParents(Inactive inactive) const {
    for (const Object* at = this; at; at = at->parent_) {
        if (inactive == Inactive::Skip && !at->activeInHierarchy_) continue;
        if (Ref<T> found = at->Get<T>()) return found;
    }
    return {};
}

template <class T>
std::vector<Ref<T>> Object::GetAllInParents(Inactive inactive) const {
    std::vector<Ref<T>> found;
    for (const Object* at = this; at; at = at->parent_) {
        if (inactive == Inactive::Skip && !at->activeInHierarchy_) continue;
        for (Ref<T>& each : at->GetAll<T>()) found.push_back(each);
    }
    return found;
}

template <class Visit>
void Object::VisitBehaviours(Inactive inactive, Visit&& visit) const {
    if (inactive == Inactive::Skip && !activeInHierarchy_) return;
    for (const auto& behaviour : behaviours_) visit(*behaviour);
    for (const auto& child : children_) child->VisitBehaviours(inactive, visit);
}

template <class T>
Ref<T> Object::GetInChildren(Inactive inactive) const {
    if (inactive == Inactive::Skip && !activeInHierarchy_) return {};
    if (Ref<T> found = Get<T>()) return found;
    for (const auto& child : children_) {
        if (Ref<T> found = child->GetInChildren<T>(inactive)) return found;
    }
    return {};
}

template <class T>
std::vector<Ref<T>> Object::GetAllInChildren(Inactive inactive) const {
    std::vector<Ref<T>> found;
    VisitBehaviours(inactive, [&](Behaviour& behaviour) {
        if (T* cast = BehaviourCast<T>(&behaviour)) found.emplace_back(cast, &behaviour);
    });
    return found;
}

}  // namespace Tarvex::Engine
