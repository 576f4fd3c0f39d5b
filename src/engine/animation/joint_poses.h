#pragma once

#include <deque>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/transform.h"

namespace Tarvex::Engine {

/// The local poses of the joints that one animator's clips move, kept side by side and lent to the joints'
/// transforms (`Transform::LendPose`): posing a model walks this array instead of objects spread over the heap,
/// while every reader of a joint's transform sees what the clips wrote the moment they wrote it.
///
/// Owned by its animator and as long-lived; when it goes, each living joint takes its pose back.
class JointPoses {
public:
    JointPoses() = default;
    ~JointPoses() { Clear(); }
    JointPoses(const JointPoses&) = delete;
    JointPoses& operator=(const JointPoses&) = delete;

    /// The slot that holds the pose of `transform`, lending it one if this has none for it yet; null for a
    /// transform whose pose is lent elsewhere already or that lies on a canvas (those keep their own).
    LocalPose* Take(Transform& transform);
    /// Gives every pose back to its transform.
    void Clear();

    size_t size() const { return slots_.size(); }

private:
    struct Lent {
        Ref<Transform> transform;
        LocalPose* slot;
    };
    /// Grows at the end without moving what is lent.
    std::deque<LocalPose> slots_;
    std::vector<Lent> lent_;
};

}  // namespace Tarvex::Engine
