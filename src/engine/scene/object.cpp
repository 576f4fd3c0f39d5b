/*
 * Moves nodes between places in a scene's tree and keeps ownership, activity and behaviour
 * callbacks in step with each move. Ownership travels as a unique_ptr from one sibling list to
 * another, where the list is a parent's children_ or the scene's roots_. Activity is first written
 * over a whole subtree and only then reported to the behaviours. Callbacks run over snapshots of
 * Refs, because a hook may change the lists being walked. Immediate destruction marks the subtree
 * dead, ends its behaviours, empties the Refs and hands the memory to the runtime.
 */
#include "engine/scene/object.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace Tarvex::Engine {
namespace {

constexpr int kLayerCount = 32;

// Callers loop over this copy because a hook may attach or detach behaviours, which would
// invalidate iterators into the real list. A behaviour destroyed during the loop leaves an empty
// Ref, so test each entry before use; one added meanwhile is not visited.
std::vector<Ref<Behaviour>> SnapshotOf(std::span<const std::unique_ptr<Behaviour>> behaviours) {
    std::vector<Ref<Behaviour>> snapshot;
    snapshot.reserve(behaviours.size());
    for (const auto& behaviour : behaviours) snapshot.emplace_back(behaviour.get());
    return snapshot;
}

// Sibling names need not be unique; the first match in sibling order wins.
const Object* ChildNamed(std::span<const std::unique_ptr<Object>> objects, std::string_view name) {
    for (const auto& object : objects) {
        if (object->name() == name) return object.get();
    }
    return nullptr;
}

/// Walks `path` one step at a time; null `at` stands for the level of the scene's roots.
const Object* Walk(const Scene& scene, const Object* at, std::string_view path) {
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        // For "../Other" the first pass takes ".." and leaves "Other"; the second finds no slash,
        // so the rest becomes empty and the loop ends after that step.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // A leading or doubled slash yields an empty step, so "A//B" walks like "A/B".
        if (step.empty() || step == ".") continue;
        if (step == "..") {
            // The parent of a root is null, which is the root level, so "../Other" from a root
            // finds another root. One more ".." has nowhere to go and fails.
            if (!at) return nullptr;
            at = at->parent();
            continue;
        }
        at = ChildNamed(at ? at->children() : scene.roots(), step);
        if (!at) return nullptr;
    }
    // An empty path gives back the start. A walk that ends at the root level gives null, since
    // that level is not an object.
    return at;
}

// Tests the descendants but not `root` itself. A child's whole subtree is searched before its next
// sibling, so a deep match under the first child beats a direct second child. Under Skip, an
// inactive child rules out everything below it.
const Object* FindNamed(const Object& root, std::string_view name, Inactive inactive) {
    for (const auto& child : root.children()) {
        if (inactive == Inactive::Skip && !child->activeInHierarchy()) continue;
        if (child->name() == name) return child.get();
        if (const Object* found = FindNamed(*child, name, inactive)) return found;
    }
    return nullptr;
}

// Unlike FindNamed, this tests the starting object too, and an inactive start under Skip gives no
// results at all.
void CollectTagged(const Object& object, std::string_view tag, Inactive inactive, std::vector<Ref<Object>>& found) {
    if (inactive == Inactive::Skip && !object.activeInHierarchy()) return;
    if (object.tag() == tag) found.emplace_back(const_cast<Object*>(&object));
    for (const auto& child : object.children()) CollectTagged(*child, tag, inactive, found);
}

// The kinds must match exactly, with no conversion: an int 3 does not fit an operation that takes
// a Number.
bool ArgumentFits(ArgumentKind kind, const OperationArgument& argument) {
    switch (kind) {
        case ArgumentKind::None: return std::holds_alternative<std::monostate>(argument);
        case ArgumentKind::Integer: return std::holds_alternative<int>(argument);
        case ArgumentKind::Number: return std::holds_alternative<float>(argument);
        case ArgumentKind::Text: return std::holds_alternative<std::string>(argument);
    }
    return false;
}

}  // namespace

