/*
 * Points a hand from one place to another to teach summoning, moving, taking back and swapping
 * units. ShowCard asks the subclass's Choose for a hand card or squad and keeps it; ShowHand,
 * called later, asks the same subclass for both ends, creates the pointer and reports the step.
 * Subclasses differ in how they choose and in which camera each end goes through: hand cards use
 * the interface camera, squads and field points the battle camera.
 */
#include "tutorial/steps/unit_steps.h"

#include "battle/interface/placement/battle_deck_behaviour.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "tutorial/messages/tutorial_message_behaviour.h"
#include "tutorial/pointer/tutorial_pointer_behaviour.h"
#include "tutorial/steps/step_scene.h"

namespace Tarvex::Client {

namespace Scene = TutorialStepScene;

Database::BinaryTutorialEvent UnitStepHardcode::Event() const { return Scene::EventOf(tutorialMessage.Get()); }

// Without a deck or a match the stored choice is emptied, so a later ShowHand cannot point from an
// earlier card.
void UnitStepHardcode::ShowCard() {
    const BattleDeckBehaviour* deck = Scene::Deck();
    Engine::Object* chosen = deck ? Choose(*deck, Event()) : nullptr;
    chosenCard_ = chosen ? Engine::Ref<Engine::Transform>(chosen->transform()) : Engine::Ref<Engine::Transform>();
}

void UnitStepHardcode::ShowHand() {
    // The chosen card or squad may have gone since it was chosen.
    if (notShow || !chosenCard_) return;
    const Engine::Object& chosen = chosenCard_->object();
    const std::optional<Vec3> start = PointerStart(chosen);
    const std::optional<Vec3> target = PointerTarget(chosen);
    // Both ends are needed before the pointer is created, so a failed lookup leaves no half-set
    // hand on screen.
    if (!start || !target) {
        Engine::Log::Warning("the tutorial step {} has nowhere to point", object().name());
        return;
    }
    pointerPrefabInstance = Scene::ShowPointer(runtime(), tutorialMessage.Get(), handPrefab);
    if (!pointerPrefabInstance) return;
    pointerPrefabInstance->startPosition = *start;
    pointerPrefabInstance->targetPosition = *target;
    // The subclass hook runs once both positions are set, and the report follows it, so a step
    // whose pointer could not be made is not counted.
    PointerShown(*pointerPrefabInstance);
    Scene::ReportStep(Step());
}

// ---- summon

Engine::Object* SummonMinionHardcode::Choose(const BattleDeckBehaviour& deck,
                                             const Database::BinaryTutorialEvent& event) const {
    return deck.GetInDeckMinion(event.param_0);
}

std::optional<Vec3> SummonMinionHardcode::PointerStart(const Engine::Object& chosen) const {
    return Scene::InterfacePoint(runtime(), chosen);
}

// The event is read again here, so the target is the field point the message holds when the hand
// is shown.
std::optional<Vec3> SummonMinionHardcode::PointerTarget(const Engine::Object&) const {
    return Scene::FieldPoint(runtime(), Scene::EventFieldPoint(Event()));
}

// ---- move

void MoveMinionHardcode::ShowSpawnPlace() { Engine::Log::Info("ShowSpawnPlace"); }

Engine::Object* MoveMinionHardcode::Choose(const BattleDeckBehaviour& deck,
                                           const Database::BinaryTutorialEvent& event) const {
    Engine::Object* chosen = deck.GetOnFieldMinion(event.param_0);
    Engine::Log::Info("ShowCard {}", chosen ? chosen->name() : std::string("none"));
    return chosen;
}

// This log and the next come before the check for missing points, so they appear even when no hand
// is shown; "ShowHand 3" needs an actual pointer.
std::optional<Vec3> MoveMinionHardcode::PointerStart(const Engine::Object& chosen) const {
    Engine::Log::Info("ShowHand 1 {}", chosen.name());
    return Scene::FieldPoint(runtime(), chosen.transform().position());
}

std::optional<Vec3> MoveMinionHardcode::PointerTarget(const Engine::Object& chosen) const {
    Engine::Log::Info("ShowHand 2 {}", chosen.name());
    return Scene::FieldPoint(runtime(), Scene::EventFieldPoint(Event()));
}

void MoveMinionHardcode::PointerShown(TutorialPointerBehaviour& pointer) {
    pointer.ShowCircle();
    Engine::Log::Info("ShowHand 3");
}

// ---- take back

Engine::Object* BackMinionHardcode::Choose(const BattleDeckBehaviour& deck,
                                           const Database::BinaryTutorialEvent& event) const {
    return deck.GetOnFieldMinionByMana(event.param_0);
}

// The squad's position is read when the hand is shown, so the pointer starts from where the squad
// stands then.
std::optional<Vec3> BackMinionHardcode::PointerStart(const Engine::Object& chosen) const {
    return Scene::FieldPoint(runtime(), chosen.transform().position());
}

// The chosen squad does not matter for this end. The hand card is looked up now, and without one
// the step shows no pointer.
std::optional<Vec3> BackMinionHardcode::PointerTarget(const Engine::Object&) const {
    const BattleDeckBehaviour* deck = Scene::Deck();
    const Engine::Object* last = deck ? deck->GetInDeckMinion(0) : nullptr;
    if (!last) return std::nullopt;
    return Scene::InterfacePoint(runtime(), *last);
}

// ---- swap

Engine::Object* ChangeMinionHardcode::Choose(const BattleDeckBehaviour& deck,
                                             const Database::BinaryTutorialEvent& event) const {
    return deck.GetOnFieldMinionByMana(event.param_0);
}

// Here the chosen squad is the target, not the start, the reverse of the other steps. The start is
// a hand card looked up by the constant kSwapCard, not by the event.
std::optional<Vec3> ChangeMinionHardcode::PointerStart(const Engine::Object&) const {
    const BattleDeckBehaviour* deck = Scene::Deck();
    const Engine::Object* card = deck ? deck->GetInDeckMinion(kSwapCard) : nullptr;
    if (!card) return std::nullopt;
    return Scene::InterfacePoint(runtime(), *card);
}

std::optional<Vec3> ChangeMinionHardcode::PointerTarget(const Engine::Object& chosen) const {
    return Scene::FieldPoint(runtime(), chosen.transform().position());
}

}  // namespace Tarvex::Client
