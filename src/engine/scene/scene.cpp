/*
 * Keeps the ordered list that owns a scene's root objects and searches it by path, name or tag.
 * InsertRoot takes ownership of a root and DetachRoot hands it back, both as a unique_ptr. The
 * searches go through the roots in order and leave the deeper levels to each root. Clear destroys
 * the living roots, and the destructor relies on it. HierarchyPlace stands apart and turns
 * positions in the tree into keys that can be compared.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/runtime.h"

namespace Tarvex::Engine {
namespace {

/// Objects made while the scene is cleared are cleared too, up to this many times over.
constexpr int kClearRounds = 8;

}  // namespace

Scene::Scene(Key, Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {}

Scene::~Scene() { Clear(); }

std::unique_ptr<Scene> Scene::Make(Runtime& runtime, std::string name) {
    return std::make_unique<Scene>(Key{}, runtime, std::move(name));
}

bool Scene::IsPersistent() const { return &runtime_.persistent() == this; }

Object& Scene::CreateObject(std::string name) {
    auto made = Object::Make(*this, std::move(name));
    Object& object = *made;
    InsertRoot(std::move(made), roots_.size());
    object.SetHeld(false);
    return object;
}

Ref<Object> Scene::Find(std::string_view path) const {
    while (path.starts_with('/')) path.remove_prefix(1);
    // For "Main/FightButton" the slash is at 4: the root "Main" matches and "FightButton" goes on
    // to its Find. The first root with the name decides, so a later root of the same name is not
    // tried.
    const size_t slash = path.find('/');
    for (const auto& root : roots_) {
        if (root->name() != path.substr(0, slash)) continue;
        return slash == std::string_view::npos ? Ref<Object>(root.get()) : root->Find(path.substr(slash + 1));
    }
    return {};
}

Ref<Object> Scene::FindObject(std::string_view name, Inactive inactive) const {
    for (const auto& root : roots_) {
        // An inactive root is passed over together with its whole subtree.
        if (inactive == Inactive::Skip && !root->activeInHierarchy()) continue;
        if (root->name() == name) return Ref<Object>(root.get());
        if (Ref<Object> found = root->FindDescendant(name, inactive)) return found;
    }
    return {};
}

Ref<Object> Scene::FindWithTag(std::string_view tag, Inactive inactive) const {
    const auto all = FindAllWithTag(tag, inactive);
    return all.empty() ? Ref<Object>() : all.front();
}

std::vector<Ref<Object>> Scene::FindAllWithTag(std::string_view tag, Inactive inactive) const {
    std::vector<Ref<Object>> found;
    for (const auto& root : roots_) {
        for (Ref<Object>& each : root->FindAllWithTag(tag, inactive)) found.push_back(each);
    }
    return found;
}

void Scene::InsertRoot(std::unique_ptr<Object> root, size_t index) {
    root->parent_ = nullptr;
    if (root->scene_ != this) root->MoveToScene(*this);
    // Taken before the move below, which leaves `root` null.
    Transform& placed = root->transform();
    roots_.insert(roots_.begin() + static_cast<ptrdiff_t>(std::min(index, roots_.size())), std::move(root));
    placed.Changed();
}

std::unique_ptr<Object> Scene::DetachRoot(Object& root) {
    const auto found = std::ranges::find(roots_, &root, &std::unique_ptr<Object>::get);
    if (found == roots_.end()) throw std::logic_error("not a root of this scene");
    // Moved out first, since erasing a slot that still owns the object would destroy it.
    auto detached = std::move(*found);
    roots_.erase(found);
    return detached;
}

size_t Scene::IndexOfRoot(const Object& root) const {
    // Yields roots_.size() when the object is not a root here.
    return std::ranges::find(roots_, &root, &std::unique_ptr<Object>::get) - roots_.begin();
}

void Scene::Clear() {
    // A root already dying (this may run from its OnDisable) leaves by itself; roots made meanwhile go next round.
    for (int round = 0; round < kClearRounds; ++round) {
        // A separate list of references, because destroying a root can change roots_ during the
        // walk, and may end other roots of the list as well.
        std::vector<Ref<Object>> living;
        for (const auto& root : roots_) {
            if (!root->IsDead()) living.emplace_back(root.get());
        }
        if (living.empty()) return;
        for (const Ref<Object>& root : living) {
            if (root) DestroyNow(*root);
        }
    }
}

std::vector<size_t> HierarchyPlace(const Object& object, const std::vector<Scene*>& scenes) {
    const auto scene = std::ranges::find(scenes, &object.scene());
    if (scene == scenes.end()) return {};
    std::vector<size_t> place;
    // For the third child of the first root in scene 1 this collects 2, 0, then 1, and the
    // reversal gives 1, 0, 2.
    for (const Object* at = &object; at; at = at->parent()) place.push_back(at->siblingIndex());
    place.push_back(static_cast<size_t>(scene - scenes.begin()));
    std::ranges::reverse(place);
    return place;
}

}  // namespace Tarvex::Engine
