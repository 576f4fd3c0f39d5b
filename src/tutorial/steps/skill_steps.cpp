/*
 * Runs two scripted lessons about hero skills, one for dragging a skill onto the field and one for
 * tapping it. In both, ShowSkills must come first: it collects the buttons under the message's
 * static colliders and picks the one whose index equals the event's param_0, and the later
 * operations work from that choice. The drag lesson then creates a hidden marker in
 * ShowSkillPlace, which SetupDragBehaviour places and reveals. The tap lesson builds a hidden
 * proxy card in ShowSkill, swaps it for the real button in OnSkillDone, and undoes the swap in
 * OnSkillClick when the proxy reports its task done.
 */
#include "tutorial/steps/skill_steps.h"

#include "battle/interface/placement/placement_scene.h"
#include "battle/interface/skills/battle_skill_behaviour.h"
#include "battle/interface/skills/battle_skill_drag_behaviour.h"
#include "battle/interface/skills/battle_skill_view_behaviour.h"
#include "battle/presentation/field/static_colliders.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/scene/transform.h"
#include "engine/ui/layout_behaviours.h"
#include "tutorial/card/tutorial_card.h"
#include "tutorial/messages/tutorial_message_behaviour.h"
#include "tutorial/pointer/tutorial_pointer_behaviour.h"
#include "tutorial/steps/step_scene.h"

