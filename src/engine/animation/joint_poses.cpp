/*
 * Lends transforms raw pointers to slots kept here, so each loan must end before its slot is
 * destroyed.
 */
#include "engine/animation/joint_poses.h"

#include <utility>

namespace Tarvex::Engine {

LocalPose* JointPoses::Take(Transform& transform) {
    // Searched before the refusal below, which would otherwise turn away a transform already lent
    // a slot here.
    for (const Lent& lent : lent_) {
        if (lent.transform == &transform) return lent.slot;
    }
    if (transform.PoseIsLent() || std::as_const(transform).rect()) return nullptr;
    LocalPose& slot = slots_.emplace_back();
    transform.LendPose(&slot);
    lent_.push_back({Ref(transform), &slot});
    return &slot;
}

void JointPoses::Clear() {
    for (const Lent& lent : lent_) {
        if (Transform* transform = lent.transform.Get()) transform->LendPose(nullptr);
    }
    lent_.clear();
    slots_.clear();
}

}  // namespace Tarvex::Engine
