/*
 * Turns a content description of a model into one mesh whose vertices know their joints, and keeps
 * the result for each pair of name and team colour. ReadModel collects the joints first, then has
 * a PartReader feed each joint's parts to a MeshBuilder of its own, and appends what comes out.
 * Until its last loop positions are in model space at rest; that loop moves them into joint
 * frames, so work on the whole figure has to come before it. RestPose supplies the matrices for
 * that step and for the way back. ModelLibrary reads on first request and makes the Mesh when
 * GetMesh asks.
 */
#include "engine/render/model.h"

#include "engine/core/enum_names.h"
#include "engine/render/mesh_builder.h"
#include "engine/scene/templates.h"

namespace Tarvex::Engine {
namespace {

constexpr std::string_view kRootJoint = "root";
const Color kShade = Color::FromRgb(0x2A1848);
const Color kLight = Color::FromRgb(0xFFF8E0);
// Shares of the way from the team colour to kShade and kLight: at 0.28 a blend keeps 72% of the
// team colour and takes 28% of the shade.
constexpr float kTeamDarkening = 0.28f;
constexpr float kTeamLightening = 0.2f;

/// Reads the parts of one joint into a builder.
class PartReader {
public:
    PartReader(MeshBuilder& builder, Color team) : builder_(builder), team_(team) {}

    // Part calls back into this for the list inside a group, so groups nest to any depth. List
    // order matters, because spots and eyes are laid onto what the builder already holds.
    void Parts(const ContentNode& list) {
        for (const ContentNode& part : list.Items()) Part(part);
    }

private:
    static Vec3 Get3(const ContentNode& node, std::string_view key, Vec3 otherwise) {
        const ContentNode* value = node.Find(key);
        return value ? value->AsVec3() : otherwise;
    }
    static float GetFloat(const ContentNode& node, std::string_view key, float otherwise) {
        const ContentNode* value = node.Find(key);
        return value ? value->AsFloat() : otherwise;
    }
    static int GetInt(const ContentNode& node, std::string_view key, int otherwise) {
        const ContentNode* value = node.Find(key);
        return value ? value->AsInt() : otherwise;
    }
    static Caps GetCaps(const ContentNode& node, Caps otherwise) {
        const ContentNode* value = node.Find("caps");
        return value ? ReadEnum<Caps>(*value) : otherwise;
    }
    static Vec2 Get2(const ContentNode& node, std::string_view key, Vec2 otherwise) {
        const ContentNode* value = node.Find(key);
        return value ? value->AsVec2() : otherwise;
    }

    // The three team words are resolved here while the mesh is built, so the colour ends up in the
    // mesh data and another team needs a mesh of its own. The two blends are made opaque whatever
    // alpha the team colour has; plain "team" passes through unchanged.
    Color ReadColor(const ContentNode& node) const {
        if (node.IsScalar() && node.AsString() == "team") return team_;
        if (node.IsScalar() && node.AsString() == "team-dark") {
            return LerpUnclamped(team_, kShade, kTeamDarkening).WithAlpha(1);
        }
        if (node.IsScalar() && node.AsString() == "team-light") {
            return LerpUnclamped(team_, kLight, kTeamLightening).WithAlpha(1);
        }
        return node.AsColor();
    }

    Paint ReadPaint(const ContentNode& part) const {
        const ContentNode* node = part.Find("paint");
        if (!node) part.Fail("a part needs a paint");
        return ReadPaintValue(*node);
    }

    // Two items that do not start with a number are a gradient: ["#EFA552", "#FFD995"] gives a
    // bottom and a top colour. A list such as [0.9, 0.6, 0.3] starts with a number and is read as
    // one colour.
    Paint ReadPaintValue(const ContentNode& node) const {
        if (node.IsList() && node.Items().size() == 2 && !node.Items()[0].IsNumber()) {
            return {ReadColor(node.Items()[0]), ReadColor(node.Items()[1])};
        }
        return ReadColor(node);
    }

