#pragma once

#include "engine/scene/rect_transform.h"

namespace Tarvex::Engine {

/// A rectangle's lower-left and upper-right corners measured from its anchors, in the parent's units.
inline Vec2 OffsetMin(const RectTransform& rect) { return rect.anchoredPosition - rect.sizeDelta * rect.pivot; }
inline Vec2 OffsetMax(const RectTransform& rect) {
    return rect.anchoredPosition + rect.sizeDelta * (Vec2(1) - rect.pivot);
}

/// Moves one corner and keeps the other where it is.
void SetOffsetMin(RectTransform& rect, Vec2 offset);
void SetOffsetMax(RectTransform& rect, Vec2 offset);

}  // namespace Tarvex::Engine
