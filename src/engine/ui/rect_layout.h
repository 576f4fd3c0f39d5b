#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace Tarvex::Engine {

/// How a rectangle hangs in its parent's rectangle. Anchors and pivot are fractions of the parent and of
/// the rectangle itself (0 left or bottom, 1 right or top); the rest is in the parent's units, y up.
/// `anchoredPosition` runs from the anchor reference point (the anchors blended by the pivot) to the pivot,
/// and `sizeDelta` is what the rectangle adds to the span between its anchors.
struct RectAnchoring {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0};
    Vec2 sizeDelta{100};

    /// Lower-left and upper-right corners measured from the anchors.
    Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1) - pivot); }
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);

    /// The rectangle's size inside a parent of `parentSize`.
    Vec2 Size(Vec2 parentSize) const { return parentSize * (anchorMax - anchorMin) + sizeDelta; }
    /// The pivot's place in the parent's rectangle.
    Vec2 PivotIn(const Rect& parent) const {
        return parent.min + parent.Size() * (anchorMin + (anchorMax - anchorMin) * pivot) + anchoredPosition;
    }
    /// The rectangle in the parent's coordinates.
    Rect In(const Rect& parent) const;
    /// The rectangle in its own coordinates: the pivot at the origin.
    Rect Local(Vec2 parentSize) const;

    /// Changes the size and keeps the pivot in place: the offsets move by the pivot's share of the change.
    void SetSize(Vec2 size, Vec2 parentSize);
    void SetWidth(float width, Vec2 parentSize) { SetSize({width, Size(parentSize).y}, parentSize); }
    void SetHeight(float height, Vec2 parentSize) { SetSize({Size(parentSize).x, height}, parentSize); }
    /// Pivot and both anchors at one point.
    void SetPivotAndAnchors(Vec2 point) { pivot = anchorMin = anchorMax = point; }

    bool operator==(const RectAnchoring&) const = default;
};

/// The common anchorings by name, as content writes them: "center", "top-left", "top", "top-right",
/// "left", "right", "bottom-left", "bottom", "bottom-right", "stretch" (all four sides), "stretch-x",
/// "stretch-y", "stretch-top", "stretch-bottom", "stretch-left", "stretch-right". Empty when unknown.
struct AnchorPreset {
    Vec2 min;
    Vec2 max;
};
std::optional<AnchorPreset> FindAnchorPreset(std::string_view name);
/// "top-left" and the like as a pivot; "center" for (0.5, 0.5).
std::optional<Vec2> FindPivotPreset(std::string_view name);

/// Fits a canvas designed for `reference` to a screen: the scale blends, in logarithmic space, the one that
/// fits the width (`match` 0) and the one that fits the height (`match` 1), so that 4:3 and 21:9 screens
/// both keep the design's proportions.
struct CanvasScaler {
    Vec2 reference{1920, 1080};
    float match = 1;

    float ScaleFactor(Vec2 screen) const;
    /// The canvas's size in its own units.
    Vec2 CanvasSize(Vec2 screen) const;
};

}  // namespace Tarvex::Engine