    /// `bands: {RING: paint}` colours whole rings, `columns: {SIDE: paint}` whole sides (bands win), and
    /// `checker: paint` every other face of the rest.
    FacePaint ReadFacePaint(const ContentNode& shape) const {
        // Gives an empty map when the shape lacks the key, so the code below need not tell a
        // missing table from an empty one.
        const auto indexed = [&](std::string_view key) {
            std::map<int, Paint> paints;
            if (const ContentNode* node = shape.Find(key)) {
                for (const auto& [index, paint] : node->Entries())
                    paints[node->MakeScalar(index).AsInt()] = ReadPaintValue(paint);
            }
            return paints;
        };
        std::map<int, Paint> bands = indexed("bands"), columns = indexed("columns");
        std::optional<Paint> checker;
        if (const ContentNode* node = shape.Find("checker")) checker = ReadPaintValue(*node);
        if (bands.empty() && columns.empty() && !checker) return {};
        // The maps and the checker are captured by value because the function is called after this
        // method has returned. A null result leaves the face to the part's own paint.
        return [bands, columns, checker](int side, int ring) -> std::optional<Paint> {
            if (const auto found = bands.find(ring); found != bands.end()) return found->second;
            if (const auto found = columns.find(side); found != columns.end()) return found->second;
            // Reached when neither table names the face. Side 0 of ring 1 sums to 1 and takes the
            // checker; side 1 of ring 1 sums to 2 and keeps the part's paint.
            if (checker && (side + ring) % 2 == 1) return checker;
            return std::nullopt;
        };
    }

    // Reads one entry of a parts list: either a group, which places its own parts, or a single
    // primitive whose key is its kind, beside an optional "paint".
    void Part(const ContentNode& part) {
        if (const ContentNode* group = part.Find("group")) {
            part.AllowKeys({"group", "parts"});
            group->AllowKeys({"at", "turn", "scale"});
            // Push and Pop must pair up around the nested parts, or later siblings would inherit
            // this placement. When a nested part fails, the exception also ends the builder, which
            // is local to ReadModel, so no Pop is needed on that path.
            builder_.Push(Get3(*group, "at", Vec3(0)), Get3(*group, "turn", Vec3(0)), Get3(*group, "scale", Vec3(1)));
            Parts(part["parts"]);
            builder_.Pop();
            return;
        }
        std::string_view kind;
        for (const auto& entry : part.Entries()) {
            if (entry.key == "paint") continue;
            // The first key other than "paint" is the kind, and a second one is an error: {box:
            // ..., sphere: ...} fails as "not box and sphere".
            if (!kind.empty()) part.Fail(fmt::format("a part is one primitive, not {} and {}", kind, entry.key));
            kind = entry.key;
        }
        if (kind.empty()) part.Fail("a part names no primitive");
        const ContentNode& shape = part[kind];
        try {
            Primitive(kind, shape, part);
        } catch (const std::invalid_argument& error) {
            // The builder knows nothing of the content file, so an argument it rejects is reported
            // again at the shape that supplied it.
            shape.Fail(error.what());
        }
    }

