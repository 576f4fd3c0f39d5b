/*
 * Moves one corner of a scene RectTransform by splitting the change between sizeDelta and
 * anchoredPosition according to the pivot, which leaves the opposite corner in place.
 */
#include "engine/ui/rect_offsets.h"

namespace Tarvex::Engine {

void SetOffsetMin(RectTransform& rect, Vec2 offset) {
    const Vec2 change = offset - OffsetMin(rect);
    rect.sizeDelta -= change;
    rect.anchoredPosition += change * (Vec2(1) - rect.pivot);
}

void SetOffsetMax(RectTransform& rect, Vec2 offset) {
    const Vec2 change = offset - OffsetMax(rect);
    rect.sizeDelta += change;
    rect.anchoredPosition += change * rect.pivot;
}

}  // namespace Tarvex::Engine
