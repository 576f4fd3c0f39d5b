/*
 * Moves the tutorial hand between two screen points, with calls from its clips setting the pace.
 * OnEnable fires StartAnimation and puts the hand on the start point; StartLive rewinds the glide
 * and TapFinished lets it run. Update then advances it through UpdatePosition and Glide until the
 * progress reaches 1, which fires StopAnimation, and HideDone fires StartAnimation for another
 * round. The fields move_ and progress_ hold the state of the glide.
 */
#include "tutorial/pointer/tutorial_pointer_behaviour.h"

#include <algorithm>

#include "battle/interface/placement/placement_scene.h"
#include "engine/animation/animator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphic.h"

namespace Tarvex::Client {

namespace {

// "Close" is left out on purpose of this list: ResetTriggers does not take back a close already
// asked for.
constexpr const char* kTriggers[] = {"StartAnimation", "MoveAnimation", "StopAnimation"};

}  // namespace

GlideFrame Glide(Vec2 start, Vec2 target, float progress, float deltaSeconds, float speed) {
    GlideFrame frame;
    // The clamp matters because the stored progress can pass 1: from 0.95 a step of 0.1 gives
    // 1.05.
    frame.position = start + (target - start) * std::clamp(progress, 0.f, 1.f);
    const float distance = glm::length(target - start);
    // No way to go, or no speed to go it with: the glide is over at once rather than never.
    frame.progress = distance <= 0 || speed <= 0 ? 1.f : progress + deltaSeconds / (distance / speed);
    frame.done = frame.progress >= 1;
    return frame;
}

void TutorialPointerBehaviour::Describe(Engine::Schema<TutorialPointerBehaviour>& s) {
    s.Field("moveSpeed", &TutorialPointerBehaviour::moveSpeed);
    s.Field("animator", &TutorialPointerBehaviour::animator,
            Engine::UsesAnimator({.triggers = {"StartAnimation", "MoveAnimation", "StopAnimation", "Close"}}));
    s.Field("handSkeleton", &TutorialPointerBehaviour::handSkeleton);
    s.Field("circleImage", &TutorialPointerBehaviour::circleImage);
    s.Field("tapMarkerImage", &TutorialPointerBehaviour::tapMarkerImage);
    s.Field("frameImage", &TutorialPointerBehaviour::frameImage);
    s.Operation("TapFinished", &TutorialPointerBehaviour::TapFinished);
    s.Operation("StartLive", &TutorialPointerBehaviour::StartLive);
    s.Operation("HideDone", &TutorialPointerBehaviour::HideDone);
    s.Operation("DestroyItself", &TutorialPointerBehaviour::DestroyItself);
    s.Operation("FinnallyDie", &TutorialPointerBehaviour::FinnallyDie);
    s.Operation("PlayHandTap", &TutorialPointerBehaviour::PlayHandTap);
    s.Operation("PlayHandTapOff", &TutorialPointerBehaviour::PlayHandTapOff);
    s.Operation("ShowCircle", &TutorialPointerBehaviour::ShowCircle);
}

void TutorialPointerBehaviour::ResetTriggers() {
    if (!animator) return;
    for (const char* trigger : kTriggers) animator->ResetTrigger(trigger);
}

// Triggers are cleared before StartAnimation is set, so the reset does not wipe the new one and
// nothing left from an earlier showing fires.
void TutorialPointerBehaviour::OnEnable() {
    ResetTriggers();
    if (animator) animator->SetTrigger("StartAnimation");
    progress_ = 0;
    PlaceAt(startPosition);
}

void TutorialPointerBehaviour::Start() { PlaceAt(startPosition); }

void TutorialPointerBehaviour::OnDisable() {
    ResetTriggers();
    progress_ = 0;
}

void TutorialPointerBehaviour::PlaceAt(Vec3 screen) {
    Engine::Transform& own = object().transform();
    if (!own.rect()) return;
    // Only x and y of the point are used. If it cannot be converted, the hand stays where it was.
    if (const auto at = PlacementScene::AnchoredPositionForScreen(runtime(), own, Vec2(screen.x, screen.y))) {
        own.rect()->anchoredPosition = *at;
    }
}

void TutorialPointerBehaviour::Update() {
    if (move_) UpdatePosition();
}

void TutorialPointerBehaviour::UpdatePosition() {
    Engine::Transform& own = object().transform();
    if (!own.rect()) return;
    const auto start =
        PlacementScene::AnchoredPositionForScreen(runtime(), own, Vec2(startPosition.x, startPosition.y));
    const auto target =
        PlacementScene::AnchoredPositionForScreen(runtime(), own, Vec2(targetPosition.x, targetPosition.y));
    // If either end cannot be converted, the frame is skipped without progress, and the glide
    // resumes from the same fraction. As progress is a fraction and not a distance, it stays valid
    // when the converted points shift.
    if (!start || !target) return;
    const GlideFrame frame = Glide(*start, *target, progress_, time().delta, moveSpeed);
    own.rect()->anchoredPosition = frame.position;
    progress_ = frame.progress;
    if (frame.done) {
        // Reached once per glide from Update, because clearing move_ stops further calls from
        // there.
        if (animator) animator->SetTrigger("StopAnimation");
        move_ = false;
    }
}

// The press is over and the glide starts. The move does not depend on the animator: without one,
// the hand still glides.
void TutorialPointerBehaviour::TapFinished() {
    move_ = true;
    if (!animator) return;
    animator->ResetTrigger("MoveAnimation");
    animator->SetTrigger("MoveAnimation");
}

// Rewinds and holds the hand at the start until TapFinished. UpdatePosition is called directly
// because Update skips it while move_ is false; the call also adds one frame's progress.
void TutorialPointerBehaviour::StartLive() {
    progress_ = 0;
    move_ = false;
    UpdatePosition();
}

void TutorialPointerBehaviour::HideDone() {
    if (animator) animator->SetTrigger("StartAnimation");
}

// Destroys nothing itself: it only fires Close, and the object goes when FinnallyDie is called.
void TutorialPointerBehaviour::DestroyItself() {
    if (animator) animator->SetTrigger("Close");
}

// Called from the hand's own clip: the object goes at the end of the frame.
void TutorialPointerBehaviour::FinnallyDie() { Engine::Destroy(object()); }

void TutorialPointerBehaviour::PlayHandTap() {
    if (handSkeleton) handSkeleton->Play("click-start", false);
}

void TutorialPointerBehaviour::PlayHandTapOff() {
    if (handSkeleton) handSkeleton->Play("click-completion", false);
}

// The three images are tested one by one, so a template may leave out some of them.
void TutorialPointerBehaviour::ShowCircle() {
    if (circleImage) circleImage->object().SetActive(true);
    if (tapMarkerImage) tapMarkerImage->object().SetActive(false);
    if (frameImage) frameImage->object().SetActive(false);
}

}  // namespace Tarvex::Client
