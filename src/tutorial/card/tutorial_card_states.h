#pragma once

#include "client/app/state_machine.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"

namespace Tarvex::Client {

class TutorialCard;

/// A state of the tutorial card. Its listeners on the card's events belong to it; the per-frame and main-thread
/// operations do nothing.
class TutorialCardStateBase : public IState, public Engine::Tracked {
public:
    explicit TutorialCardStateBase(TutorialCard& card) : card(card) {}

    void OnUpdate() override {}
    void MonoThreadEnter() override {}
    void MonoThreadUpdate() override {}
    void MonoThreadLeave() override {}

protected:
    /// Sets the card's animator trigger of this state.
    void Trigger(const char* name);
    /// Ends this state's drag and drag-end listeners.
    void StopDragListening();

    TutorialCard& card;
};

/// Waits for a press.
class TutorialCardDefaultState : public TutorialCardStateBase {
public:
    using TutorialCardStateBase::TutorialCardStateBase;
    void OnEnter() override;
    void OnLeave() override {}
};

/// Pressed: a drag upwards makes it small; the end of the drag or the release puts it back.
class TutorialCardTouchState : public TutorialCardStateBase {
public:
    using TutorialCardStateBase::TutorialCardStateBase;
    void OnEnter() override;
    /// The release listener stays until this state is entered again or the card is cleared.
    void OnLeave() override { StopDragListening(); }

private:
    void OnDrag(const Engine::PointerEventData& data);
};

/// Over the band before the field: the view shrinks as the finger nears the field, and becomes the preview on it.
class TutorialCardSmallState : public TutorialCardStateBase {
public:
    using TutorialCardStateBase::TutorialCardStateBase;
    void OnEnter() override;
    void OnLeave() override { StopDragListening(); }

private:
    void OnDrag();
};

/// Over the field: the preview follows the finger; letting go places it.
class TutorialCardPlaneDragState : public TutorialCardStateBase {
public:
    using TutorialCardStateBase::TutorialCardStateBase;
    void OnEnter() override;
    void OnLeave() override { StopDragListening(); }

private:
    void StopListening();
    void OnDragEnd();
    void OnRelease();
};

/// The state for `Magnet`: no transition leads to it and the card never registers it.
class TutorialCardMagnetState : public TutorialCardStateBase {
public:
    using TutorialCardStateBase::TutorialCardStateBase;
    void OnEnter() override {}
    void OnLeave() override {}
};

}  // namespace Tarvex::Client