    void Primitive(std::string_view kind, const ContentNode& s, const ContentNode& part) {
        if (kind == "box") {
            s.AllowKeys({"at", "size", "turn", "top", "caps", "bevel"});
            builder_.Box({.centre = Get3(s, "at", Vec3(0)),
                          .size = Get3(s, "size", Vec3(1)),
                          .rotation = Get3(s, "turn", Vec3(0)),
                          .top = Get2(s, "top", Vec2(1)),
                          .caps = GetCaps(s, Caps::Both),
                          .bevel = GetFloat(s, "bevel", 0)},
                         ReadPaint(part));
        } else if (kind == "prism" || kind == "cone") {
            s.AllowKeys({"from", "to", "radius", "sides", "caps", "ellipse", "phase", "bands", "columns", "checker",
                         "capPaint"});
            // A single radius of 0.3 gives a prism (0.3, 0.3) and a cone (0.3, 0). A list gives
            // both ends as written, for a cone too, so [0.3, 0.1] makes it blunt.
            Vec2 radii{0.5f, kind == "cone" ? 0.f : 0.5f};
            if (const ContentNode* radius = s.Find("radius")) {
                radii = radius->IsList() ? radius->AsVec2()
                                         : Vec2(radius->AsFloat(), kind == "cone" ? 0 : radius->AsFloat());
            }
            builder_.Prism(
                {.from = Get3(s, "from", Vec3(0)),
                 .to = Get3(s, "to", kUp),
                 .fromRadius = radii.x,
                 .toRadius = radii.y,
                 .sides = GetInt(s, "sides", 6),
                 .caps = GetCaps(s, Caps::None),
                 .ellipse = Get2(s, "ellipse", Vec2(1)),
                 .phase = GetFloat(s, "phase", 0.5f),
                 .facePaint = ReadFacePaint(s),
                 .capPaint = s.Find("capPaint") ? std::optional(ReadPaintValue(s["capPaint"])) : std::nullopt},
                ReadPaint(part));
        } else if (kind == "sphere") {
            s.AllowKeys({"at", "radius", "sides", "rings", "turn", "half", "phase", "bands", "columns", "checker"});
            const ContentNode* half = s.Find("half");
            builder_.Sphere({.centre = Get3(s, "at", Vec3(0)),
                             .radii = Get3(s, "radius", Vec3(0.5f)),
                             .sides = GetInt(s, "sides", 8),
                             .rings = GetInt(s, "rings", 4),
                             .rotation = Get3(s, "turn", Vec3(0)),
                             .upperHalf = half && half->AsBool(),
                             .phase = GetFloat(s, "phase", 0.5f),
                             .facePaint = ReadFacePaint(s)},
                            ReadPaint(part));
        } else if (kind == "icosphere") {
            s.AllowKeys({"at", "radius", "subdivisions"});
            builder_.Icosphere(Get3(s, "at", Vec3(0)), GetFloat(s, "radius", 0.5f), GetInt(s, "subdivisions", 1),
                               ReadPaint(part));
        } else if (kind == "capsule") {
            s.AllowKeys({"from", "to", "radius", "sides", "rings"});
            builder_.Capsule({.from = Get3(s, "from", {0, -0.5f, 0}),
                              .to = Get3(s, "to", {0, 0.5f, 0}),
                              .radius = GetFloat(s, "radius", 0.25f),
                              .sides = GetInt(s, "sides", 8),
                              .rings = GetInt(s, "rings", 2)},
                             ReadPaint(part));
        } else if (kind == "wedge") {
            s.AllowKeys({"at", "size", "turn"});
            builder_.Wedge({.centre = Get3(s, "at", Vec3(0)),
                            .size = Get3(s, "size", Vec3(1)),
                            .rotation = Get3(s, "turn", Vec3(0))},
                           ReadPaint(part));
        } else if (kind == "ring") {
            s.AllowKeys({"at", "turn", "radius", "thickness", "segments", "sides"});
            builder_.Ring({.centre = Get3(s, "at", Vec3(0)),
                           .rotation = Get3(s, "turn", Vec3(0)),
                           .radius = GetFloat(s, "radius", 0.5f),
                           .thickness = GetFloat(s, "thickness", 0.1f),
                           .segments = GetInt(s, "segments", 12),
                           .sides = GetInt(s, "sides", 4)},
                          ReadPaint(part));
        } else if (kind == "spot" || kind == "eye") {
            Surface(kind, s, part);
        } else if (kind == "disc") {
            // A disc takes its colours from its own keys, not from "paint". Without "outer" the
            // rim is the inner colour at alpha 0, so the disc fades out towards its edge.
            s.AllowKeys({"at", "turn", "radius", "inner", "outer", "solid", "segments"});
            const ContentNode* radius = s.Find("radius");
            builder_.Disc({.centre = Get3(s, "at", Vec3(0)),
                           .rotation = Get3(s, "turn", Vec3(0)),
                           .radii = radius ? radius->AsVec2() : Vec2(0.5f),
                           .inner = ReadColor(s["inner"]),
                           .outer = s.Find("outer") ? ReadColor(s["outer"]) : ReadColor(s["inner"]).WithAlpha(0),
                           .solid = GetFloat(s, "solid", 0),
                           .segments = GetInt(s, "segments", 16)});
        } else {
            part.Fail(fmt::format("no primitive is called {}", kind));
        }
    }

