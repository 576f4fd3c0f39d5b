/*
 * Builds object trees from content descriptions and puts them into scenes. A Builder expands `use`
 * templates and makes objects, behaviours and children as a detached tree, while references and
 * checks wait in its LoadContext. Place and Fill then insert the roots, call ResolveAll and
 * release the hold on the roots last, so that a tree comes alive only when it is complete. If
 * resolving throws, the inserted roots are destroyed and the error goes on to the caller. The
 * check methods take the same path without the release, in a temporary scene.
 */
#include "engine/scene/templates.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/scene/field_codec.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace Tarvex::Engine {
namespace {

/// Deeper `use` chains than this are taken for a circle.
constexpr int kMaxUseDepth = 16;
// Layers run from 0 to 31.
constexpr int kLayerCount = 32;

}  // namespace

// Accepts relative names of one or more steps parted by "/", such as "ui/button". Backslashes, a
// leading "/", empty steps, "." and ".." are refused, so a name cannot climb out of the folder it
// is joined to.
bool IsPlainContentName(std::string_view name) {
    if (name.empty() || name.starts_with('/') || name.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    // The bound includes name.size() so that a trailing slash is caught: "ui/" has size 3, the
    // second round starts at 3 and finds an empty step. For "ui/button" the last step ends at 9,
    // start becomes 10 and the loop ends.
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string_view step = name.substr(start, end - start);
        if (step.empty() || step == "." || step == "..") return false;
        start = end + 1;
    }
    return true;
}

namespace {

std::string KnownNames(const Registry& registry) {
    std::vector<std::string_view> names;
    for (const BehaviourType* type : registry.types()) names.push_back(type->name());
    std::ranges::sort(names);
    return names.empty() ? "none" : fmt::format("{}", fmt::join(names, ", "));
}

std::string KnownFields(const BehaviourType& type) {
    std::vector<std::string_view> names;
    for (const FieldInfo& field : type.fields()) names.push_back(field.name);
    return names.empty() ? "none" : fmt::format("{}", fmt::join(names, ", "));
}

/// Builds one description into detached objects; references wait in the context.
class Builder {
public:
    // `source` may be null as long as no description has a `use` key; Expand fails on the first
    // one otherwise.
    Builder(const ContentSource* source, const Registry& registry, const ContentNames* names, Scene& scene)
        : source_(source), registry_(registry), scene_(scene), context_(registry, names) {}

    // Works depth first: an object gets its settings, rect and behaviours before its children are
    // built. A field therefore cannot look up a child while it is read, which is why references
    // wait for ResolveAll. An exception on the way frees the detached tree through its unique_ptr.
    std::unique_ptr<Object> Build(const ContentNode& written) {
        const ContentNode node = Expand(written, 0);
        // Checked after the expansion, so keys that came from a template are checked as well.
        node.AllowKeys(
            {"use", "name", "active", "tag", "layer", "at", "rotation", "scale", "rect", "with", "children"});
        const ContentNode* name = node.Find("name");
        auto object = Object::Make(scene_, name ? name->AsString() : "Object");
        ReadSettings(node, *object);
        if (const ContentNode* rect = node.Find("rect")) ReadRect(*rect, object->transform().MakeRect());
        if (const ContentNode* with = node.Find("with")) ReadBehaviours(*with, *object);
        if (const ContentNode* children = node.Find("children")) {
            for (const ContentNode& child : children->Items()) {
                auto built = Build(child);
                Object& placed = *built;
                object->InsertChild(std::move(built), object->childCount());
                placed.SetHeld(false);  // the root alone holds the tree: released only once it has a parent
            }
        }
        return object;
    }

    LoadContext& context() { return context_; }

private:
    // Replaces `use` by the template it names, expanded first, with the node's own entries merged
    // onto it. In a chain the innermost template is the base and the node that was written comes
    // last.
    ContentNode Expand(const ContentNode& node, int depth) {
        if (!node.IsMap()) node.Fail("expected an object (a map)");
        const ContentNode* use = node.Find("use");
        if (!use) return node;
        // Depth counts from 0, so a chain of 16 uses still passes and the 17th fails.
        if (depth >= kMaxUseDepth) use->Fail("templates use each other in a circle");
        if (!source_) use->Fail("there is no content to take templates from");
        const ContentNode base = Expand(source_->Read(use->AsString()), depth + 1);
        std::vector<ContentNode::Entry> rest;
        for (const auto& entry : node.Entries()) {
            // `use` has done its work here and must not reach the merged node.
            if (entry.key != "use") rest.push_back(entry);
        }
        return base.MergedWith(node.MakeMap(std::move(rest)));
    }

