#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace Tarvex::Engine {

enum class PointerButton { Primary, Secondary };

/// What a pointer handler learns of the pointer. Positions are screen pixels, origin lower left.
struct PointerEventData {
    int pointerId = 0;
    PointerButton button = PointerButton::Primary;
    Vec2 position{0};
    /// Movement since the last event of this pointer.
    Vec2 delta{0};
    Vec2 pressPosition{0};
    bool dragging = false;
};

/// The base of everything that takes pointer events. A receiver implements the handler interfaces below that
/// it wants; an event goes to the first object on the hit path (from the element hit outwards to the root) with
/// a receiver that implements its interface, and there to every such receiver, so what a child does not take
/// passes to its parents.
class PointerReceiver {
public:
    virtual ~PointerReceiver() = default;
};

class PointerEnterHandler : public virtual PointerReceiver {
public:
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};
class PointerExitHandler : public virtual PointerReceiver {
public:
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};
class PointerDownHandler : public virtual PointerReceiver {
public:
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class PointerUpHandler : public virtual PointerReceiver {
public:
    /// Goes to the receiver that took the press, wherever the pointer is now.
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class PointerClickHandler : public virtual PointerReceiver {
public:
    /// Pressed and released on the same receiver with the primary button, without a drag in between.
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class SecondaryClickHandler : public virtual PointerReceiver {
public:
    virtual void OnSecondaryClick(const PointerEventData& data) = 0;
};
class LongPressHandler : public virtual PointerReceiver {
public:
    /// A primary press held for the dispatcher's long-press time without becoming a drag. The press then gives no
    /// click.
    virtual void OnLongPress(const PointerEventData& data) = 0;
};
class DragHandler : public virtual PointerReceiver {
public:
    /// At the press, before any movement: a scroll view stops coasting here.
    virtual void OnInitializePotentialDrag(const PointerEventData&) {}
    /// Once the pointer has moved beyond the drag threshold. The press that began it yields no click.
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
    virtual void OnDrag(const PointerEventData& data) = 0;
    /// After the pointer-up of the same release.
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

/// A receiver on a hit path, with the object (or anything) that it belongs to: receivers of one owner take an
/// event together.
struct PointerTarget {
    Ref<PointerReceiver> receiver;
    const void* owner = nullptr;

    PointerTarget() = default;
    PointerTarget(Ref<PointerReceiver> receiver, const void* owner) : receiver(std::move(receiver)), owner(owner) {}
    /// A receiver that is its own owner.
    template <std::derived_from<Tracked> U>
        requires std::convertible_to<U*, PointerReceiver*>
    PointerTarget(U* target) : receiver(target), owner(target) {}
};

/// One thing under the pointer, with what decides which of several hits is on top.
struct PointerHit {
    /// The receivers of the element hit and of its parents, innermost first.
    std::vector<PointerTarget> path;
    /// Higher is in front: sorting layer first, then the order within it, then drawing depth.
    int sortingLayer = 0;
    int sortingOrder = 0;
    int depth = 0;
    /// Nearer is in front among equals (world-space canvases and colliders).
    float distance = 0;
    /// What was hit itself (an object), which may have no receivers of its own.
    const void* element = nullptr;
};

/// Finds what lies under a screen point: a canvas with its own hit testing, or the colliders of a camera.
class PointerRaycaster {
public:
    virtual ~PointerRaycaster() = default;
    virtual void Raycast(Vec2 screen, std::vector<PointerHit>& hits) = 0;
};

enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

/// One pointer as the input reports it in a frame: a touch, or the mouse while a button is held.
struct PointerSample {
    int id = 0;
    Vec2 position{0};
    PointerPhase phase = PointerPhase::Began;
    PointerButton button = PointerButton::Primary;
};

/// Turns polled pointers into pointer events on the receivers under them: enter and exit, down, up, click,
/// secondary click, and drags that begin beyond a threshold. Receivers may die between frames: the dispatcher
/// holds them by Ref. A handler that throws is a fault and ends that one call.
class PointerDispatcher {
public:
    /// Screen pixels a press must travel before it becomes a drag.
    float dragThreshold = 10;
    /// Seconds a press must be held for a long press.
    float longPressSeconds = 0.5f;

    PointerDispatcher();
    ~PointerDispatcher();
    PointerDispatcher(const PointerDispatcher&) = delete;
    PointerDispatcher& operator=(const PointerDispatcher&) = delete;

    /// Raycasters are asked in the order added; the hits are then sorted. Dead ones drop out.
    void AddRaycaster(Ref<PointerRaycaster> raycaster);
    void RemoveRaycaster(const PointerRaycaster& raycaster);

    /// Switched off, it ends every press and hover at once (up, end of drag, exit; never a click)
    /// and ignores pointers until switched on.
    void SetEnabled(bool enabled);
    bool enabled() const { return enabled_; }

    /// Handles one frame of input; `now` in seconds times the long presses.
    void Process(const std::vector<PointerSample>& samples, double now = 0);

    /// The front-most hit under a point; none when nothing is there.
    std::optional<PointerHit> FrontHit(Vec2 screen);
    /// The path of the front-most hit under a point; empty when nothing is there.
    std::vector<PointerTarget> HitPath(Vec2 screen);
    /// Whether any pointer is over or pressing a receiver now.
    bool IsPointerOverReceiver(int pointerId) const;

private:
    struct Pointer;
    Pointer& Track(int id);
    void Press(Pointer& pointer, const PointerSample& sample);
    void Move(Pointer& pointer, const PointerSample& sample);
    void HoldLong(Pointer& pointer);
    void Release(Pointer& pointer, const PointerSample& sample, bool canceled);
    void Hover(Pointer& pointer, std::vector<PointerTarget> path);
    void Cancel(Pointer& pointer);

    std::vector<Ref<PointerRaycaster>> raycasters_;
    std::vector<std::unique_ptr<Pointer>> pointers_;
    bool enabled_ = true;
    double now_ = 0;
};

}  // namespace Tarvex::Engine
