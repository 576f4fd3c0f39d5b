#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/content_node.h"
#include "engine/core/ref.h"

namespace Tarvex::Engine {

class ContentNames;
class Object;
class Runtime;
class Scene;

/// Where template and scene descriptions come from, by name ("ui/button_primary").
class ContentSource {
public:
    virtual ~ContentSource() = default;
    /// The parsed file; a ContentError when there is none or it does not parse.
    virtual ContentNode Read(std::string_view name) const = 0;
};

/// Descriptions as `NAME.yaml` below a folder, each parsed once. A name is a relative path of plain words: one
/// with "..", a leading "/" or a backslash is refused, so content cannot reach outside the folder.
class FolderContent final : public ContentSource {
public:
    explicit FolderContent(std::filesystem::path root) : root_(std::move(root)) {}
    ContentNode Read(std::string_view name) const override;

private:
    std::filesystem::path root_;
    mutable std::map<std::string, ContentNode, std::less<>> cache_;
};

/// A relative path of plain words ("ui/button"): no "..", ".", empty step, leading "/" or backslash.
bool IsPlainContentName(std::string_view name);

/// Whether an instance wakes as its description says, or stays switched off until the caller activates it.
enum class Activation { AsAuthored, Inactive };

/// Builds objects from descriptions (YAML through ContentNode), strictly.
///
/// An object's keys: `name` (default "Object"), `active`, `tag`, `layer`; `at` ([x, y, z] or [x, y]), `rotation`
/// (Euler degrees), `scale` (three numbers or one) for the world;
/// `rect: {anchor, pivot, at, size}` on a canvas (anchor: a preset word such as stretch, bottom-right, top, or
/// `{min: [x, y], max: [x, y]}`; pivot: a preset word or [x, y]); `with: {TypeName: {field: value}}`;
/// `children: [...]`; and `use: name` to start from another description, the rest laid over it (maps merge
/// key by key, lists are replaced). A scene file holds `objects: [...]`.
///
/// Unknown keys, classes, fields and operations, references that lead nowhere, and, when names are set, unknown
/// sprites and sounds and what a field's own check refuses, are ContentErrors that name file and line. The whole tree
/// is built and its references resolved before anything in it wakes; an error leaves nothing behind.
class Templates {
public:
    explicit Templates(Runtime& runtime) : runtime_(runtime) {}

    /// The source that `use` and the names below read from. It must outlive this object.
    void SetSource(const ContentSource* source) { source_ = source; }
    const ContentSource& source() const;
    /// The sprites and sounds that fields may name (FieldInfo::names); null, the default, checks none. It must
    /// outlive this object.
    void SetNames(const ContentNames* names) { names_ = names; }

    /// Builds the description `name` as the last child of `parent`, or as a root of the active scene for null.
    Ref<Object> Instantiate(std::string_view name, Object* parent = nullptr,
                            Activation activation = Activation::AsAuthored);
    /// The same from a description in hand.
    Ref<Object> Instantiate(const ContentNode& description, Object* parent = nullptr,
                            Activation activation = Activation::AsAuthored);
    /// Builds under the roots of `scene`.
    Ref<Object> InstantiateIn(Scene& scene, const ContentNode& description,
                              Activation activation = Activation::AsAuthored);
    /// Loads the scene file `name` into a new scene named after it.
    Scene& LoadScene(std::string_view name);
    /// Fills a scene from a scene description.
    void Populate(Scene& scene, const ContentNode& sceneDescription);
    /// Builds a description (of a scene, or of one object) in full and throws it away before anything wakes:
    /// every mistake that loading it would meet comes out as a ContentError.
    void CheckScene(const ContentNode& sceneDescription);
    void CheckTemplate(const ContentNode& description);

private:
    enum class Wake { Yes, No };
    Ref<Object> Place(Scene& scene, Object* parent, const ContentNode& description, Activation activation);
    void Fill(Scene& scene, const ContentNode& sceneDescription, Wake wake);

    Runtime& runtime_;
    const ContentSource* source_ = nullptr;
    const ContentNames* names_ = nullptr;
};

}  // namespace Tarvex::Engine
