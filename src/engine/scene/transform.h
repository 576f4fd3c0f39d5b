#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/rect_transform.h"

namespace Tarvex::Engine {

class Object;

/// A transform's local placement as it is stored. A transform keeps its own, unless something that writes many
/// of them every step (an animator posing a model's joints) keeps them side by side in an array of its own and
/// lends the transform its slot (`Transform::LendPose`); the transform reads and writes it there.
struct LocalPose {
    Vec3 position{0};
    Quat rotation = kNoRotation;
    Vec3 scale{1};
    Vec3 eulerHint{0};
    bool eulerHintValid = true;
    /// Changed since the world matrix was made.
    bool changed = true;
    /// The transform, while it has rectangle data: a change marks it for the canvas layout.
    Ref<class Transform> onCanvas;

    /// Sets all three as `Transform::SetLocalPose` does; whether the placement moved.
    bool Set(Vec3 position, Vec3 degrees, Vec3 scale);
};

/// Where an object is placed: a position, a rotation and a scale relative to its parent.
///
/// Space is left-handed: x right, y up, z away. A scale may be negative (a mirror) or zero (folded flat); world
/// values are then as good as the parent's matrix allows, and a zero scale reads back as zero, never as NaN.
/// Every object has one; objects on a canvas carry rectangle data as well (`rect()`).
class Transform final : public Tracked {
public:
    explicit Transform(Object& object) : object_(object) {}

    Object& object() const { return object_; }
    Transform* parent() const;

    Vec3 localPosition() const { return pose_->position; }
    Quat localRotation() const { return pose_->rotation; }
    Vec3 localScale() const { return pose_->scale; }
    /// The setters leave the world placement of the subtree as it is when the value does not change: layout
    /// and animation set the same values every frame.
    void SetLocalPosition(Vec3 position) {
        if (position == pose_->position) return;
        pose_->position = position;
        Changed();
    }
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale) {
        if (scale == pose_->scale) return;
        pose_->scale = scale;
        Changed();
    }

    /// Euler angles in degrees (turned about z, then x, then y). The angles last set are read back as they were
    /// given, 370 or -90 included, until the rotation is set otherwise; so a turn past 360 is not lost.
    Vec3 localEuler() const;
    void SetLocalEuler(Vec3 degrees);
    /// All three as their setters would set them, as an animation poses a joint: the subtree is marked at most
    /// once, and the rotation is worked out again only when the angles differ from those last set.
    void SetLocalPose(Vec3 position, Vec3 degrees, Vec3 scale) {
        if (pose_->Set(position, degrees, scale)) Changed();
    }
    /// From now on the local placement is kept at `slot`, which takes the current one; null brings it back into
    /// the transform. The lender keeps the slot alive until it takes it back or the transform is gone.
    void LendPose(LocalPose* slot);
    /// Whether the local placement is kept in a lent slot.
    bool PoseIsLent() const { return pose_ != &own_; }
    /// What `Changed` does, for a write made straight into a lent slot.
    static void PoseChanged(LocalPose& pose) {
        pose.changed = true;
        ++changes_;
        if (Transform* canvas = pose.onCanvas.Get()) canvas->MarkLayout();
    }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 euler() const { return ToEuler(rotation()); }
    /// The world scale as far as a scale can describe it (ignores skew).
    Vec3 lossyScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEuler(Vec3 degrees) { SetRotation(FromEuler(degrees)); }

    Mat4 LocalMatrix() const;
    /// Worked out when first asked for, then kept until this transform or one above it changes.
    const Mat4& WorldMatrix() const;
    /// World to local; a zero scale on the way gives a matrix that folds onto the plane instead of NaN. Kept as
    /// the world matrix is.
    const Mat4& InverseWorldMatrix() const;
    /// Changes whenever the world matrix is worked out anew, and only then (never 0): a reader that kept it knows
    /// the world placement is as it was while it reads the same.
    uint64_t WorldStamp() const {
        Refresh();
        return stamp_;
    }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    /// Rotation alone, no scale.
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 forward() const { return rotation() * kForward; }
    void LookAt(Vec3 worldTarget, Vec3 worldUp = kUp);

    /// The rectangle data of an object on a canvas, or null for an object in the world. This is the one door
    /// through which rectangles are written, so handing one out for writing marks the object for the canvas
    /// layout (`MarkLayout`); readers take the const one.
    RectTransform* rect() {
        if (rect_) MarkLayout();
        return rect_.get();
    }
    const RectTransform* rect() const { return rect_.get(); }
    /// Gives the object rectangle data (kept if it has some already).
    RectTransform& MakeRect();

    /// Something under this object on a canvas may have changed since the layout last placed it: its
    /// rectangle, its placement, its children, its activity or what its layout behaviours read. The mark goes up
    /// to the root, so the layout finds every marked object from the canvas down and leaves the rest alone.
    void MarkLayout();
    bool NeedsLayout() const { return needsLayout_; }
    /// The layout places this object's children now.
    void ClearLayoutMark() { needsLayout_ = false; }
    /// While the layout runs, its own writes mark nothing.
    class LayoutRunning {
    public:
        LayoutRunning() : was_(std::exchange(layoutRunning_, true)) {}
        ~LayoutRunning() { layoutRunning_ = was_; }
        LayoutRunning(const LayoutRunning&) = delete;
        LayoutRunning& operator=(const LayoutRunning&) = delete;

    private:
        bool was_;
    };
    /// The four corners of the computed rectangle in world space: bottom-left, top-left, top-right, bottom-right.
    /// All at the position for an object without rectangle data.
    std::array<Vec3, 4> WorldCorners() const;
    /// The same corners in the space of another transform, such as the canvas.
    std::array<Vec3, 4> CornersIn(const Transform& space) const;

    /// Copies placement and rectangle data from another transform.
    void CopyPlacementFrom(const Transform& other);
    /// The world placement of this subtree must be worked out anew (its parent changed, or it moved). Costs the
    /// same whatever the subtree: the descendants find out when their matrices are next asked for.
    void Changed() {
        pose_->changed = true;
        ++changes_;
        if (rect_) MarkLayout();
    }

private:
    friend class Object;

    /// Brings `world_` up to date: worked out again when this transform changed or its parent's matrix is not
    /// the one it was worked out from.
    void Refresh() const;

    Object& object_;
    LocalPose own_;
    LocalPose* pose_ = &own_;
    std::unique_ptr<RectTransform> rect_;
    // The world matrix is pulled, not pushed: a change marks its own transform and counts in `changes_`; a
    // transform checked since the last change anywhere is up to date, and one that is not compares the stamp of
    // its parent's matrix with the one its own was made from. Stamps are unique, so a new parent never passes
    // for the old one. Objects live on the main thread alone, so the counters are plain.
    static inline uint64_t changes_ = 0;
    static inline uint64_t stamps_ = 0;
    mutable Mat4 world_{1};
    mutable Mat4 inverseWorld_{1};
    /// `changes_` when this transform was last found up to date.
    mutable uint64_t checkedAt_ = 0;
    /// The stamp of `world_`, and that of the parent's matrix it was made from (0: no parent).
    mutable uint64_t stamp_ = 0;
    mutable uint64_t parentStamp_ = 0;
    /// The stamp of the world matrix `inverseWorld_` belongs to.
    mutable uint64_t inverseStamp_ = 0;
    bool needsLayout_ = true;
    static inline bool layoutRunning_ = false;
};

}  // namespace Tarvex::Engine
