#pragma once

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Engine {
class Animator;
class SkeletonAnimation;
class UiImage;
}  // namespace Tarvex::Engine

namespace Tarvex::Client {

/// One frame of a glide from `start` to `target` (canvas points): where the pointer stands this frame, taken from
/// the progress before the frame's increase, and the progress after it. Start and target at one point, or a speed
/// of 0 or less, end the glide at once (progress 1).
struct GlideFrame {
    Vec2 position;
    float progress = 0;
    bool done = false;
};
GlideFrame Glide(Vec2 start, Vec2 target, float progress, float deltaSeconds, float speed);

/// The battle tutorial's hand: it presses on a start point, glides to a target point and lets go, in a loop that its
/// animator drives. The step that makes it gives both points in screen pixels; they are converted into the
/// interface canvas anew each frame, so the hand follows a moving camera.
class TutorialPointerBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<TutorialPointerBehaviour>& s);

    Vec3 startPosition;
    Vec3 targetPosition;
    /// Canvas units a second.
    float moveSpeed = 20;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::SkeletonAnimation> handSkeleton;
    Engine::Ref<Engine::UiImage> circleImage;
    Engine::Ref<Engine::UiImage> tapMarkerImage;
    Engine::Ref<Engine::UiImage> frameImage;

    bool IsMoving() const { return move_; }
    float Progress() const { return progress_; }

    // Called by the hand's own clips.
    void TapFinished();
    void StartLive();
    void HideDone();
    void DestroyItself();
    void FinnallyDie();
    void PlayHandTap();
    void PlayHandTapOff();
    /// The circle look, for a squad to move.
    void ShowCircle();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

private:
    void ResetTriggers();
    void PlaceAt(Vec3 screen);
    void UpdatePosition();

    bool move_ = false;
    float progress_ = 0;
};

}  // namespace Tarvex::Client
