/*
 * Runs an on-screen console and a small lobby panel, each reachable through a static reference
 * that its Start sets and its OnDestroy clears. Console text arrives through the static Write,
 * while typed characters are polled every frame to toggle the view. The panel sends a battle
 * request and then follows the flow's events, listening for either the start of a search or its
 * cancelling, and enables its button to match.
 */
#include "client/ui/debug_overlay.h"

#include "client/app/client_world.h"
#include "client/app/state_machine_system.h"
#include "client/net/network_message_helper.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace Tarvex::Client {

using namespace Engine;

// ---- DebugOverlay ----

void DebugOverlay::Start() {
    instance_ = Ref<DebugOverlay>(this);
    // Only a root object is moved to the persistent scene, and only when it is not there already;
    // a child stays with its parent.
    if (!object().parent() && &object().scene() != &runtime().persistent()) runtime().MakePersistent(object());
    if (View) View->SetActive(active_);
}

void DebugOverlay::OnDestroy() {
    // A newer overlay may have taken the reference in its own Start, so only the current holder
    // clears it.
    if (instance_.Get() == this) instance_ = {};
}

void DebugOverlay::Write(const std::string& msg) {
    Ref<DebugOverlay> overlay = instance_;
    if (!overlay || !overlay->Console) return;
    overlay->Console->SetText(overlay->Console->text + "\n" + msg);
    if (!overlay->Scroll) return;
    // The callback keeps its own reference and tests it again, since the scroll area may be
    // destroyed before it runs.
    Ref<ScrollRect> scroll = overlay->Scroll;
    // At the end of the frame, once the text has its new size: past the bottom, so the newest line shows.
    overlay->Invoke(0, [scroll] {
        if (scroll) scroll->SetNormalizedPosition({scroll->horizontalNormalizedPosition(), kPastBottom});
    });
}

void DebugOverlay::Toggle() {
    active_ = !active_;
    if (View) View->SetActive(active_);
}

void DebugOverlay::Update() {
    const Engine::Input* keyboard = Keyboard();
    if (!keyboard) return;
    // Each typed character counts, so two presses within one frame cancel each other out.
    for (char typed : keyboard->text()) {
        if (typed == 'q' || typed == 'Q') Toggle();
    }
}

// ---- LoginPanel ----

StateMachineSystem* LoginPanel::Flow() {
    ClientWorld* world = ClientWorld::Instance();
    return world ? world->GetExistingSystem<StateMachineSystem>() : nullptr;
}

void LoginPanel::Start() {
    if (StateMachineSystem* flow = Flow()) flow->OpponentSearchStartEvent.Add(*this, [this] { OnSearch(); });
    instance_ = Ref<LoginPanel>(this);
    if (LoginButton) {
        LoginButton->object().SetActive(true);
        LoginButton->Clicked.Add(*this, [this] { OnLoginClick(); });
    }
    if (Email) Email->SetText(Email->text() + "STANDALONE");
}

void LoginPanel::OnDestroy() {
    // Its listeners end with it.
    StopAllRoutines();
    if (instance_.Get() == this) instance_ = {};
}

void LoginPanel::RequestBattle() {
    if (ClientWorld* world = ClientWorld::Instance()) NetworkMessageHelper::Battle1x1(*world);
}

void LoginPanel::SetLoginInteractable(bool interactable) {
    if (LoginButton) LoginButton->interactable = interactable;
}

void LoginPanel::OnSearch() {
    if (StateMachineSystem* flow = Flow()) {
        // The two listeners are swapped, not added up: OnCancelSearch does the reverse, so
        // repeated searches never leave one event with several handlers of this panel.
        flow->OpponentSearchStartEvent.Remove(*this);
        flow->BattleCancelEvent.Add(*this, [this] { OnCancelSearch(); });
    }
    SetLoginInteractable(false);
}

void LoginPanel::OnCancelSearch() {
    if (StateMachineSystem* flow = Flow()) {
        flow->BattleCancelEvent.Remove(*this);
        flow->OpponentSearchStartEvent.Add(*this, [this] { OnSearch(); });
    }
    SetLoginInteractable(true);
}

void LoginPanel::Connecting() { SetLoginInteractable(false); }

void LoginPanel::Disconnect(const std::string&) {
    // The button returns after kReenableWait, three seconds, not at once.
    Invoke(kReenableWait, [this] { SetLoginInteractable(true); });
}

}  // namespace Tarvex::Client
