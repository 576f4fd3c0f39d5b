/*
 * Drives the tutorial card's gesture as a chain of states that talk only through the card's
 * events. On entry a state fires its animator trigger and adds listeners, and these call SetState
 * or the preview functions. A press leads from Default to Touched, an upward drag to Small, and
 * nearing the field to Drag. From there a release places the preview, while moving back returns to
 * Small.
 */
#include "tutorial/card/tutorial_card_states.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "tutorial/card/tutorial_card.h"

namespace Tarvex::Client {

using Engine::PointerEventData;

void TutorialCardStateBase::Trigger(const char* name) {
    if (Engine::Animator* animator = card.animator()) animator->SetTrigger(name);
}

void TutorialCardStateBase::StopDragListening() {
    card.continueDragEvent.Remove(*this);
    card.endDragEvent.Remove(*this);
}

// ---- Default

void TutorialCardDefaultState::OnEnter() {
    Trigger("Default");
    card.touchEvent.Add(*this, [this](const PointerEventData&) {
        card.touchEvent.Remove(*this);
        card.SetState(TutorialCardState::Touched);
    });
}

// ---- Touched

void TutorialCardTouchState::OnEnter() {
    Trigger("Touched");
    card.continueDragEvent.Remove(*this);
    card.continueDragEvent.Add(*this, [this](const PointerEventData& data) { OnDrag(data); });
    card.endDragEvent.Remove(*this);
    card.endDragEvent.Add(*this, [this](const PointerEventData&) { card.SetState(TutorialCardState::Default); });
    // Leaving this state keeps the release listener, so it is taken off here before it is added
    // again. While it stays, it also answers a release in Small, which adds none of its own.
    card.untouchEvent.Remove(*this);
    card.untouchEvent.Add(*this, [this](const PointerEventData&) { card.SetState(TutorialCardState::Default); });
}

void TutorialCardTouchState::OnDrag(const PointerEventData& data) {
    if (data.position.y > card.startDragPos().y) card.SetState(TutorialCardState::Small);
}

// ---- Small

void TutorialCardSmallState::OnEnter() {
    Trigger("Small");
    card.continueDragEvent.Remove(*this);
    card.continueDragEvent.Add(*this, [this](const PointerEventData&) { OnDrag(); });
    card.endDragEvent.Remove(*this);
    card.endDragEvent.Add(*this, [this](const PointerEventData&) {
        StopDragListening();
        card.SetState(TutorialCardState::Default);
    });
}

void TutorialCardSmallState::OnDrag() {
    // The distance counts from z = 0 on either side. With the default borders 4 and 5, z = -5.3
    // gives Touched, z = -4.5 gives scale (4.5 - 4) / (5 - 4) = 0.5, and z = -3.9 gives Drag.
    const float a = std::abs(card.planeHit.point.z);
    const float inner = card.sceneDragBorder;
    const float outer = card.sceneOverBorderDrag;
    if (a > outer) {
        card.SetState(TutorialCardState::Touched);
        if (card.icon) card.icon->transform().SetLocalScale(Vec3(1));
    } else if (a > inner && a < outer) {
        card.ScaleView((a - inner) / (outer - inner));
    } else {
        card.SetState(TutorialCardState::Drag);
    }
}

// ---- Drag

void TutorialCardPlaneDragState::OnEnter() {
    Trigger("Drag");
    StopListening();
    card.continueDragEvent.Add(*this, [this](const PointerEventData&) {
        if (!card.UpdatePreview()) return;
        // OnLeave ends only the two drag listeners. Without this call the release listener would
        // stay, and a later release in Small would still place the card.
        StopListening();
        card.SetState(TutorialCardState::Small);
        card.ShowPreview(false);
    });
    card.endDragEvent.Add(*this, [this](const PointerEventData&) { OnDragEnd(); });
    card.untouchEvent.Add(*this, [this](const PointerEventData&) { OnRelease(); });
    card.ShowPreview(true);
    // Puts the preview under the finger at once instead of at the next drag event.
    card.UpdatePreview();
}

void TutorialCardPlaneDragState::StopListening() {
    StopDragListening();
    card.untouchEvent.Remove(*this);
}

// The end of the drag and the release both take off all three listeners, so whichever comes first
// decides whether the card goes back or is placed.
void TutorialCardPlaneDragState::OnDragEnd() {
    StopListening();
    card.SetState(TutorialCardState::Default);
    card.ShowPreview(false);
}

void TutorialCardPlaneDragState::OnRelease() {
    StopListening();
    if (!card.placeAnywhere && card.magnetTarget && card.dragPrefab) {
        // Only x and z come from the target: one at (3, 1, -2) puts the preview at (3, 0.2, -2).
        const Vec3 target = card.magnetTarget->transform().position();
        card.dragPrefab->transform().SetPosition({target.x, 0.2f, target.z});
    }
    card.DoMinionPlace();
}

}  // namespace Tarvex::Client
