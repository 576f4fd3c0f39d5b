/*
 * Guides the player through unlocking and opening the tutorial loot boxes. The unlock step needs
 * that no box is started and the open step needs one that is, so the same slots never let both
 * start; a third step points at the unlock button of the pop-up. For the two slot steps
 * CanStartTutorial also stores the chosen slot, so it has to run before StartTutorial.
 */
#include "tutorial/menu/loot_box_steps.h"

#include "client/profile/profile_instance.h"
#include "client/ui/menu_tutorial_link.h"
#include "economy/loot/loot_box_slots.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "tutorial/menu/tutorial_slots.h"

namespace Tarvex::Client {

using Database::SoftTutorialState;

namespace {

/// A click on a slot without a box does not count.
bool HoldsBox(const LootBoxBehaviour& slot) {
    const Database::PlayerProfileLootBox* box = slot.PlayerBox();
    // A record with index 0 counts as an empty slot.
    return box && box->index() != 0;
}

}  // namespace

// ---- UnlockTutorialLootbox ----

void UnlockTutorialLootbox::Describe(Engine::Schema<UnlockTutorialLootbox>& s) {
    s.Field("LootboxContainer", &UnlockTutorialLootbox::LootboxContainer);
}

bool UnlockTutorialLootbox::CanStartTutorial() {
    const ProfileInstance* profile = Profile();
    if (!profile || Has(SoftTutorialState::OpenThirdLootbox)) return false;
    // Once a box is started, the slots belong to OpenTutorialLootbox.
    if (TutorialSlots::FirstStarted(*profile)) return false;
    const std::optional<int> slot = TutorialSlots::FirstWithBox(*profile);
    if (!slot) return false;
    LootboxToOpen = *slot;
    return true;
}

void UnlockTutorialLootbox::StartTutorial() {
    Engine::Log::Info("StartTutorial");
    const ProfileInstance* profile = Profile();
    const Database::PlayerProfileLootBox* box = profile ? TutorialSlots::Box(*profile, LootboxToOpen) : nullptr;
    // A missing profile or box also takes the delayed path.
    if (box && box->arrived()) {
        TutorialLogic();
    } else {
        StartRoutine(PointLater());
    }
}

Engine::Routine UnlockTutorialLootbox::PointLater() {
    co_await Engine::Seconds(kLandingDelay);
    TutorialLogic();
}

void UnlockTutorialLootbox::TutorialLogic() {
    Engine::Log::Info("TutorialLogic");
    LootBoxBehaviour* slot = TutorialSlots::Slot(LootboxContainer.Get(), LootboxToOpen);
    if (!slot) {
        Engine::Log::Warning("the menu tutorial finds no loot-box slot {}", LootboxToOpen);
        return;
    }
    PointAt(TutorialSlots::Picture(*slot), slot->button.Get());
    // Listening begins only once the hand is placed, so a click during the landing delay does not
    // complete the step.
    Listen(SoftTutorialEvents::LootBoxClick, [this](LootBoxBehaviour& clicked) { OnSlotClick(clicked); });
}

void UnlockTutorialLootbox::OnSlotClick(LootBoxBehaviour& slot) {
    // The clicked slot need not be the pointed one: with the hand on slot 0, a click on a filled
    // slot 2 completes the step, while one on an empty slot 1 leaves it running.
    if (!HoldsBox(slot)) return;
    StopTutorial();
    ReportComplete(true);
    SoftTutorialEvents::LootBoxClick.Remove(*this);
}

// ---- OpenTutorialLootbox ----

void OpenTutorialLootbox::Describe(Engine::Schema<OpenTutorialLootbox>& s) {
    s.Field("LootboxContainer", &OpenTutorialLootbox::LootboxContainer);
}

bool OpenTutorialLootbox::CanStartTutorial() {
    const ProfileInstance* profile = Profile();
    if (!profile) return false;
    // All three bits are needed to end the step for good: with the first two set and the third
    // not, it can still start.
    if (Has(SoftTutorialState::OpenFirstLootbox) && Has(SoftTutorialState::OpenSecondLootbox) &&
        Has(SoftTutorialState::OpenThirdLootbox)) {
        return false;
    }
    const std::optional<int> slot = TutorialSlots::FirstStarted(*profile);
    if (!slot) return false;
    LootboxToOpen = *slot;
    LootBoxBehaviour* behaviour = TutorialSlots::Slot(LootboxContainer.Get(), *slot);
    // When the slot object is not found the step still starts, with an empty reference, and
    // PointWhenOpened then ends without pointing.
    LootboxBehaviourToOpen = behaviour ? Engine::Ref<LootBoxBehaviour>(*behaviour) : Engine::Ref<LootBoxBehaviour>();
    return true;
}

void OpenTutorialLootbox::StartTutorial() { StartRoutine(PointWhenOpened()); }

Engine::Routine OpenTutorialLootbox::PointWhenOpened() {
    // The local copy keeps the routine on the slot chosen at the start, even if CanStartTutorial
    // later stores another one in the member.
    const Engine::Ref<LootBoxBehaviour> slot = LootboxBehaviourToOpen;
    // A slot that has gone ends the wait: there is nothing to point at.
    co_await Engine::WaitUntil([slot] { return !slot || slot->State() == BoxState::Opened; });
    if (!slot) co_return;
    PointAt(TutorialSlots::Picture(*slot), slot->button.Get());
    Listen(SoftTutorialEvents::LootBoxClick, [this](LootBoxBehaviour& clicked) { OnSlotClick(clicked); });
}

void OpenTutorialLootbox::OnSlotClick(LootBoxBehaviour& slot) {
    if (!HoldsBox(slot)) return;
    SoftTutorialEvents::LootBoxClick.Remove(*this);
    SoftTutorialBehaviour::StopTutorial();
    ReportComplete(true);
}

// ---- ButtonUnlockLootbox ----

void ButtonUnlockLootbox::Describe(Engine::Schema<ButtonUnlockLootbox>& s) {
    s.Field("UnlockButton", &ButtonUnlockLootbox::UnlockButton);
}

bool ButtonUnlockLootbox::CanStartTutorial() { return Profile() && !Has(SoftTutorialState::OpenThirdLootbox); }

void ButtonUnlockLootbox::StartTutorial() {
    if (UnlockButton) PointAtButton(*UnlockButton);
    Listen(SoftTutorialEvents::StartOpeningLootbox, [this] { OnStartOpening(); });
}

void ButtonUnlockLootbox::StopTutorial() {
    SoftTutorialBehaviour::StopTutorial();
    SoftTutorialEvents::StartOpeningLootbox.Remove(*this);
}

void ButtonUnlockLootbox::OnStartOpening() {
    // This also removes the StartOpeningLootbox listener, before completion is reported.
    StopTutorial();
    ReportComplete(false);
}

}  // namespace Tarvex::Client