    static void ReadSettings(const ContentNode& node, Object& object) {
        if (const ContentNode* active = node.Find("active")) object.SetActive(active->AsBool());
        if (const ContentNode* tag = node.Find("tag")) object.SetTag(tag->AsString());
        if (const ContentNode* layer = node.Find("layer"))
            object.SetLayer(static_cast<int>(layer->AsInteger(0, kLayerCount - 1)));
        Transform& transform = object.transform();
        if (const ContentNode* at = node.Find("at")) transform.SetLocalPosition(ReadPosition(*at));
        if (const ContentNode* rotation = node.Find("rotation")) transform.SetLocalEuler(rotation->AsVec3());
        if (const ContentNode* scale = node.Find("scale")) transform.SetLocalScale(scale->AsVec3());
    }

    /// [x, y, z], or [x, y] on the plane z = 0.
    static Vec3 ReadPosition(const ContentNode& node) {
        // [3, 4] becomes (3, 4, 0); every other form is left to AsVec3 to read or refuse.
        return node.IsList() && node.Items().size() == 2 ? Vec3(node.AsVec2(), 0) : node.AsVec3();
    }

    static AnchorPreset ReadPreset(const ContentNode& node) {
        const auto preset = FindAnchorPreset(node.AsString());
        if (!preset)
            node.Fail(fmt::format("'{}' is no anchor preset; known: {}", node.AsString(), AnchorPresetNames()));
        return *preset;
    }

    // Fields without a key keep the value they have in the RectTransform.
    static void ReadRect(const ContentNode& node, RectTransform& rect) {
        node.AllowKeys({"anchor", "pivot", "at", "size"});
        if (const ContentNode* anchor = node.Find("anchor")) {
            // Three forms: a map gives both corners, a list such as [0.5, 0.5] puts both on one
            // point, and a text names a preset, which sets the pivot too.
            if (anchor->IsMap()) {
                anchor->AllowKeys({"min", "max"});
                rect.anchorMin = (*anchor)["min"].AsVec2();
                rect.anchorMax = (*anchor)["max"].AsVec2();
            } else if (anchor->IsList()) {
                rect.anchorMin = rect.anchorMax = anchor->AsVec2();
            } else {
                const AnchorPreset preset = ReadPreset(*anchor);
                rect.anchorMin = preset.min;
                rect.anchorMax = preset.max;
                rect.pivot = preset.pivot;
            }
        }
        // Read after the anchor, so that an explicit pivot wins over the one from a preset.
        if (const ContentNode* pivot = node.Find("pivot")) {
            // A text takes only the pivot of the named preset and leaves the anchors alone.
            rect.pivot = pivot->IsScalar() && !pivot->IsNumber() ? ReadPreset(*pivot).pivot : pivot->AsVec2();
        }
        if (const ContentNode* at = node.Find("at")) rect.anchoredPosition = at->AsVec2();
        if (const ContentNode* size = node.Find("size")) rect.sizeDelta = size->AsVec2();
    }

    void ReadBehaviours(const ContentNode& with, Object& object) {
        for (const auto& [typeName, fields] : with.Entries()) {
            const BehaviourType* type = registry_.Find(typeName);
            if (!type)
                fields.Fail(fmt::format("no class is registered as '{}'; known: {}", typeName, KnownNames(registry_)));
            Behaviour& behaviour = object.Attach(type->Make(), type->updateOrder());
            // The context is shared by the whole build, so the owner must be set before the fields
            // are read: reference paths start from it.
            context_.SetOwner(object);
            for (const auto& [fieldName, value] : fields.Entries()) {
                const FieldInfo* field = type->FindField(fieldName);
                if (!field) {
                    value.Fail(
                        fmt::format("{} has no field '{}'; it has: {}", typeName, fieldName, KnownFields(*type)));
                }
                field->read(behaviour, value, context_);
                CheckField(*field, behaviour, value);
            }
            for (const BehaviourType::InstanceCheck& check : type->checks()) {
                // The fields are copied because the expanded node is a local of Build and is gone
                // when ResolveAll runs. The behaviour and the check are held by reference and must
                // outlive that call.
                context_.Defer([&behaviour, &check, written = fields](Object&) { check(behaviour, written); });
            }
        }
    }

    /// What the field names and leads to, checked once the tree is built.
    void CheckField(const FieldInfo& field, Behaviour& behaviour, const ContentNode& value) {
        // A defining field adds its text to the names of the context; any other name field has its
        // text checked against them.
        if (field.names && field.definesName) {
            context_.DefineName(*field.names, value);
        } else if (field.names) {
            context_.CheckName(*field.names, value);
        }
        // Deferred because the check looks at the target of a reference, which is not yet resolved
        // while fields are read.
        if (field.check) context_.Defer([&behaviour, &field, value](Object&) { field.check(behaviour, value); });
    }

    const ContentSource* source_;
    const Registry& registry_;
    Scene& scene_;
    LoadContext context_;
};

}  // namespace