Object::Object(Key, Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

// Behaviours go first, while the children, transform and name they may still use in their
// destructors exist.
Object::~Object() {
    behaviours_.clear();
    children_.clear();
}

std::unique_ptr<Object> Object::Make(Scene& scene, std::string name) {
    return std::make_unique<Object>(Key{}, scene, std::move(name));
}

Runtime& Object::runtime() const { return scene_->runtime(); }

void Object::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) throw std::out_of_range(fmt::format("layer {} is not in 0..31", layer));
    layer_ = layer;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivity();
}

void Object::SetHeld(bool held) {
    held_ = held;
    RefreshActivity();
}

// Works in two passes so that a hook run by Refresh sees the final flags of the entire subtree,
// not a half-updated one. A hook may also destroy a behaviour later in the list, hence the test of
// each Ref.
void Object::RefreshActivity() {
    const bool wasActive = activeInHierarchy_;
    std::vector<Ref<Behaviour>> changed;
    CollectActivityChanges(changed);
    if (activeInHierarchy_ != wasActive) MarkLayout();
    for (const Ref<Behaviour>& behaviour : changed) {
        if (behaviour) behaviour->Refresh();
    }
}

void Object::CollectActivityChanges(std::vector<Ref<Behaviour>>& changed) {
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    // A root counts as having an active parent. If a parent goes inactive while its child is
    // already switched off, the child's result stays false and its branch is left alone.
    const bool active = activeSelf_ && !held_ && !dead_ && parentActive;
    if (active == activeInHierarchy_) return;  // the subtree below follows this object, so it is in line too
    activeInHierarchy_ = active;
    // Adding this object's behaviours before descending is what gives the parents-first order of
    // the life cycle.
    for (const auto& behaviour : behaviours_) changed.emplace_back(behaviour.get());
    for (const auto& child : children_) child->CollectActivityChanges(changed);
}

void Object::MarkLayout() {
    if (std::as_const(transform_).rect()) transform_.MarkLayout();
}

// ---- hierarchy ----

std::vector<std::unique_ptr<Object>>& Object::Siblings() { return parent_ ? parent_->children_ : scene_->roots_; }

Object& Object::CreateChild(std::string name) {
    auto made = Make(*scene_, std::move(name));
    Object& child = *made;
    // The child is still held here, so the parent's OnChildrenChanged runs before the child can
    // wake. Releasing it afterwards activates it if this object is active.
    InsertChild(std::move(made), children_.size());
    child.SetHeld(false);
    return child;
}

// Takes ownership and clamps the index: 9 in a list of three appends at 3. Activity is not
// touched, so the caller must follow with RefreshActivity or SetHeld(false).
void Object::InsertChild(std::unique_ptr<Object> child, size_t index) {
    child->parent_ = this;
    if (child->scene_ != scene_) child->MoveToScene(*scene_);
    // Taken before the move, because `child` is null once the list owns the object.
    Transform& placed = child->transform_;
    children_.insert(children_.begin() + static_cast<ptrdiff_t>(std::min(index, children_.size())), std::move(child));
    placed.Changed();
    Notify(&Behaviour::OnChildrenChanged);
}

// The result is the sole owner of the subtree, so dropping it destroys the subtree. Activity flags
// keep their old values until the caller refreshes them.
std::unique_ptr<Object> Object::DetachChild(Object& child) {
    const auto found = std::ranges::find(children_, &child, &std::unique_ptr<Object>::get);
    if (found == children_.end()) throw std::logic_error("not a child of this object");
    auto detached = std::move(*found);
    // The emptied slot must go before the hooks run, or they would meet a null child.
    children_.erase(found);
    detached->parent_ = nullptr;
    detached->transform_.Changed();
    MarkLayout();
    Notify(&Behaviour::OnChildrenChanged);
    return detached;
}

std::unique_ptr<Object> Object::DetachFromOwner() {
    return parent_ ? parent_->DetachChild(*this) : scene_->DetachRoot(*this);
}

void Object::MoveToScene(Scene& scene) {
    scene_ = &scene;
    for (const auto& child : children_) child->MoveToScene(scene);
}

