/*
 * Works out world placement on demand from local poses. A local setter stores its value and calls
 * Changed, which flags the pose and raises a counter shared by all transforms; the matrix readers
 * call Refresh, which climbs to the root and rebuilds the matrices that are out of date. The world
 * setters turn their argument into the parent's space and end in the local setters. All local
 * values go through `pose_`, which points either at the transform's own pose or at a lent slot.
 * Rectangle data adds a second mark, for the layout, that climbs the parents at once.
 */
#include "engine/scene/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/object.h"

namespace Tarvex::Engine {
namespace {

/// 1/s per axis, 0 for a zero scale: the inverse of a fold is taken as the fold itself.
Vec3 InverseScale(Vec3 scale) { return {Ratio(1.f, scale.x), Ratio(1.f, scale.y), Ratio(1.f, scale.z)}; }

}  // namespace

Transform* Transform::parent() const {
    Object* parent = object_.parent();
    return parent ? &parent->transform() : nullptr;
}

// The comparison comes before the writes, or nothing would ever seem moved. Equal angles skip the
// quaternion work only while the hint is valid: after SetLocalRotation the hint no longer
// describes the rotation, so the same degrees must be converted again.
bool LocalPose::Set(Vec3 newPosition, Vec3 degrees, Vec3 newScale) {
    bool moved = newPosition != position || newScale != scale;
    position = newPosition;
    scale = newScale;
    if (!eulerHintValid || degrees != eulerHint) {
        const Quat turned = FromEuler(degrees);
        eulerHint = degrees;
        eulerHintValid = true;
        moved = moved || turned != rotation;
        rotation = turned;
    }
    return moved;
}

void Transform::SetLocalRotation(Quat rotation) {
    const Quat normalized = glm::normalize(rotation);
    // Dropped even when the rotation turns out equal, so localEuler derives its angles from the
    // quaternion from here on.
    pose_->eulerHintValid = false;
    if (normalized == pose_->rotation) return;
    pose_->rotation = normalized;
    Changed();
}

Vec3 Transform::localEuler() const { return pose_->eulerHintValid ? pose_->eulerHint : ToEuler(pose_->rotation); }

void Transform::SetLocalEuler(Vec3 degrees) {
    const Quat rotation = FromEuler(degrees);
    // The hint is stored before the early return: different angles can give the same rotation, and
    // the ones given last must read back.
    pose_->eulerHint = degrees;
    pose_->eulerHintValid = true;
    if (rotation == pose_->rotation) return;
    pose_->rotation = rotation;
    Changed();
}

void Transform::LendPose(LocalPose* slot) {
    LocalPose* to = slot ? slot : &own_;
    if (to == pose_) return;
    *to = *pose_;
    // The copy above carries `changed` along, so a move not yet worked into the world matrix is
    // not lost. The placement itself stays the same, so Changed is not called.
    to->onCanvas = rect_ ? Ref<Transform>(this) : Ref<Transform>();
    pose_ = to;
}

Vec3 Transform::position() const { return Vec3(WorldMatrix()[3]); }

Quat Transform::rotation() const {
    // Multiplied up the chain of quaternions on each call rather than taken from the world matrix,
    // where scale and skew are mixed in.
    const Transform* up = parent();
    return up ? glm::normalize(up->rotation() * pose_->rotation) : pose_->rotation;
}

Vec3 Transform::lossyScale() const {
    const Transform* up = parent();
    return up ? up->lossyScale() * pose_->scale : pose_->scale;
}

void Transform::SetPosition(Vec3 position) {
    const Transform* up = parent();
    // With a parent at x = 10 and scale 2, a world x of 14 is stored as (14 - 10) / 2 = 2.
    SetLocalPosition(up ? up->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quat rotation) {
    const Transform* up = parent();
    SetLocalRotation(up ? glm::inverse(up->rotation()) * rotation : rotation);
}

Mat4 Transform::LocalMatrix() const {
    const Mat4 moved = glm::translate(Mat4(1), pose_->position);
    // A point is scaled first, then rotated, then moved; InverseWorldMatrix undoes the three in
    // the opposite order.
    return glm::scale(moved * glm::mat4_cast(pose_->rotation), pose_->scale);
}

void Transform::Refresh() const {
    // A new transform can match the counter by chance, both being 0, so a zero stamp still forces
    // the first build.
    if (checkedAt_ == changes_ && stamp_ != 0) return;
    const Transform* up = parent();
    uint64_t parentStamp = 0;
    if (up) {
        // The parent goes first, because its stamp tells whether this matrix is stale: if ours was
        // made from parent stamp 5 and the parent now has 8, it is rebuilt although the own pose
        // did not change.
        up->Refresh();
        parentStamp = up->stamp_;
    }
    if (pose_->changed || stamp_ == 0 || parentStamp != parentStamp_) {
        world_ = up ? up->world_ * LocalMatrix() : LocalMatrix();
        stamp_ = ++stamps_;
        parentStamp_ = parentStamp;
        pose_->changed = false;
    }
    checkedAt_ = changes_;
}

const Mat4& Transform::WorldMatrix() const {
    Refresh();
    return world_;
}

const Mat4& Transform::InverseWorldMatrix() const {
    Refresh();
    if (inverseStamp_ != stamp_) {
        // Built from the parts instead of a general matrix inverse, which would divide by zero for
        // a flat scale: (2, 0, 1) becomes (0.5, 0, 1). The conjugate below is the inverse rotation
        // only for a unit quaternion, which is why SetLocalRotation normalizes.
        const Mat4 unscaled = glm::scale(Mat4(1), InverseScale(pose_->scale));
        const Mat4 inverseLocal =
            unscaled * glm::mat4_cast(glm::conjugate(pose_->rotation)) * glm::translate(Mat4(1), -pose_->position);
        const Transform* up = parent();
        inverseWorld_ = up ? inverseLocal * up->InverseWorldMatrix() : inverseLocal;
        inverseStamp_ = stamp_;
    }
    return inverseWorld_;
}

Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(WorldMatrix() * Vec4(local, 1)); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const { return Vec3(InverseWorldMatrix() * Vec4(world, 1)); }

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) { SetRotation(LookRotation(worldTarget - position(), worldUp)); }

RectTransform& Transform::MakeRect() {
    if (!rect_) rect_ = std::make_unique<RectTransform>();
    pose_->onCanvas = Ref<Transform>(this);
    MarkLayout();
    return *rect_;
}

void Transform::MarkLayout() {
    if (layoutRunning_) return;
    // The climb does not stop at a transform already marked: a new one starts out marked while its
    // parents may be clear.
    for (Transform* at = this; at; at = at->parent()) at->needsLayout_ = true;
}

std::array<Vec3, 4> Transform::WorldCorners() const {
    const Rect area = rect_ ? rect_->rect : Rect{};
    return {TransformPoint({area.min.x, area.min.y, 0}), TransformPoint({area.min.x, area.max.y, 0}),
            TransformPoint({area.max.x, area.max.y, 0}), TransformPoint({area.max.x, area.min.y, 0})};
}

std::array<Vec3, 4> Transform::CornersIn(const Transform& space) const {
    std::array<Vec3, 4> corners = WorldCorners();
    const Mat4 toSpace = space.InverseWorldMatrix();
    for (Vec3& corner : corners) corner = Vec3(toSpace * Vec4(corner, 1));
    return corners;
}

void Transform::CopyPlacementFrom(const Transform& other) {
    // Copied field by field, since `changed` and `onCanvas` belong to this transform and not to
    // the other. The rectangle is a copy of its own, and Changed runs last so that it sees the new
    // `rect_`.
    LocalPose& pose = *pose_;
    pose.position = other.pose_->position;
    pose.rotation = other.pose_->rotation;
    pose.scale = other.pose_->scale;
    pose.eulerHint = other.pose_->eulerHint;
    pose.eulerHintValid = other.pose_->eulerHintValid;
    rect_ = other.rect_ ? std::make_unique<RectTransform>(*other.rect_) : nullptr;
    pose.onCanvas = rect_ ? Ref<Transform>(this) : Ref<Transform>();
    Changed();
}

}  // namespace Tarvex::Engine
