#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/content_node.h"
#include "engine/render/mesh.h"

namespace Tarvex::Engine {

class ContentSource;

/// A joint of a model's rig: a pivot that moves the parts under it. Rest placement is relative to the parent joint.
struct ModelJoint {
    std::string name;
    /// Index into the model's joints; -1 for a joint directly under the model's own object.
    int parent = -1;
    Vec3 position{0};
    Vec3 rotation{0};
};

/// A model built from its description: joint 0 is the model's own object; the rest come from its rig and its own
/// list, each a child object named after it when the model is placed (so clips key "Body/Head").
/// Vertices are in the frame of their joint; the description places every part where the model stands at rest.
struct ModelData {
    std::string name;
    std::vector<ModelJoint> joints;
    MeshData mesh;

    /// "Body/Head": the joint's object below the model's object.
    std::string JointPath(size_t joint) const;
    /// Model-space rest placement of each joint.
    std::vector<Mat4> RestPose() const;
    /// Where the model's vertices are at rest.
    Bounds RestBounds() const;
};

/// Reads a model file:
///
///     rig: unit                       # optional: the joints of rigs/unit.yaml, shared by models that clips animate
///     alike joints: [{name: Tail, parent: Body, at: [0, 0.3, -0.2], turn: [0, 0, 10]}] darken: 0.15 # mixes colours
///     towards the shade from the top down parts:
///       root: [...]                   # parts that move with the whole model
///       Head:
///         - {sphere: {at: [0, 0, 0], radii: [0.45, 0.43, 0.42], sides: 8, rings: 5}, paint: ["#EFA552", "#FFD995"]}
///         - {eye: {at: [-0.17, 0], radius: 0.086}}   # laid onto the parts before it, seen from the front
///         - {group: {at: [0, 0.15, 0], turn: [-10, 0, 5]}, parts: [...]}
///
/// Primitives: box, prism, cone, sphere, icosphere, capsule, wedge, ring, spot, eye, disc; see the field names in
/// the reader. A paint is a colour, a list [bottom, top], or "team", "team-dark" or "team-light", which take `team`.
/// Prisms and spheres may paint rings (`bands: {1: cream}`, counted from the bottom), sides (`columns: {3: ink}`) and
/// every other face (`checker: paint`). Mistakes throw ContentError with file and line.
ModelData ReadModel(const ContentNode& description, const ContentSource& content, std::string name,
                    Color team = Color::FromRgb(0x04B5FE));

class Mesh;

/// The models of the content, read on first use, uploaded once for each team colour. Models are the data assets
/// "models/NAME" of the catalogue (labelled "models"), rigs "rigs/NAME".
class ModelLibrary {
public:
    explicit ModelLibrary(const ContentSource& content) : content_(content) {}

    /// The data asset "models/NAME". Throws ContentError.
    const ModelData& Data(std::string_view name, Color team = Color::FromRgb(0x04B5FE));
    /// Needs an open display.
    std::shared_ptr<Mesh> GetMesh(std::string_view name, Color team = Color::FromRgb(0x04B5FE));

private:
    struct Entry {
        ModelData data;
        std::shared_ptr<Mesh> mesh;
    };
    Entry& Find(std::string_view name, Color team);

    const ContentSource& content_;
    std::map<std::string, Entry, std::less<>> models_;
};

}  // namespace Tarvex::Engine
