/*
 * Connects two ScrollAxis simulations to a content rectangle inside a viewport. Measure loads
 * sizes and, at rest, the content's place into the axes; the axes then change through dragging,
 * stepping or a written position; Apply moves the content to match and raises ValueChanged. Code
 * that changes the axes needs that order, or it works with stale sizes. Pointer events reach the
 * axes in viewport coordinates, unless the drag was handed to an enclosing ScrollRect.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/scene/object.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Engine {
namespace {

/// The content's rectangle in the viewport's space (the content must be the viewport's child).
Rect ContentBox(const Transform& content) {
    const RectTransform& rect = *content.rect();
    const Vec2 at(content.localPosition());
    const Vec2 scale(content.localScale());
    return {at + rect.rect.min * scale, at + rect.rect.max * scale};
}

}  // namespace

void ScrollRect::Awake() {
    transform().MakeRect();
    vertical_.restAtUpperEnd = true;
    if (Slider* bar = horizontalScrollbar.Get()) {
        // LateUpdate writes the slider with notification off, so this listener does not answer the
        // view's own updates.
        Listen(bar->ValueChanged, [this](float value) { SetHorizontalNormalizedPosition(value); });
    }
}

void ScrollRect::OnDisable() { StopMovement(); }

bool ScrollRect::Measure() {
    Transform* moved = content.Get();
    Transform* view = viewport ? viewport.Get() : &transform();
    // Both transforms need a rectangle; callers give up on false, before touching the axes.
    if (!moved || !view || !moved->rect() || !view->rect()) return false;
    const ScrollSettings settings{.elastic = movementType == MovementType::Elastic,
                                  .elasticity = elasticity,
                                  .inertia = inertia,
                                  .decelerationRate = decelerationRate};
    const Rect viewRect = view->rect()->rect;
    const Rect box = ContentBox(*moved);
    for (int axis = 0; axis < 2; ++axis) {
        ScrollAxis& scroll = Axis(axis);
        scroll.settings = settings;
        scroll.SetSizes(box.Size()[axis], viewRect.Size()[axis]);
        // The axis keeps its own offset while it moves; the content's place is read only at rest, so that
        // content moved from elsewhere is followed.
        if (!scroll.IsDragging() && !scroll.IsMoving()) scroll.SetOffset(viewRect.min[axis] - box.min[axis]);
    }
    return true;
}

void ScrollRect::Apply() {
    Transform* moved = content.Get();
    Transform* view = viewport ? viewport.Get() : &transform();
    if (!moved || !view || !moved->rect() || !view->rect()) return;
    const Rect viewRect = view->rect()->rect;
    const Rect box = ContentBox(*moved);
    Vec3 position = moved->localPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        // The inverse of the reading in Measure: with the view's edge at -50 and an offset of 30,
        // the content's edge belongs at -80, so content at -60 shifts by -20.
        const float shift = (viewRect.min[axis] - Axis(axis).Offset()) - box.min[axis];
        moved->rect()->anchoredPosition[axis] += shift;
        position[axis] += shift;
    }
    // ContentBox reads the local position, so changing anchoredPosition alone would leave the next
    // measurement with the old place.
    moved->SetLocalPosition(position);
    const Vec2 now = normalizedPosition();
    // Comparing with the last reported value keeps LateUpdate from raising the event every frame
    // for still content.
    if (now != lastNormalized_) {
        lastNormalized_ = now;
        ValueChanged.Invoke(now);
    }
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    if (!Measure()) return;
    horizontal_.SetNormalized(position.x);
    vertical_.SetNormalized(position.y);
    Apply();
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    // The other axis is written back at its current position, which also stops its coasting.
    SetNormalizedPosition({position, verticalNormalizedPosition()});
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetNormalizedPosition({horizontalNormalizedPosition(), position});
}

void ScrollRect::StopMovement() {
    horizontal_.StopMovement();
    vertical_.StopMovement();
}

std::optional<Vec2> ScrollRect::PointerIn(const PointerEventData& data) const {
    const UiSystem* ui = UiSystem::Of(runtime());
    const Transform* view = viewport ? viewport.Get() : &transform();
    // Measured in the viewport and not in the content, whose own movement would otherwise feed
    // back into the drag.
    return ui && view ? ui->ScreenToLocal(view->object(), data.position) : std::nullopt;
}

// Pressing is enough to halt coasting content, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) { StopMovement(); }

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    // A drag mostly across the only direction this view scrolls belongs to the view around it.
    const Vec2 moved = glm::abs(data.position - data.pressPosition);
    // On a horizontal-only view, a movement of (3, 12) counts as across. A view that scrolls both
    // ways, or neither, never hands a drag on.
    const bool across = horizontal != vertical && (horizontal ? moved.y > moved.x : moved.x > moved.y);
    if (across && object().parent()) {
        if (const Ref<ScrollRect> outer = object().parent()->GetInParents<ScrollRect>()) {
            handedTo_ = outer;
            // The outer view applies the same test and may pass the drag further out. Without an
            // outer view, the drag falls through and starts here.
            outer->OnBeginDrag(data);
            return;
        }
    }
    const auto at = PointerIn(data);
    // Measuring comes before BeginDrag, because a dragging axis no longer reads the content's
    // place.
    if (!at || !Measure()) return;
    if (horizontal) horizontal_.BeginDrag(at->x);
    if (vertical) vertical_.BeginDrag(at->y);
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (handedTo_) {
        handedTo_->OnDrag(data);
        return;
    }
    const auto at = PointerIn(data);
    if (!at) return;
    // An axis on which no drag began ignores this call, so the enabled directions need no second
    // check.
    horizontal_.Drag(at->x);
    vertical_.Drag(at->y);
    Apply();
}

void ScrollRect::OnEndDrag(const PointerEventData& data) {
    // Clearing the reference while taking it makes the next drag choose its receiver afresh.
    if (const Ref<ScrollRect> outer = std::exchange(handedTo_, {})) {
        outer->OnEndDrag(data);
        return;
    }
    horizontal_.EndDrag();
    vertical_.EndDrag();
}

void ScrollRect::LateUpdate() {
    if (!Measure()) return;
    horizontal_.Step(time().delta);
    vertical_.Step(time().delta);
    Apply();
    // An elastic view can be past its ends, while the slider covers only 0 to 1.
    if (Slider* bar = horizontalScrollbar.Get()) bar->SetValue(Clamp01(horizontal_.Normalized()), false);
}

}  // namespace Tarvex::Engine