void Object::ExpireAll() {
    transform_.Expire();
    Expire();
}

void Object::Notify(void (Behaviour::*hook)()) {
    for (const Ref<Behaviour>& behaviour : SnapshotOf(behaviours_)) {
        if (behaviour) behaviour->Call("a hierarchy change", hook);
    }
}

void Object::SetParent(Object* parent, Keep keep) {
    if (parent == parent_) return;
    // Without this check the object would end up owning itself through its own descendants.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        throw std::logic_error(fmt::format("'{}' cannot be put under itself", Path()));
    }
    if (dead_ || (parent && parent->dead_)) throw std::logic_error("a destroyed object cannot be moved");
    // World values must be read before detaching, which clears the parent they are computed from.
    const Vec3 position = transform_.position();
    const Quat rotation = transform_.rotation();
    const Vec3 scale = transform_.lossyScale();

    auto self = DetachFromOwner();
    if (parent) {
        // A parent in another scene brings the subtree into that scene through InsertChild; a null
        // parent keeps the present scene.
        parent->InsertChild(std::move(self), parent->children_.size());
    } else {
        scene_->InsertRoot(std::move(self), scene_->roots_.size());
    }
    if (keep == Keep::World) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
        // The local scale is set relative to the new parent, so the saved world scale is paired
        // with the parent's on each axis, or with 1 at the root.
        const Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3(1);
        transform_.SetLocalScale(
            {Ratio(scale.x, parentScale.x), Ratio(scale.y, parentScale.y), Ratio(scale.z, parentScale.z)});
    }
    Notify(&Behaviour::OnParentChanged);
    // Comes last, so the hierarchy hooks above run with the activity of the old place and enabling
    // or disabling happens in the new one.
    RefreshActivity();
}

// An object in no list gets the list's size, which SetSiblingIndex uses to recognise it.
size_t Object::siblingIndex() const {
    const auto& siblings = const_cast<Object*>(this)->Siblings();
    return std::ranges::find(siblings, this, &std::unique_ptr<Object>::get) - siblings.begin();
}

void Object::SetSiblingIndex(size_t index) {
    auto& siblings = Siblings();
    const size_t from = siblingIndex();
    if (from >= siblings.size()) return;  // not placed yet
    // `to` is the final position, so it needs no correction after the erase: moving B from 1 to 3
    // in A B C D leaves A C D, then A C D B.
    const size_t to = std::min(index, siblings.size() - 1);
    if (from == to) return;
    auto moved = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<ptrdiff_t>(to), std::move(moved));
    MarkLayout();
    if (parent_) parent_->Notify(&Behaviour::OnChildrenChanged);
}

void Object::SetAsLastSibling() { SetSiblingIndex(Siblings().size() - 1); }

bool Object::IsChildOf(const Object& ancestor) const {
    for (const Object* at = parent_; at; at = at->parent_) {
        if (at == &ancestor) return true;
    }
    return false;
}

std::string Object::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

// ---- lookups ----

Ref<Object> Object::Find(std::string_view path) const {
    const Object* start = path.starts_with('/') ? nullptr : this;
    return Ref<Object>(const_cast<Object*>(Walk(*scene_, start, path)));
}

Ref<Object> Object::FindDescendant(std::string_view name, Inactive inactive) const {
    return Ref<Object>(const_cast<Object*>(FindNamed(*this, name, inactive)));
}

std::vector<Ref<Object>> Object::FindAllWithTag(std::string_view tag, Inactive inactive) const {
    std::vector<Ref<Object>> found;
    CollectTagged(*this, tag, inactive, found);
    return found;
}

// ---- behaviours ----

