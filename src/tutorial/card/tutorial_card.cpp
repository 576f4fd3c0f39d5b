/*
 * Runs a card that the player taps or drags onto the field during the tutorial. Pointer callbacks
 * are only passed on as events, to which listeners subscribe. A simple card finishes its task at
 * the first release; a full card has a state machine, and each Update casts the pointer onto the
 * plane, runs the current state and eases the view back. SetState is the way to change state,
 * since it keeps _state, the machine and the listeners in step. Finishing the task raises the done
 * events and then drops the listeners.
 */
#include "tutorial/card/tutorial_card.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "battle/interface/placement/placement_scene.h"
#include "battle/interface/skills/battle_skill_view_behaviour.h"
#include "battle/presentation/field/static_colliders.h"
#include "engine/animation/animator.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "tutorial/card/tutorial_card_states.h"
#include "widgets/card_view.h"
#include "widgets/picture.h"

namespace Tarvex::Client {

namespace {

/// The view's scale snaps to whole once it is this close.
constexpr float kScaleSnap = 0.05f;
/// The preview's height over the field.
constexpr float kPreviewHeight = 0.2f;

// Copies the sprite and the alpha only; the target keeps its own red, green and blue. A null on
// either side leaves it unchanged.
void TakePicture(Engine::UiImage* into, const Engine::UiImage* from) {
    if (!into || !from) return;
    into->sprite = from->sprite;
    into->color.a = from->color.a;
}

}  // namespace

void TutorialCard::Describe(Engine::Schema<TutorialCard>& s) {
    s.Field("placeAnywhere", &TutorialCard::placeAnywhere);
    s.Field("plane", &TutorialCard::plane);
    s.Field("dragPrefab", &TutorialCard::dragPrefab);
    s.Field("pointTarget", &TutorialCard::pointTarget);
    s.Field("magnetTarget", &TutorialCard::magnetTarget);
    s.Field("icon", &TutorialCard::icon);
    s.Field("manaText", &TutorialCard::manaText);
    s.Field("ViewContainer", &TutorialCard::ViewContainer);
    // The schema's "taskDoneEvent" is bound to taskDoneBindings, not to the member called
    // taskDoneEvent, which RaiseTaskDone invokes separately.
    s.Field("taskDoneEvent", &TutorialCard::taskDoneBindings);
    s.Field("simple", &TutorialCard::simple);
    s.Field("clampPosX", &TutorialCard::clampPosX);
    s.Field("clampPosZ", &TutorialCard::clampPosZ);
    s.Field("sceneDragBorder", &TutorialCard::sceneDragBorder);
    s.Field("sceneOverBorderDrag", &TutorialCard::sceneOverBorderDrag);
    s.Operation("DoMinionPlace", &TutorialCard::DoMinionPlace);
    s.Operation("ClearAll", &TutorialCard::ClearAll);
}

TutorialCard::TutorialCard() = default;
// Defined here, where tutorial_card_states.h is included, so that the state classes are complete
// when states_ deletes them.
TutorialCard::~TutorialCard() = default;

// ---- input

void TutorialCard::OnPointerDown(const Engine::PointerEventData& data) { touchEvent.Invoke(data); }

void TutorialCard::OnPointerUp(const Engine::PointerEventData& data) { untouchEvent.Invoke(data); }

void TutorialCard::OnBeginDrag(const Engine::PointerEventData& data) {
    // Stored before the event goes out, so listeners already see the new drag's start.
    startDragPos_ = data.position;
    beginDragEvent.Invoke(data);
}

void TutorialCard::OnDrag(const Engine::PointerEventData& data) { continueDragEvent.Invoke(data); }

void TutorialCard::OnEndDrag(const Engine::PointerEventData& data) { endDragEvent.Invoke(data); }

// ---- life

void TutorialCard::Start() {
    animator_ = object().Get<Engine::Animator>();
    // A simple card gets no states and leaves its field parts where they are. Update tests the
    // same flag and does nothing for it.
    if (simple) {
        untouchEvent.Add(*this, [this](const Engine::PointerEventData&) { OnTapUntouch(); });
        return;
    }
    MoveFieldPartsToField();
    states_[0] = std::make_unique<TutorialCardDefaultState>(*this);
    states_[1] = std::make_unique<TutorialCardTouchState>(*this);
    states_[2] = std::make_unique<TutorialCardSmallState>(*this);
    states_[3] = std::make_unique<TutorialCardPlaneDragState>(*this);
    _state_machine.Add(TutorialCardState::Default, *states_[0]);
    _state_machine.Add(TutorialCardState::Touched, *states_[1]);
    _state_machine.Add(TutorialCardState::Small, *states_[2]);
    _state_machine.Add(TutorialCardState::Drag, *states_[3]);
    // The opening state is set directly, not through SetState, so changeStateEvent is not raised
    // for it.
    _state = TutorialCardState::Default;
    _state_machine.SwitchTo(TutorialCardState::Default);
}

// The moved parts hang under the field and no longer under the card, so they would outlive it
// unless destroyed here. Parts that are already being destroyed, for instance along with the
// field, are left alone.
void TutorialCard::OnDestroy() {
    for (Engine::Ref<Engine::Object>* moved : {&movedPlane_, &movedPreview_}) {
        if (*moved && !(*moved)->IsDestroying()) Engine::Destroy(**moved);
    }
}

void TutorialCard::MoveFieldPartsToField() {
    const Engine::Ref<StaticColliders> field = StaticColliders::Instance();
    if (!field) return;
    Engine::Object& ground = field->object();
    // Only a part that still belongs to this card is moved and remembered. One placed elsewhere is
    // not the card's to destroy, so movedPlane_ stays empty and OnDestroy passes it over.
    if (plane && plane->object().IsChildOf(object())) {
        // Keep::Local keeps the local numbers, which are now measured from the field instead of
        // from the card.
        plane->object().SetParent(&ground, Engine::Keep::Local);
        movedPlane_ = Engine::Ref<Engine::Object>(plane->object());
    }
    if (dragPrefab && dragPrefab->IsChildOf(object())) {
        dragPrefab->SetParent(&ground, Engine::Keep::Local);
        movedPreview_ = dragPrefab;
    }
}

void TutorialCard::RaiseTaskDone() {
    // The bindings described in the schema run first, then the listeners added in code.
    taskDoneBindings.Invoke();
    taskDoneEvent.Invoke();
}

void TutorialCard::OnTapUntouch() {
    // The order matters: ClearAll empties taskDoneEvent, so clearing first would leave nobody to
    // hear that the task is done.
    RaiseTaskDone();
    ClearAll();
}

void TutorialCard::Update() {
    if (simple || !_state_machine.StateInited()) return;
    // Cast before the state runs, so the state works with this frame's planeHit.
    CastPointerRay();
    _state_machine.Update();
    // Checked after the machine's update, which may have changed _state. UpdatePreview shrinks the
    // same view, and easing it back at the same time would work against that.
    if (_state == TutorialCardState::Default || _state == TutorialCardState::Touched) EaseViewBack();
}

void TutorialCard::CastPointerRay() {
    if (!plane) return;
    Engine::Camera* camera = PlacementScene::MainCamera(runtime());
    if (!camera) return;
    const Vec2 pointer = PlacementScene::TouchPoint(runtime());
    const Ray ray = PlacementScene::ScreenRay(runtime(), *camera, pointer);
    // A ray that misses the plane keeps the last hit.
    if (const std::optional<float> distance = plane->Raycast(ray)) {
        // The normal is always straight up, whatever way the plane is turned.
        planeHit = {.point = ray.At(*distance), .normal = Vec3(0, 1, 0), .distance = *distance};
    }
}

void TutorialCard::EaseViewBack() {
    if (!ViewContainer) return;
    Engine::Transform& view = ViewContainer->transform();
    if (view.localScale() == Vec3(1) && view.localPosition() == Vec3(0)) return;
    // Halves the remaining distance on every call, so the pace follows the frame rate. From 0.5
    // the scale goes 0.75, 0.875, 0.9375, 0.96875; the next value, about 0.984, is off by a vector
    // length of 0.027, below kScaleSnap, and becomes exactly 1.
    Vec3 scale = glm::mix(view.localScale(), Vec3(1), 0.5f);
    if (glm::length(scale - Vec3(1)) < kScaleSnap) scale = Vec3(1);
    view.SetLocalScale(scale);
}

// ---- states

void TutorialCard::SetState(TutorialCardState state) {
    if (state == _state) return;
    Engine::Log::Info("tutorial card state changed from <color=blue>{}</color> to <color=green>{}</color>",
                      Engine::EnumName(_state), Engine::EnumName(state));
    // Assigned before OnChangeState, which reads the target state from _state.
    _state = state;
    OnChangeState();
}

void TutorialCard::OnChangeState() {
    // Until the machine has its first state, only _state changes and no listener is told.
    if (!_state_machine.StateInited()) return;
    if (_state_machine.CurrentState() == _state) Engine::Log::Info("Same State is set");
    _state_machine.SwitchTo(_state);
    OnAnyStateEnter();
    // Raised last, so listeners find the machine already switched and the new state entered.
    changeStateEvent.Invoke(_state);
}

void TutorialCard::OnAnyStateEnter() {
    if (_state_machine.StateInited()) _state_machine.ThreadEnter();
}

void TutorialCard::OnAnyStateUpdate() {
    if (_state_machine.StateInited()) _state_machine.ThreadUpdate();
}

void TutorialCard::OnAnyStateLeave() {
    if (_state_machine.StateInited()) _state_machine.ThreadLeave();
}

// ---- the drag

void TutorialCard::ScaleView(float scale) {
    if (ViewContainer) ViewContainer->transform().SetLocalScale(Vec3(scale));
}

bool TutorialCard::UpdatePreview() {
    // Each clamp field holds the minimum in x and the maximum in y, and std::clamp needs them in
    // that order.
    const float x = std::clamp(planeHit.point.x, clampPosX.x, clampPosX.y);
    const float z = std::clamp(planeHit.point.z, clampPosZ.x, clampPosZ.y);
    if (dragPrefab) dragPrefab->transform().SetLocalPosition({x, kPreviewHeight, z});
    if (ViewContainer) {
        Engine::Transform& view = ViewContainer->transform();
        // Halves the view's scale on each call: 1, 0.5, 0.25 and so on. It is never set back here;
        // ScaleView or EaseViewBack does that.
        view.SetLocalScale(glm::mix(view.localScale(), Vec3(0), 0.5f));
    }
    // True once the clamped point lies beyond the border on the negative side. With a border of 2,
    // z = -3 passes, while -1 and 3 do not.
    return z <= 0 && std::abs(z) > sceneDragBorder;
}

// The preview and the icon take turns: showing one hides the other.
void TutorialCard::ShowPreview(bool shown) {
    if (dragPrefab) dragPrefab->SetActive(shown);
    if (icon) icon->object().SetActive(!shown);
}

void TutorialCard::DoMinionPlace() {
    RaiseTaskDone();
    ClearAll();
}

// Drops the listeners of pointer input, task completion and the machine's switch and leave events.
// taskDoneBindings and changeStateEvent keep theirs.
void TutorialCard::ClearAll() {
    for (TutorialCardDragEvent* event :
         {&continueDragEvent, &touchEvent, &endDragEvent, &beginDragEvent, &untouchEvent}) {
        event->Clear();
    }
    taskDoneEvent.Clear();
    _state_machine.SwitchEvent().Clear();
    _state_machine.LeaveEvent().Clear();
}

// ---- looks

void TutorialCard::CopyCardView(Engine::Object& source) {
    // Inactive children are searched too, so a card view that is hidden at the moment can still
    // lend its picture.
    const Engine::Ref<CardViewBehaviour> view = source.GetInChildren<CardViewBehaviour>(Engine::Inactive::Include);
    if (view) TakePicture(icon.Get(), view->Icon.Get());
}

void TutorialCard::CopySkillView(Engine::Object& source) {
    const auto view = source.GetInChildren<BattleSkillViewBehaviour>(Engine::Inactive::Include);
    // A skill view gives the address of its icon and not a sprite, so the picture goes through
    // ShowPicture instead of TakePicture.
    if (view && icon) ShowPicture(*icon, view->IconAddress());
}

}  // namespace Tarvex::Client