namespace Tarvex::Client {

namespace {

// Finds the object under which both lessons look for buttons and the drag lesson hangs its marker.
// ResetCommonContainers runs before the colliders are read; a missing message or missing colliders
// gives null, which callers treat as nothing to search.
Engine::Object* SkillParent(const Engine::Ref<TutorialMessageBehaviour>& message) {
    if (!message) return nullptr;
    message->ResetCommonContainers();
    StaticColliders* colliders = message->staticColliders();
    return colliders ? &colliders->object() : nullptr;
}

}  // namespace

// The row is looked up on the button's direct parent, so a layout higher in the tree is not found
// and the answer is false.
bool FreezeSkillRow(const Engine::Object* firstButton) {
    const Engine::Object* parent = firstButton ? firstButton->parent() : nullptr;
    const Engine::Ref<Engine::HorizontalLayoutGroup> row =
        parent ? parent->Get<Engine::HorizontalLayoutGroup>() : Engine::Ref<Engine::HorizontalLayoutGroup>();
    if (!row) return false;
    row->SetEnabled(false);
    return true;
}

// ---- dragging a skill

void TutorialSkillHardCode::Describe(Engine::Schema<TutorialSkillHardCode>& s) {
    s.Field("tutorialMessage", &TutorialSkillHardCode::tutorialMessage);
    s.Field("isFixedPosition", &TutorialSkillHardCode::isFixedPosition);
    s.Field("skillPlacePrefab", &TutorialSkillHardCode::skillPlacePrefab);
    s.Operation("ShowSkills", &TutorialSkillHardCode::ShowSkills);
    s.Operation("ShowSkillPlace", &TutorialSkillHardCode::ShowSkillPlace);
    s.Operation("ShowSkill", &TutorialSkillHardCode::ShowSkill);
    s.Operation("ShowHand", &TutorialSkillHardCode::ShowHand);
    s.Operation("SetupDragBehaviour", &TutorialSkillHardCode::SetupDragBehaviour);
}

Database::BinaryTutorialEvent TutorialSkillHardCode::Event() const {
    return TutorialStepScene::EventOf(tutorialMessage.Get());
}

// Old results are dropped first, so a failed search cannot leave a button from an earlier call
// chosen.
void TutorialSkillHardCode::ShowSkills() {
    skills_.clear();
    chosenSkill_ = {};
    Engine::Object* parent = SkillParent(tutorialMessage);
    if (parent) skills_ = parent->GetAllInChildren<BattleSkillDragBehaviour>();
    if (skills_.empty()) {
        Engine::Log::Warning("the skill step {} finds no skill buttons on the field", object().name());
        return;
    }
    // The empty check above must stay ahead of front(). The answer is ignored here, since the
    // buttons are shown with or without a row.
    FreezeSkillRow(&skills_.front()->object());
    const Database::BinaryTutorialEvent event = Event();
    for (const Engine::Ref<BattleSkillDragBehaviour>& skill : skills_) {
        skill->object().SetActive(true);
        // There is no stop at the first match, so the last one wins: with indices 3, 7, 3 and
        // param_0 = 3 the third button is chosen. TutorialTapSkill keeps the first.
        if (skill->SkillIndex() == event.param_0) chosenSkill_ = skill;
    }
    if (!chosenSkill_) {
        Engine::Log::Warning("the skill step {} finds no button of skill {}", object().name(), event.param_0);
        return;
    }
    // The event's param_x and param_y are the two field coordinates, and they become the spawn
    // position of the chosen button alone.
    if (isFixedPosition) chosenSkill_->CustomSpawnPosition = {event.param_x, event.param_y};
}

// An earlier marker is destroyed before a new one is made, so a repeated call leaves one marker.
// It stays hidden until SetupDragBehaviour has put it in place.
void TutorialSkillHardCode::ShowSkillPlace() {
    Engine::Object* parent = SkillParent(tutorialMessage);
    if (!parent || skillPlacePrefab.empty()) return;
    if (skillUsePlaceInstance) Engine::Destroy(*skillUsePlaceInstance);
    skillUsePlaceInstance = runtime().templates().Instantiate(skillPlacePrefab, parent);
    if (skillUsePlaceInstance) skillUsePlaceInstance->SetActive(false);
}

void TutorialSkillHardCode::SetupDragBehaviour() {
    if (!skillUsePlaceInstance) return;
    const Database::BinaryTutorialEvent event = Event();
    // The marker is still inactive at this point, so the search has to include inactive objects.
    const auto renderer = skillUsePlaceInstance->GetInChildren<Engine::MeshRenderer>(Engine::Inactive::Include);
    if (renderer) {
        // The renderer's parent is moved when there is one, which keeps the model's own offset
        // inside it. An event with param_x = 4 and param_y = -2 gives (4, 0.2, -2): param_y is the
        // depth, and 0.2 lifts the model above height 0.
        Engine::Object& holder = renderer->object().parent() ? *renderer->object().parent() : renderer->object();
        holder.transform().SetPosition({event.param_x, 0.2f, event.param_y});
    }
    skillUsePlaceInstance->SetActive(true);
}

// The marker hangs under the field's colliders and not under this step, so it would outlive the
// step without this. The IsDestroying test skips a marker that is already going, for example
// together with the field.
void TutorialSkillHardCode::OnDestroy() {
    if (skillUsePlaceInstance && !skillUsePlaceInstance->IsDestroying()) Engine::Destroy(*skillUsePlaceInstance);
}

// ---- tapping a skill

void TutorialTapSkill::Describe(Engine::Schema<TutorialTapSkill>& s) {
    s.Field("tutorialMessage", &TutorialTapSkill::tutorialMessage);
    s.Field("handPrefab", &TutorialTapSkill::handPrefab);
    s.Field("tutorialCardPrefab", &TutorialTapSkill::tutorialCardPrefab);
    s.Operation("ShowSkills", &TutorialTapSkill::ShowSkills);
    s.Operation("ShowHand", &TutorialTapSkill::ShowHand);
    s.Operation("ShowSkill", &TutorialTapSkill::ShowSkill);
    s.Operation("SetupDragBehaviour", &TutorialTapSkill::SetupDragBehaviour);
    s.Operation("OnSkillDone", &TutorialTapSkill::OnSkillDone);
    s.Operation("OnSkillClick", &TutorialTapSkill::OnSkillClick);
    s.Operation("DoSkillApply", &TutorialTapSkill::DoSkillApply);
}

Database::BinaryTutorialEvent TutorialTapSkill::Event() const {
    return TutorialStepScene::EventOf(tutorialMessage.Get());
}

// The chosen button is left out in both directions. With nothing chosen, every button that has a
// view changes.
void TutorialTapSkill::Grey(bool gray) {
    for (const Engine::Ref<BattleSkillBehaviour>& skill : skills_) {
        if (skill && skill != chosenSkill_ && skill->skillView) skill->skillView->SetGray(gray);
    }
}

void TutorialTapSkill::ShowSkills() {
    skills_.clear();
    chosenSkill_ = {};
    if (Engine::Object* parent = SkillParent(tutorialMessage))
        skills_ = parent->GetAllInChildren<BattleSkillBehaviour>(Engine::Inactive::Include);
    // The empty test guards front(). A missing row is just logged and the step carries on with the
    // buttons it has.
    if (skills_.empty() || !FreezeSkillRow(&skills_.front()->object())) Engine::Log::Info("Got itS");
    const Database::BinaryTutorialEvent event = Event();
    for (const Engine::Ref<BattleSkillBehaviour>& skill : skills_) {
        skill->object().SetActive(true);
        // The first match is kept, even if a later button has the same index.
        if (!chosenSkill_ && skill->Index() == event.param_0) chosenSkill_ = skill;
    }
    if (!chosenSkill_)
        Engine::Log::Warning("the skill step {} finds no button of skill {}", object().name(), event.param_0);
    Grey(true);
}

void TutorialTapSkill::ShowHand() {
    if (!chosenSkill_) return;
    // The point is worked out before the pointer is made, so without an interface camera no hand
    // appears. A tap has no destination, so targetPosition is left alone.
    const std::optional<Vec3> start = TutorialStepScene::InterfacePoint(runtime(), chosenSkill_->object());
    if (!start) return;
    pointerPrefabInstance = TutorialStepScene::ShowPointer(runtime(), tutorialMessage.Get(), handPrefab);
    if (pointerPrefabInstance) pointerPrefabInstance->startPosition = *start;
}

// Needs the button chosen by ShowSkills, because the card copies its view. The card becomes a
// child of the message.
void TutorialTapSkill::ShowSkill() {
    if (!chosenSkill_ || !tutorialMessage || tutorialCardPrefab.empty()) return;
    const Engine::Ref<Engine::Object> made =
        runtime().templates().Instantiate(tutorialCardPrefab, &tutorialMessage->object());
    tutorialSkillInstance =
        made ? made->GetInChildren<TutorialCard>(Engine::Inactive::Include) : Engine::Ref<TutorialCard>();
    // A template without a TutorialCard is destroyed again, so that no useless object stays under
    // the message.
    if (!tutorialSkillInstance) {
        Engine::Log::Error("the card template {} has no TutorialCard", tutorialCardPrefab);
        if (made) Engine::Destroy(*made);
        return;
    }
    tutorialSkillInstance->simple = true;
    tutorialSkillInstance->CopySkillView(chosenSkill_->object());
    tutorialSkillInstance->object().SetActive(false);
}

// Gives the proxy the button's scale and position, then hides the button and shows the proxy, so
// that the tap lands on the proxy. Does nothing until ShowSkills and ShowSkill have both
// succeeded.
void TutorialTapSkill::OnSkillDone() {
    if (!chosenSkill_ || !tutorialSkillInstance) return;
    Engine::Transform& proxy = tutorialSkillInstance->transform();
    proxy.SetLocalScale(chosenSkill_->transform().localScale());
    const Vec3 at = chosenSkill_->transform().position();
    // An interface object is placed by its anchored position, so the button's world position is
    // converted first; a plain transform takes it directly.
    if (Engine::RectTransform* rect = proxy.rect()) {
        rect->anchoredPosition = PlacementScene::AnchoredPositionAt(proxy, at);
    } else {
        proxy.SetPosition(at);
    }
    chosenSkill_->object().SetActive(false);
    tutorialSkillInstance->object().SetActive(true);
    tutorialSkillInstance->taskDoneEvent.Add(*this, [this] { OnSkillClick(); });
}

// Also registered as an operation, so it may run without a proxy or a pointer; each part is
// guarded for that.
void TutorialTapSkill::OnSkillClick() {
    if (tutorialSkillInstance) {
        // The listener is removed while the card still exists, and the reference is emptied after
        // Destroy so that proxy() no longer returns the card.
        tutorialSkillInstance->taskDoneEvent.Remove(*this);
        tutorialSkillInstance->ClearAll();
        Engine::Destroy(tutorialSkillInstance->object());
        tutorialSkillInstance = {};
    }
    if (pointerPrefabInstance) {
        Engine::Destroy(pointerPrefabInstance->object());
        pointerPrefabInstance = {};
    }
    if (chosenSkill_) {
        // The real button is made active again before its skill is used.
        chosenSkill_->object().SetActive(true);
        chosenSkill_->Use();
    }
    Grey(false);
    // The tutorial tap is sent last, when the skill has been used and the buttons have their
    // normal look back.
    MakeTutorialTapEvent();
}

// Uses the skill alone: the proxy, the hand and the greying stay as they are, and no tutorial tap
// is sent.
void TutorialTapSkill::DoSkillApply() {
    if (chosenSkill_) chosenSkill_->Use();
}

}  // namespace Tarvex::Client