    /// Spots and eyes lie on what was built before them, where a ray from the front (or `towards`) meets it.
    void Surface(std::string_view kind, const ContentNode& s, const ContentNode& part) {
        s.AllowKeys({"at", "radius", "sides", "ellipse", "towards"});
        const Vec2 at = s["at"].AsVec2();
        const Vec3 towards = Normalized(Get3(s, "towards", kForward));
        if (towards == Vec3(0)) s.Fail("towards needs a direction");
        // The ray crosses the joint's plane z = 0 at (x, y); what it meets first is the surface.
        constexpr float kFarAway = 100;
        // Starting 100 units back along the ray puts the origin outside the figure, so the first
        // hit is the side facing the viewer. With towards (0, 0, 1) and at (-0.17, 0) the ray
        // starts at (-0.17, 0, -100). The builder holds one joint's parts, so a spot cannot land
        // on a surface that belongs to another joint.
        const auto found = builder_.Cast({Vec3(at, 0) - towards * kFarAway, towards});
        if (!found) s.Fail(fmt::format("the {} at ({}, {}) meets no surface", kind, at.x, at.y));
        const bool eye = kind == "eye";
        const SpotShape shape{.centre = found->point,
                              .normal = found->normal,
                              .radius = GetFloat(s, "radius", 0.08f),
                              .sides = GetInt(s, "sides", 6),
                              .ellipse = Get2(s, "ellipse", eye ? Vec2(0.8f, 1.15f) : Vec2(1))};
        // Paint is optional for these two and is read as a single colour, so a [bottom, top]
        // gradient is not taken here.
        const Color color = part.Find("paint") ? ReadColor(part["paint"]) : Color::FromRgb(0x241836);
        if (eye) {
            builder_.Eye(shape, color);
        } else {
            builder_.Spot(shape, color);
        }
    }