// Reads each name from disk once and answers from the cache afterwards, so a file changed later is
// not noticed while its entry stays. A name that is refused or fails to load is not cached and is
// tried again on the next call.
ContentNode FolderContent::Read(std::string_view name) const {
    if (const auto cached = cache_.find(name); cached != cache_.end()) return cached->second;
    if (!IsPlainContentName(name)) throw ContentError(fmt::format("'{}' is not a content name", name));
    // "ui/button" loads "ui/button.yaml" under the root folder.
    ContentNode read = ContentNode::Load(root_ / (std::string(name) + ".yaml"));
    cache_.emplace(std::string(name), read);
    return read;
}

const ContentSource& Templates::source() const {
    if (!source_) throw std::logic_error("no content source is set");
    return *source_;
}

Ref<Object> Templates::Instantiate(std::string_view name, Object* parent, Activation activation) {
    return Instantiate(source().Read(name), parent, activation);
}

Ref<Object> Templates::Instantiate(const ContentNode& description, Object* parent, Activation activation) {
    // A parent decides the scene; the active scene counts only without one, and may be null.
    Scene* scene = parent ? &parent->scene() : runtime_.activeScene();
    if (!scene) throw std::logic_error("there is no scene to instantiate into");
    return Place(*scene, parent, description, activation);
}

Ref<Object> Templates::InstantiateIn(Scene& scene, const ContentNode& description, Activation activation) {
    return Place(scene, nullptr, description, activation);
}

Ref<Object> Templates::Place(Scene& scene, Object* parent, const ContentNode& description, Activation activation) {
    Builder builder(source_, runtime_.registry(), names_, scene);
    auto built = builder.Build(description);
    // Set while the tree is still held, so it is already inactive when released, whatever `active`
    // says in the description.
    if (activation == Activation::Inactive) built->SetActive(false);
    Object& root = *built;
    // The tree enters as a root even when it has a parent, and SetParent then moves it. Until this
    // line the scene's root list is untouched, so a failing Build needs no cleanup there.
    scene.InsertRoot(std::move(built), scene.roots().size());
    try {
        // Keep::Local leaves the described position, rotation and scale as they are, now relative
        // to the parent.
        if (parent) root.SetParent(parent, Keep::Local);
        builder.context().ResolveAll();
    } catch (...) {
        DestroyNow(root);
        throw;
    }
    // Last, once the references are resolved and the deferred checks have passed.
    root.SetHeld(false);
    return Ref<Object>(root);
}

void Templates::Populate(Scene& scene, const ContentNode& sceneDescription) {
    Fill(scene, sceneDescription, Wake::Yes);
}

void Templates::CheckScene(const ContentNode& sceneDescription) {
    // This scene counts as the active one until it is unloaded, since it is the last created.
    Scene& scene = runtime_.CreateScene("(check)");
    try {
        Fill(scene, sceneDescription, Wake::No);
    } catch (...) {
        runtime_.UnloadScene(scene);
        throw;
    }
    runtime_.UnloadScene(scene);
}

void Templates::CheckTemplate(const ContentNode& description) {
    // Wraps the description as a scene with one object, so that both checks share one path.
    const ContentNode scene = description.MakeMap({{"objects", description.MakeList({description})}});
    CheckScene(scene);
}

void Templates::Fill(Scene& scene, const ContentNode& sceneDescription, Wake wake) {
    sceneDescription.AllowKeys({"objects"});
    // One builder serves all items, so its context gathers the references of every root and
    // resolves them when all the roots are in the scene.
    Builder builder(source_, runtime_.registry(), names_, scene);
    std::vector<Ref<Object>> roots;
    try {
        for (const ContentNode& item : sceneDescription["objects"].Items()) {
            auto built = builder.Build(item);
            roots.emplace_back(built.get());
            scene.InsertRoot(std::move(built), scene.roots().size());
        }
        builder.context().ResolveAll();
    } catch (...) {
        // Only the roots made by this call are destroyed; objects that were in the scene before
        // stay. The test is needed because destroying one root may end another.
        for (const Ref<Object>& root : roots) {
            if (root) DestroyNow(*root);
        }
        throw;
    }
    if (wake == Wake::No) return;
    // Released in a second pass, so no root wakes before its siblings are resolved. Waking one may
    // destroy a later one, whose reference then reads as empty.
    for (const Ref<Object>& root : roots) {
        if (root) root->SetHeld(false);
    }
}

Scene& Templates::LoadScene(std::string_view name) {
    // Read before the scene is created, so content that cannot be read leaves no empty scene
    // behind.
    const ContentNode description = source().Read(name);
    Scene& scene = runtime_.CreateScene(std::string(name));
    try {
        Populate(scene, description);
    } catch (...) {
        // Fill has destroyed its roots by now; this removes the scene itself, which would
        // otherwise stay loaded and active.
        runtime_.UnloadScene(scene);
        throw;
    }
    return scene;
}

}  // namespace Tarvex::Engine
