#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace Tarvex::Engine {

class Runtime;

/// A loaded scene: it owns its root objects, in order. Made and unloaded by the Runtime.
class Scene final : public Tracked {
    struct Key {};

public:
    Scene(Key, Runtime& runtime, std::string name);
    ~Scene() override;

    const std::string& name() const { return name_; }
    Runtime& runtime() const { return runtime_; }
    bool IsPersistent() const;

    /// A new active root object at the end of the roots.
    Object& CreateObject(std::string name);
    std::span<const std::unique_ptr<Object>> roots() const { return roots_; }

    /// "Main/FightButton" from the roots; a leading "/" is allowed.
    Ref<Object> Find(std::string_view path) const;
    /// The first object with the name, depth first over the roots.
    Ref<Object> FindObject(std::string_view name, Inactive inactive = Inactive::Include) const;
    Ref<Object> FindWithTag(std::string_view tag, Inactive inactive = Inactive::Skip) const;
    std::vector<Ref<Object>> FindAllWithTag(std::string_view tag, Inactive inactive = Inactive::Skip) const;
    template <class T>
    std::vector<Ref<T>> FindAll(Inactive inactive = Inactive::Skip) const {
        std::vector<Ref<T>> found;
        for (const auto& root : roots_) {
            for (Ref<T>& each : root->GetAllInChildren<T>(inactive)) found.push_back(each);
        }
        return found;
    }
    template <class T>
    Ref<T> FindFirst(Inactive inactive = Inactive::Skip) const {
        for (const auto& root : roots_) {
            if (Ref<T> found = root->GetInChildren<T>(inactive)) return found;
        }
        return {};
    }

    // For the engine.
    static std::unique_ptr<Scene> Make(Runtime& runtime, std::string name);
    void InsertRoot(std::unique_ptr<Object> root, size_t index);
    std::unique_ptr<Object> DetachRoot(Object& root);
    size_t IndexOfRoot(const Object& root) const;
    /// Destroys every object at once.
    void Clear();

private:
    friend class Object;
    friend class Runtime;

    Runtime& runtime_;
    std::string name_;
    bool unloading_ = false;
    std::vector<std::unique_ptr<Object>> roots_;
};

/// Where an object stands in the scenes: the scene's index in `scenes`, then the sibling index of each object on
/// the way down from its root, so that places compare in scene and hierarchy order. Empty for an object in no
/// scene of the list.
std::vector<size_t> HierarchyPlace(const Object& object, const std::vector<Scene*>& scenes);

}  // namespace Tarvex::Engine
