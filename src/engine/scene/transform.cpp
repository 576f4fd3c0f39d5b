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

void Transform::SetLocalRotation(Quat rotation) {
    const Quat normalized = glm::normalize(rotation);
    eulerHintValid_ = false;
    if (normalized == localRotation_) return;
    localRotation_ = normalized;
    Changed();
}

Vec3 Transform::localEuler() const { return eulerHintValid_ ? eulerHint_ : ToEuler(localRotation_); }

void Transform::SetLocalEuler(Vec3 degrees) {
    const Quat rotation = FromEuler(degrees);
    eulerHint_ = degrees;
    eulerHintValid_ = true;
    if (rotation == localRotation_) return;
    localRotation_ = rotation;
    Changed();
}

void Transform::SetLocalPose(Vec3 position, Vec3 degrees, Vec3 scale) {
    bool moved = position != localPosition_ || scale != localScale_;
    localPosition_ = position;
    localScale_ = scale;
    if (!eulerHintValid_ || degrees != eulerHint_) {
        const Quat rotation = FromEuler(degrees);
        eulerHint_ = degrees;
        eulerHintValid_ = true;
        moved = moved || rotation != localRotation_;
        localRotation_ = rotation;
    }
    if (moved) Changed();
}

Vec3 Transform::position() const { return Vec3(WorldMatrix()[3]); }

Quat Transform::rotation() const {
    const Transform* up = parent();
    return up ? glm::normalize(up->rotation() * localRotation_) : localRotation_;
}

Vec3 Transform::lossyScale() const {
    const Transform* up = parent();
    return up ? up->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(Vec3 position) {
    const Transform* up = parent();
    SetLocalPosition(up ? up->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quat rotation) {
    const Transform* up = parent();
    SetLocalRotation(up ? glm::inverse(up->rotation()) * rotation : rotation);
}

Mat4 Transform::LocalMatrix() const {
    const Mat4 moved = glm::translate(Mat4(1), localPosition_);
    return glm::scale(moved * glm::mat4_cast(localRotation_), localScale_);
}

void Transform::Refresh() const {
    if (checkedAt_ == changes_ && stamp_ != 0) return;
    const Transform* up = parent();
    uint64_t parentStamp = 0;
    if (up) {
        up->Refresh();
        parentStamp = up->stamp_;
    }
    if (localChanged_ || stamp_ == 0 || parentStamp != parentStamp_) {
        world_ = up ? up->world_ * LocalMatrix() : LocalMatrix();
        stamp_ = ++stamps_;
        parentStamp_ = parentStamp;
        localChanged_ = false;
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
        const Mat4 unscaled = glm::scale(Mat4(1), InverseScale(localScale_));
        const Mat4 inverseLocal =
            unscaled * glm::mat4_cast(glm::conjugate(localRotation_)) * glm::translate(Mat4(1), -localPosition_);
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
    MarkLayout();
    return *rect_;
}

void Transform::MarkLayout() {
    if (layoutRunning_) return;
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
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    eulerHint_ = other.eulerHint_;
    eulerHintValid_ = other.eulerHintValid_;
    rect_ = other.rect_ ? std::make_unique<RectTransform>(*other.rect_) : nullptr;
    Changed();
}

}  // namespace Tarvex::Engine
