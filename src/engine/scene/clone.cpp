/*
 * Copies an object tree in two passes and then hands it to a scene. CopyTree builds the objects
 * and behaviours while recording which copy belongs to which original; CopyFields then fills the
 * fields from that record. The copy stays held until it is complete and in its final place, and
 * Clone releases it last.
 */
#include "engine/scene/clone.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/scene/field_codec.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace Tarvex::Engine {
namespace {

struct CopiedBehaviour {
    const Behaviour* original;
    Behaviour* copy;
    const BehaviourType* type;
};

class Copier {
public:
    Copier(const Registry& registry, Scene& scene) : registry_(registry), scene_(scene) {}

    /// A held copy of the tree, with fresh behaviours whose fields are not copied yet.
    std::unique_ptr<Object> CopyTree(const Object& original) {
        auto copy = Object::Make(scene_, original.name());
        copy->SetTag(original.tag());
        copy->SetLayer(original.layer());
        copy->SetActive(original.activeSelf());
        copy->transform().CopyPlacementFrom(original.transform());
        for (const auto& behaviour : original.behaviours()) {
            const BehaviourType* type = registry_.TypeOf(*behaviour);
            // Thrown before the scene has the copy, so unwinding frees what was built so far.
            if (!type) {
                throw std::logic_error(
                    fmt::format("'{}' cannot be cloned: a behaviour of it is of a class that is "
                                "not registered",
                                original.Path()));
            }
            auto made = type->Make();
            made->SetEnabled(behaviour->enabled());
            // Attached in the original's order, because CloneMap finds a behaviour's copy by its
            // index.
            behaviours_.push_back({behaviour.get(), &copy->Attach(std::move(made), type->updateOrder()), type});
        }
        for (const auto& child : original.children()) {
            auto copiedChild = CopyTree(*child);
            Object& placed = *copiedChild;
            copy->InsertChild(std::move(copiedChild), copy->childCount());
            placed.SetHeld(false);  // the root alone holds the tree: released only once it has a parent
        }
        map_.Add(original, *copy);
        return copy;
    }

    // Needs the finished map: were fields copied during CopyTree, a reference from the first child
    // to the second would find no copy yet and keep pointing at the original.
    void CopyFields() const {
        for (const CopiedBehaviour& each : behaviours_) {
            for (const FieldInfo& field : each.type->fields()) field.copy(*each.original, *each.copy, map_);
        }
    }

private:
    const Registry& registry_;
    Scene& scene_;
    CloneMap map_;
    std::vector<CopiedBehaviour> behaviours_;
};

}  // namespace

Ref<Object> Clone(const Object& original, Object* parent) {
    Runtime& runtime = original.runtime();
    Scene& scene = parent ? parent->scene() : original.scene();
    Copier copier(runtime.registry(), scene);
    auto copy = copier.CopyTree(original);
    copier.CopyFields();
    Object& root = *copy;
    // The copy is complete before it enters the scene, so `parent` may lie inside the original
    // without the copying running into its own result.
    scene.InsertRoot(std::move(copy), scene.roots().size());
    if (parent) root.SetParent(parent, Keep::Local);
    root.SetHeld(false);
    return Ref<Object>(root);
}

}  // namespace Tarvex::Engine
