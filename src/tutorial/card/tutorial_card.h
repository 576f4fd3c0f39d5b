#pragma once

#include <cstdint>
#include <memory>

#include "client/app/state_machine.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/operation_calls.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"

namespace Tarvex::Engine {
class Animator;
class Collider;
}  // namespace Tarvex::Engine

namespace Tarvex::Client {

enum class TutorialCardState : int32_t { Default = 0, Touched = 1, Small = 2, Drag = 3, Magnet = 4 };

class TutorialCardStateBase;

/// Where the pointer's ray last met the card's plane.
struct TutorialCardPlaneHit {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};
    float distance = 0;
};

/// An event that the card raises with its pointer's data.
using TutorialCardDragEvent = Engine::Event<const Engine::PointerEventData&>;
using TutorialCardChangeStateEvent = Engine::Event<TutorialCardState>;

/// A proxy card that a tutorial message shows in place of a hand card or a skill button, so that the player's
/// gesture is guided without touching the real battle interface. In simple mode lifting the finger from it is the
/// task. In full mode it is a drag card: pressed it looks touched, dragged up it gets small and shrinks as the
/// finger nears the field, over the field it becomes a preview on the field plane within fixed bounds, and letting
/// go there places the preview (snapped to `magnetTarget` unless `placeAnywhere`). The task is done once.
class TutorialCard : public Engine::Behaviour,
                     public Engine::PointerDownHandler,
                     public Engine::PointerUpHandler,
                     public Engine::DragHandler {
public:
    static void Describe(Engine::Schema<TutorialCard>& s);

    TutorialCard();
    ~TutorialCard() override;

    // The input's callbacks; each raises its event with the pointer's data.
    void OnBeginDrag(const Engine::PointerEventData& data) override;
    void OnEndDrag(const Engine::PointerEventData& data) override;
    void OnDrag(const Engine::PointerEventData& data) override;
    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;

    /// The task is done: the template's bindings, then the run-time listeners.
    void RaiseTaskDone();
    void SetState(TutorialCardState state);
    void OnChangeState();
    void OnAnyStateEnter();
    void OnAnyStateUpdate();
    void OnAnyStateLeave();
    /// Raises the task done, then clears the run-time listeners.
    void DoMinionPlace();
    /// Removes every listener added at run time; the template's bindings stay.
    void ClearAll();
    /// The icon takes the picture of the first card view inside `source`.
    void CopyCardView(Engine::Object& source);
    /// The icon takes the picture of the first skill view inside `source`.
    void CopySkillView(Engine::Object& source);

    TutorialCardState state() const { return _state; }
    bool HasCurrentState() const { return _state_machine.StateInited(); }
    TutorialCardChangeStateEvent& ChangeStateEvent() { return changeStateEvent; }
    Vec2 startDragPos() const { return startDragPos_; }
    Engine::Animator* animator() const { return animator_.Get(); }

    // The drag's steps, for the states.
    /// Places the preview where the plane was hit, within the bounds, and shrinks the view. True when the finger is
    /// back over the hand's side, where the card should be small again.
    bool UpdatePreview();
    void ShowPreview(bool shown);
    /// Scales the view alike on its three axes.
    void ScaleView(float scale);

    bool placeAnywhere = false;
    Engine::Ref<Engine::Collider> plane;
    Engine::Ref<Engine::Object> dragPrefab;
    Engine::Ref<Engine::Object> pointTarget;
    Engine::Ref<Engine::Object> magnetTarget;
    Engine::Ref<Engine::UiImage> icon;
    Engine::Ref<Engine::Text> manaText;
    Engine::Ref<Engine::Object> ViewContainer;

    TutorialCardDragEvent touchEvent, beginDragEvent, continueDragEvent, endDragEvent, untouchEvent;
    /// Listeners added at run time; `RaiseTaskDone` calls the template's bindings first.
    Engine::Event<> taskDoneEvent;
    /// The template's bindings of the task done (content's `taskDoneEvent`), which `ClearAll` keeps.
    Engine::OperationCalls taskDoneBindings;

    bool simple = false;
    Vec2 clampPosX{-12, -1.8f};
    Vec2 clampPosZ{-6, 7.3f};
    float sceneDragBorder = 4;
    float sceneOverBorderDrag = 5;
    TutorialCardPlaneHit planeHit;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnTapUntouch();
    /// The ray from the battle camera through the first touch, else the mouse, against `plane`.
    void CastPointerRay();
    void EaseViewBack();
    /// A plane or preview written inside the card goes onto the field, whose ground it stands for.
    void MoveFieldPartsToField();

    TutorialCardState _state = TutorialCardState::Default;
    StateMachine<TutorialCardState> _state_machine;
    std::unique_ptr<TutorialCardStateBase> states_[4];
    TutorialCardChangeStateEvent changeStateEvent;
    Engine::Ref<Engine::Animator> animator_;
    Vec2 startDragPos_{0};
    /// Field parts that the card moved out of its own tree, and so destroys itself.
    Engine::Ref<Engine::Object> movedPlane_, movedPreview_;
};

}  // namespace Tarvex::Client
