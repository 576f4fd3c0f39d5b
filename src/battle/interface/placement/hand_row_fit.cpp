/*
 * Adapts interface objects to narrow canvases, once per call for the hand row and each frame for
 * lifted objects. Both remember the authored layout on first use and compute from it, so repeated
 * runs do not drift.
 */
#include "battle/interface/placement/hand_row_fit.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Client {
namespace {

/// The width of the canvas that holds `transform`: the rectangle of its top interface ancestor.
float CanvasWidth(const Engine::Transform& transform) {
    const Engine::Transform* top = &transform;
    while (top->parent() && top->parent()->rect()) top = top->parent();
    return top->rect() ? top->rect()->rect.Size().x : 0.f;
}

}  // namespace

float HandRowFit::ScaleFor(float width, float room) {
    // Written as negated comparisons so that NaN also gives 1. A row 1200 wide in a room of 900
    // gets 0.75; one 800 wide stays at 1.
    if (!(width > 0) || !(room > 0)) return 1;
    return std::min(1.f, room / width);
}

void HandRowFit::Fit() {
    // The rectangles read below must be up to date, so layout is forced first.
    if (Engine::UiSystem* ui = Engine::UiSystem::Of(runtime())) ui->LayoutNow();
    Engine::RectTransform* own = transform().rect();
    const Engine::Transform* parent = transform().parent();
    if (!own || !parent || !parent->rect()) return;
    if (!home_) home_ = own->anchoredPosition;
    const bool narrow = IsNarrow(CanvasWidth(transform()), narrowBelow);
    const float scale = ScaleFor(own->sizeDelta.x, parent->rect()->rect.Size().x - (narrow ? narrowMargin : margin));
    // Offset from the authored position, so fitting again does not add the shift twice.
    own->anchoredPosition = *home_ + Vec2(narrow ? narrowShift : 0.f, 0.f);
    transform().SetLocalScale(Vec3(scale, scale, 1));
}

void NarrowScreenLift::LateUpdate() {
    Engine::RectTransform* own = transform().rect();
    if (!own) return;
    // The authored y and width.
    if (!home_) home_ = Vec2(own->anchoredPosition.y, own->sizeDelta.x);
    const bool narrow = HandRowFit::IsNarrow(CanvasWidth(transform()), narrowBelow);
    // Mind the packing: home_->x holds the authored y and home_->y the authored width.
    const float wanted = narrow ? y : home_->x;
    if (own->anchoredPosition.y != wanted) own->anchoredPosition.y = wanted;
    const float wantedWidth = narrow && width > 0 ? width : home_->y;
    if (own->sizeDelta.x != wantedWidth) own->sizeDelta.x = wantedWidth;
}

}  // namespace Tarvex::Client
