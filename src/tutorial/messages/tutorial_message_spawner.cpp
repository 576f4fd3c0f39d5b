/*
 * Turns fired tutorial events into message objects under the battle interface. OnCreate subscribes
 * to the step event and to the regained focus, which clears the messages shown so far.
 * OnMessageSpawn filters each event, reports its analytics step, and starts an asynchronous load
 * of the template whose address TutorialMessageAddress confirms. AsyncHandle finishes that load by
 * handing the event to the new TutorialMessageBehaviour, or destroys the object if it cannot be
 * used. The optional pending_ links the two halves and limits the system to one load at a time.
 */
#include "tutorial/messages/tutorial_message_spawner.h"

#include <algorithm>

#include "battle/interface/placement/mana_displays.h"
#include "battle/interface/screens/battle_instance_interface.h"
#include "battle/interface/screens/start_battle_animation.h"
#include "battle/presentation/field/battle_screen.h"
#include "client/app/client_world.h"
#include "client/ui/loading_cover.h"
#include "engine/animation/animator.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/ecs/world.h"
#include "engine/scene/catalogue.h"
#include "engine/scene/object.h"
#include "services/analytics/analytics_manager.h"
#include "tutorial/battle/tutorial_snapshot_system.h"
#include "tutorial/messages/tutorial_message_behaviour.h"

namespace Tarvex::Client {

namespace {

constexpr std::string_view kFolder = "tutorial/";

// The cast gives null both when there is no current screen and when the current one is of another
// type.
BattleInstanceInterface* CurrentInterface() { return dynamic_cast<BattleInstanceInterface*>(BattleScreen::Current()); }

// False while the screen or its start animation is missing, so events still pass in that state.
bool FightHasBegun() {
    BattleInstanceInterface* screen = CurrentInterface();
    return screen && screen->startBattleAnimation && screen->startBattleAnimation->InBattle();
}

/// Back in focus, the messages shown before go: the next snapshot shows the last one again.
void DestroyShownMessages() {
    BattleInstanceInterface* screen = CurrentInterface();
    if (!screen) return;
    // DoHide only marks each object for the end of the frame, so the hierarchy stays whole during
    // the loop.
    for (const auto& message : screen->object().GetAllInChildren<TutorialMessageBehaviour>(Engine::Inactive::Include))
        message->DoHide();
}

}  // namespace

std::optional<std::string> TutorialMessageAddress(const Engine::Catalogue& catalogue, std::string_view message) {
    // The empty test is needed because all_of holds for an empty range. For example, "Step_1"
    // becomes "tutorial/Step_1", while "menu/Step" is refused for its slash and cannot lead into
    // another folder.
    const bool plain = !message.empty() && std::ranges::all_of(message, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!plain) return std::nullopt;
    std::string address = std::string(kFolder) + std::string(message);
    const Engine::AssetEntry* entry = catalogue.Find(address);
    // An entry of another kind under the same address counts as not found, since only a template
    // can be instantiated as a message.
    if (!entry || entry->kind != Engine::AssetKind::Template) return std::nullopt;
    return address;
}

TutorialMessageSpawnSystem::TutorialMessageSpawnSystem() { UpdateAfter<TutorialSnapshotSystem>(); }

void TutorialMessageSpawnSystem::OnCreate() {
    InitBattleTriggerSystem();
    CrossSceneContainer::FocusRegained.Add(listener_, [] { DestroyShownMessages(); });
}

void TutorialMessageSpawnSystem::InitBattleTriggerSystem() {
    auto& steps = world().GetOrCreateSystem<TutorialSnapshotSystem>().TutorialStepEvent();
    // Removes only this system's listener on the step event, so repeated calls do not load a
    // message twice.
    steps.Remove(listener_);
    steps.Add(listener_, [this](Database::BinaryTutorialEvent event) { OnMessageSpawn(event); });
}

void TutorialMessageSpawnSystem::OnMessageSpawn(const Database::BinaryTutorialEvent& event) {
    // Stands before everything else: once the fight has begun, an event is neither logged nor
    // counted in analytics.
    if (FightHasBegun()) return;
    Engine::Log::Info("TutorialMSG {} {} \"{}\"", Engine::EnumName(event.trigger), Engine::EnumName(event.type),
                      event.message);
    // Handled before the message text is looked at, so an event without a message still reports
    // its step.
    if (event.analytic_event != Database::AnalyticTutorialStep::None) {
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->SendTutorialStep(event.analytic_event);
    }
    if (event.message.empty()) return;
    // Only raises a shared flag and needs no template, so it comes before the pending_ test and
    // works while another message loads.
    if (event.message == "TapOnFight") {
        FightButtonBlickBehaviour::JustTapOnFigthButtonAvailable() = true;
        return;
    }
    // A message that comes while another loads is dropped, not queued.
    if (event.message == "HideCards" || event.message == "ShowSkills" || pending_) return;
    BattleInstanceInterface* screen = CurrentInterface();
    auto* client = dynamic_cast<ClientWorld*>(&world());
    Engine::Assets* assets = client ? client->environment().assets : nullptr;
    if (!screen || !assets) return;
    const std::optional<std::string> address = TutorialMessageAddress(assets->catalogue(), event.message);
    if (!address) {
        Engine::Log::Warning("The tutorial message \"{}\" names no message template; it is not shown", event.message);
        return;
    }
    // The event is stored before the completion handler is added, because AsyncHandle returns
    // without doing anything when pending_ is empty.
    pending_ = LoadInstance{.tutorialEventParams = event};
    pending_->loaded = assets->Instantiate(*address, &screen->object());
    Engine::Log::Info("{} - StartLoading", event.message);
    pending_->loaded->Completed.Add(listener_, [this](const Engine::AssetOperation& done) { AsyncHandle(done); });
}

void TutorialMessageSpawnSystem::AsyncHandle(const Engine::AssetOperation& operation) {
    if (!pending_) return;
    // The load is moved out and pending_ cleared before any of the checks, so each exit below,
    // failures included, leaves the system free for the next message. The local copy still
    // supplies the event for the logs and the message.
    const LoadInstance load = std::move(*pending_);
    pending_.reset();
    if (operation.failed() || !operation.object()) {
        Engine::Log::Warning("The tutorial message \"{}\" did not load: {}", load.tutorialEventParams.message,
                             operation.error());
        return;
    }
    Engine::Object& made = *operation.object();
    // The battle interface went while it loaded: the message has nowhere to show.
    if (!CurrentInterface()) {
        Engine::Destroy(made);
        return;
    }
    Engine::Ref<TutorialMessageBehaviour> message = made.Get<TutorialMessageBehaviour>();
    if (!message) {
        Engine::Log::Warning("The template of \"{}\" carries no tutorial message", load.tutorialEventParams.message);
        Engine::Destroy(made);
        return;
    }
    if (message->animator) message->animator->SetEnabled(true);
    // OnNextMessage compares later events with this text; without it, a repeat of the message's
    // own event would close it instead of playing the next act.
    message->binaryTutorialEvent = load.tutorialEventParams;
    Engine::Log::Info("The tutorial message {} has loaded", made.name());
}

}  // namespace Tarvex::Client
