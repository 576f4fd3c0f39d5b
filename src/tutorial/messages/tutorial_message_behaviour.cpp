/*
 * Runs one shown tutorial message from Start to its removal. Start finds the battlefield
 * containers and subscribes to the step event and to the restarted battle's event; OnDestroy
 * removes both subscriptions. A step event with the message's own text fires the animator's next
 * act, while one with another text closes the message through DoHide. Separately, NextAct arms a
 * tap-to-next mode, which Update serves by watching the input over several frames, then marking
 * the spot and sending one tap through the client world. The flags closed_, tapToNext_ and
 * touchStarted_ carry this state between calls.
 */
#include "tutorial/messages/tutorial_message_behaviour.h"

#include "battle/interface/placement/placement_scene.h"
#include "battle/presentation/field/static_colliders.h"
#include "battle/presentation/units/object_pools.h"
#include "client/app/client_world.h"
#include "client/app/settings_assets.h"
#include "client/app/state_machine_system.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/platform/input.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "tutorial/battle/tutorial_snapshot_system.h"

namespace Tarvex::Client {

namespace {

// Null without a client world; the system is looked up, not created, so callers test the result
// before use.
TutorialSnapshotSystem* Snapshots() {
    ClientWorld* world = ClientWorld::Instance();
    return world ? world->GetExistingSystem<TutorialSnapshotSystem>() : nullptr;
}

StateMachineSystem* Flow() {
    ClientWorld* world = ClientWorld::Instance();
    return world ? world->GetExistingSystem<StateMachineSystem>() : nullptr;
}

}  // namespace

void MakeTutorialTapEvent() {
    Engine::Log::Info("Static Tap Message");
    if (ClientWorld* world = ClientWorld::Instance()) world->TutorialTapEvent();
}

void TutorialMessageBehaviour::Describe(Engine::Schema<TutorialMessageBehaviour>& s) {
    s.Field("nextStepOnTap", &TutorialMessageBehaviour::nextStepOnTap);
    s.Field("animator", &TutorialMessageBehaviour::animator,
            Engine::UsesAnimator({.triggers = {"NextAct", "CurrentAct"}}));
    s.Operation("NextAct", &TutorialMessageBehaviour::NextAct);
    s.Operation("ForceNextAct", &TutorialMessageBehaviour::ForceNextAct);
    s.Operation("MessageAnimationDone", &TutorialMessageBehaviour::MessageAnimationDone);
    s.Operation("DoHide", &TutorialMessageBehaviour::DoHide);
}

void TutorialMessageBehaviour::Start() {
    ResetCommonContainers();
    if (TutorialSnapshotSystem* snapshots = Snapshots()) {
        // Removing first keeps one subscription per message: after a second Start, one event still
        // plays one act.
        snapshots->TutorialStepEvent().Remove(*this);
        snapshots->TutorialStepEvent().Add(*this,
                                           [this](Database::BinaryTutorialEvent event) { OnNextMessage(event); });
    }
    // A message belongs to its battle: the next battle, played on the same interface, starts without it.
    if (StateMachineSystem* flow = Flow()) {
        flow->onRestartedBattleReady.Remove(*this);
        flow->onRestartedBattleReady.Add(*this, [this] { DoHide(); });
    }
    touchStarted_ = false;
}

void TutorialMessageBehaviour::OnDestroy() {
    if (TutorialSnapshotSystem* snapshots = Snapshots()) snapshots->TutorialStepEvent().Remove(*this);
    if (StateMachineSystem* flow = Flow()) flow->onRestartedBattleReady.Remove(*this);
}

void TutorialMessageBehaviour::OnNextMessage(const Database::BinaryTutorialEvent& event) {
    // DoHide only marks the object, so an event can still arrive before it is freed; this test
    // keeps a closing message from playing another act.
    if (closed_) return;
    if (event.message == binaryTutorialEvent.message) {
        Engine::Log::Info("Next message act {}", event.message);
        if (animator) {
            // Both triggers are cleared first, so that a CurrentAct left over from earlier does
            // not compete with the NextAct set here.
            animator->ResetTrigger("NextAct");
            animator->ResetTrigger("CurrentAct");
            animator->SetTrigger("NextAct");
        }
        return;
    }
    Engine::Log::Info("Next Message event invoke {}", event.message);
    // Unsubscribes at once rather than waiting for OnDestroy, which repeats the removal later.
    if (TutorialSnapshotSystem* snapshots = Snapshots()) snapshots->TutorialStepEvent().Remove(*this);
    DoHide();
}

// Only arms the mode; Update sends the tap. A second call before that tap changes nothing, and
// DoHide disarms it.
void TutorialMessageBehaviour::NextAct() { tapToNext_ = true; }

void TutorialMessageBehaviour::ForceNextAct() { MakeTutorialTapEvent(); }

void TutorialMessageBehaviour::MessageAnimationDone() {
    Engine::Log::Info("Message view Done");
    messageViewDone_ = true;
}

// Called from the message's own clips and events: the object is marked and freed at the end of the frame.
void TutorialMessageBehaviour::DoHide() {
    // Set before the object is freed, since OnNextMessage reads it in the time between.
    closed_ = true;
    tapToNext_ = false;
    Engine::Destroy(object());
}

void ResetCommonContainers(Engine::Runtime& runtime, TutorialContainers& containers) {
    if (containers.staticColliders && containers.minionsContainer) return;
    for (Engine::Scene* scene : runtime.scenes()) {
        for (const auto& root : scene->roots()) {
            if (!containers.staticColliders)
                containers.staticColliders = root->GetInChildren<StaticColliders>(Engine::Inactive::Include);
            for (const Engine::Ref<ObjectsPool>& pool :
                 root->GetAllInChildren<ObjectsPool>(Engine::Inactive::Include)) {
                // Unlike the colliders, where the first find stays, each match overwrites the one
                // before: with two "Minions" pools under one root, the later in the returned order
                // is kept.
                if (pool->object().name() == "Minions")
                    containers.minionsContainer = Engine::Ref<Engine::Object>(pool->object());
            }
            if (containers.staticColliders && containers.minionsContainer) return;
        }
    }
}

// The Client:: qualifier is needed: inside the class the plain name finds this member, which takes
// no arguments, and hides the free function.
void TutorialMessageBehaviour::ResetCommonContainers() { Client::ResetCommonContainers(runtime(), containers_); }

void TutorialMessageBehaviour::Update() {
    if (!tapToNext_) return;
    const Engine::Input* input = PlacementScene::CurrentInput(runtime());
    // Without input the flags stay as they are, so an armed message goes on waiting.
    if (!input) return;
    const bool touched = !input->touches().empty();
    const bool held = input->IsHeld(Engine::MouseButton::Primary);
    // The update that first sees a touch or a held button only records it, so a tap is sent in a
    // later update at the earliest.
    if (!touchStarted_) {
        touchStarted_ = touched || held;
        return;
    }
    // The touch has ended: on a touch screen, the frame that still reports it with the button up.
    if (touched && held) return;
    DoRipple();
    MakeTutorialTapEvent();
    // One NextAct gives one tap: both flags are cleared, and the mode must be armed again for the
    // next.
    tapToNext_ = false;
    touchStarted_ = false;
}

void TutorialMessageBehaviour::DoRipple() {
    const VisualContent* visual = VisualContent::Instance();
    // Without a prefab only the mark is left out; Update still sends the tap.
    if (!visual || visual->TouchPrefab.empty()) return;
    const Engine::Input* input = PlacementScene::CurrentInput(runtime());
    if (!input) return;
    // Under the held mouse, else under the first reported touch; with neither there is nothing to mark.
    Vec2 at;
    if (input->IsHeld(Engine::MouseButton::Primary)) {
        at = input->mousePosition();
    } else if (!input->touches().empty()) {
        at = input->touches().front().position;
    } else {
        return;
    }
    // The instance has no parent, so its local position can carry the raw screen point;
    // TutorialTouchMark reads its position that way in Start.
    if (Engine::Object* ripple = runtime().templates().Instantiate(visual->TouchPrefab, nullptr).Get()) {
        ripple->transform().SetLocalPosition(Vec3(at.x, at.y, 0));
    }
}

}  // namespace Tarvex::Client