    // Held by reference, so the builder has to outlive the reader.
    MeshBuilder& builder_;
    Color team_;
};

// Appends to `joints`, which may already hold the rig's joints when the model's own list is read.
// Own joints can therefore hang under rig joints, and a name used in both lists is caught as a
// duplicate. A parent must already be in the vector, so its index is always lower than its
// child's; RestPose and JointPath depend on that.
void ReadJoints(const ContentNode& list, std::vector<ModelJoint>& joints) {
    for (const ContentNode& node : list.Items()) {
        node.AllowKeys({"name", "parent", "at", "turn"});
        ModelJoint joint;
        joint.name = node["name"].AsString();
        // "root" is the key by which ReadModel addresses joint 0, a slash separates the names in a
        // JointPath, and an empty path there stands for the model's own object. A joint with such
        // a name could not be told apart.
        if (joint.name == kRootJoint || joint.name.empty() || joint.name.find('/') != std::string::npos) {
            node["name"].Fail(fmt::format("{} cannot name a joint", joint.name));
        }
        for (const ModelJoint& other : joints) {
            if (other.name == joint.name) node["name"].Fail(fmt::format("joint {} comes twice", joint.name));
        }
        if (const ContentNode* parent = node.Find("parent")) {
            const auto found = std::ranges::find(joints, parent->AsString(), &ModelJoint::name);
            if (found == joints.end())
                parent->Fail(fmt::format("joint {} must come after its parent {}", joint.name, parent->AsString()));
            joint.parent = static_cast<int>(found - joints.begin());
        }
        if (const ContentNode* at = node.Find("at")) joint.position = at->AsVec3();
        if (const ContentNode* turn = node.Find("turn")) joint.rotation = turn->AsVec3();
        joints.push_back(std::move(joint));
    }
}

}  // namespace

// Counts joints as vertices do: 0 is the model's own object and joint n is joints[n - 1]. With
// Body first and Head second under it, JointPath(2) finds parent index 0, asks for JointPath(1),
// and joins "Body" and "Head" to "Body/Head". Zero or a number past the end gives an empty string.
std::string ModelData::JointPath(size_t joint) const {
    if (joint == 0 || joint > joints.size()) return {};
    const ModelJoint& own = joints[joint - 1];
    const std::string above = own.parent < 0 ? std::string() : JointPath(static_cast<size_t>(own.parent) + 1);
    return above.empty() ? own.name : above + "/" + own.name;
}

// The result has one more entry than `joints`: entry 0 is the identity for the model's own object
// and entry i + 1 belongs to joints[i]. The shift lets parent -1 pick entry 0 without a special
// case. One pass is enough because parents come first: Body at height 0.3 with an unturned child
// 0.3 above it puts the child at 0.6.
std::vector<Mat4> ModelData::RestPose() const {
    std::vector<Mat4> pose{Mat4(1)};
    for (const ModelJoint& joint : joints) {
        const Mat4 parent = pose[static_cast<size_t>(joint.parent + 1)];
        pose.push_back(parent * ComposeTransform(joint.position, joint.rotation, Vec3(1)));
    }
    return pose;
}

Bounds ModelData::RestBounds() const {
    // Works on a copy, since the stored vertices must stay in their joint frames for drawing.
    MeshData rest = mesh;
    const std::vector<Mat4> pose = RestPose();
    for (Vertex& vertex : rest.vertices) {
        vertex.position = Vec3(pose[static_cast<size_t>(vertex.joint)] * Vec4(vertex.position, 1));
    }
    return rest.ComputeBounds();
}

ModelData ReadModel(const ContentNode& description, const ContentSource& content, std::string name, Color team) {
    description.AllowKeys({"rig", "joints", "darken", "parts"});
    ModelData model;
    model.name = std::move(name);
    if (const ContentNode* rig = description.Find("rig")) {
        const ContentNode shared = content.Read("rigs/" + rig->AsString());
        shared.AllowKeys({"joints"});
        ReadJoints(shared["joints"], model.joints);
    }
    if (const ContentNode* joints = description.Find("joints")) ReadJoints(*joints, model.joints);
    // The extra one is joint 0, which takes a place in the pose but is not in the list.
    if (model.joints.size() + 1 > static_cast<size_t>(kMaxJoints)) {
        description.Fail(
            fmt::format("{} joints are more than a model may have ({})", model.joints.size() + 1, kMaxJoints));
    }

    for (const auto& [jointName, parts] : description["parts"].Entries()) {
        int index = 0;
        if (jointName != kRootJoint) {
            const auto found = std::ranges::find(model.joints, jointName, &ModelJoint::name);
            if (found == model.joints.end()) parts.Fail(fmt::format("the model has no joint {}", jointName));
            index = static_cast<int>(found - model.joints.begin()) + 1;
        }
        MeshBuilder builder;
        builder.SetJoint(index);
        // SetJoint has to come before the parts are read, so that their vertices carry this
        // joint's number. A fresh builder for each joint also keeps surface casts to that joint's
        // parts.
        PartReader(builder, team).Parts(parts);
        model.mesh.Append(builder.Data());
    }
    if (model.mesh.TriangleCount() == 0) description.Fail("a model needs parts");

    // Runs while the vertices are still in model space, so the shading spans the height of the
    // whole figure. After the loop below, heights would be measured from each joint instead.
    if (const ContentNode* darken = description.Find("darken")) DarkenDownwards(model.mesh, darken->AsFloat(), kShade);

    // Parts were placed where the model stands at rest; their joints carry them from now on.
    const std::vector<Mat4> pose = model.RestPose();
    for (Vertex& vertex : model.mesh.vertices) {
        const Mat4 toJoint = glm::inverse(pose[static_cast<size_t>(vertex.joint)]);
        vertex.position = Vec3(toJoint * Vec4(vertex.position, 1));
        // The zero in the fourth component keeps the joint's translation out of the normal. Joints
        // carry no scale, so the same matrix serves positions and normals.
        vertex.normal = Normalized(Vec3(toJoint * Vec4(vertex.normal, 0)));
    }
    return model;
}

// Entries are not removed and a std::map does not move its elements, so the returned reference
// stays valid while other models are loaded. ReadModel runs before the insertion: when it throws,
// nothing is stored and the next request reads the file again.
ModelLibrary::Entry& ModelLibrary::Find(std::string_view name, Color team) {
    const std::string key = fmt::format("{}#{}", name, team.ToHex());
    auto found = models_.find(key);
    if (found == models_.end()) {
        const std::string path = "models/" + std::string(name);
        found = models_.emplace(key, Entry{ReadModel(content_.Read(path), content_, std::string(name), team), nullptr})
                    .first;
    }
    return found->second;
}

const ModelData& ModelLibrary::Data(std::string_view name, Color team) { return Find(name, team).data; }

std::shared_ptr<Mesh> ModelLibrary::GetMesh(std::string_view name, Color team) {
    Entry& entry = Find(name, team);
    if (!entry.mesh) {
        entry.mesh = std::make_shared<Mesh>(entry.data.mesh);
        // Vertex positions are relative to their joints, so bounds taken straight from them would
        // not match the standing figure; RestBounds puts the joints back in place first.
        entry.mesh->SetLocalBounds(entry.data.RestBounds());
    }
    return entry.mesh;
}

}  // namespace Tarvex::Engine