Behaviour& Object::Attach(std::unique_ptr<Behaviour> behaviour, int updateOrder) {
    if (dead_) throw std::logic_error(fmt::format("a behaviour cannot join the destroyed '{}'", name_));
    if (!behaviour) throw std::invalid_argument("no behaviour to attach");
    Behaviour& attached = *behaviour;
    attached.Bind(*this, runtime().NextSerial(), updateOrder);
    // The list owns the behaviour before its Attached hook runs, so the hook can already find it
    // on the object. The hook may also destroy it, which is why Refresh depends on IsAlive.
    behaviours_.push_back(std::move(behaviour));
    MarkLayout();
    attached.Call("Attached", &Behaviour::Attached);
    if (attached.IsAlive()) attached.Refresh();
    return attached;
}

std::unique_ptr<Behaviour> Object::DetachBehaviour(Behaviour& behaviour) {
    const auto found = std::ranges::find(behaviours_, &behaviour, &std::unique_ptr<Behaviour>::get);
    if (found == behaviours_.end()) return nullptr;
    auto detached = std::move(*found);
    behaviours_.erase(found);
    MarkLayout();
    return detached;
}

int Object::SendOperation(std::string_view name, const OperationArgument& argument) {
    const Registry& registry = runtime().registry();
    int called = 0;
    for (const Ref<Behaviour>& behaviour : SnapshotOf(behaviours_)) {
        const BehaviourType* type = behaviour ? registry.TypeOf(*behaviour) : nullptr;
        const OperationInfo* operation = type ? type->FindOperation(name) : nullptr;
        if (!operation) continue;
        if (!ArgumentFits(operation->argument, argument)) {
            ReportFault(fmt::format("{}.{} on '{}'", type->name(), name, Path()), "the argument is of the wrong kind");
            continue;
        }
        // Counted before the call, so an operation that throws still adds to the result.
        // Mismatched arguments are reported and not counted, and the remaining behaviours still
        // get their turn.
        ++called;
        Guarded(name, [&] { operation->call(*behaviour, argument); });
    }
    return called;
}

// ---- destruction ----

void Destroy(Object& object) {
    if (object.IsDestroying() || object.IsDead()) return;
    object.MarkDestroying();
    object.runtime().QueueDestruction(object);
}

void Destroy(Object& object, float seconds) {
    if (seconds <= 0) return Destroy(object);
    // The due time is on the scaled clock: 2 seconds asked for at time 12.5 fall due at 14.5,
    // later in real time when the scale is below 1.
    object.runtime().DestroyLater(object, object.runtime().time().time + seconds);
}

namespace {

void CollectSubtree(Object& object, std::vector<Object*>& all) {
    all.push_back(&object);
    for (const auto& child : object.children()) CollectSubtree(*child, all);
}

}  // namespace

void DestroyNow(Object& object) {
    if (object.dead_) return;
    Runtime& runtime = object.runtime();
    // Must precede RefreshActivity, which treats a dead object as inactive and so disables the
    // subtree. It also makes a nested DestroyNow from a hook return at once.
    object.dead_ = true;
    object.RefreshActivity();  // OnDisable over the subtree

    std::vector<Object*> subtree;
    // Gathered after the disable hooks, so changes they made to the hierarchy are included.
    CollectSubtree(object, subtree);
    for (Object* each : subtree) {
        each->dead_ = true;
        for (const Ref<Behaviour>& behaviour : SnapshotOf(each->behaviours_)) {
            if (behaviour) behaviour->FinishDestruction();
        }
    }
    // Objects expire only after all the behaviours have finished, so an ending hook can still
    // reach other objects of the subtree through Refs.
    for (Object* each : subtree) each->ExpireAll();
    runtime.Bury(object.DetachFromOwner());
}

void Destroy(Behaviour& behaviour) {
    if (behaviour.IsDestroyed()) return;
    behaviour.object().runtime().QueueDestruction(behaviour);
}

void DestroyNow(Behaviour& behaviour) {
    if (behaviour.IsDestroyed()) return;
    Object& object = behaviour.object();
    // Follows the order used for objects: mark, disable, finish, detach. The mark also stops a
    // hook from starting the same destruction again.
    behaviour.MarkDestroyed();
    behaviour.Refresh();
    behaviour.FinishDestruction();
    object.runtime().Bury(object.DetachBehaviour(behaviour));
}

}  // namespace Tarvex::Engine
