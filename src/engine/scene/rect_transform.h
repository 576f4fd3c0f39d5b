#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace Tarvex::Engine {

/// The placement of an object on a canvas, relative to its parent's rectangle.
///
/// The anchors are fractions of the parent's rectangle (0,0 its lower left, 1,1 its upper right). Where the two
/// anchors meet, `anchoredPosition` places the pivot from that point and `sizeDelta` is the size; where they
/// stand apart, the rectangle stretches with the parent and `sizeDelta` is what it has more than the space between
/// the anchors. The pivot is a fraction of the object's own rectangle. Units are canvas units (reference pixels).
/// A new rectangle sits at the parent's centre with no size, so `anchor: stretch` alone fills the parent.
struct RectTransform {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0};
    Vec2 sizeDelta{0};

    /// The rectangle in the object's own space (the pivot at 0,0), as last resolved by the canvas layout.
    Rect rect;

    struct Placement {
        Rect rect;
        /// Where the pivot lies in the parent's own space.
        Vec2 localPosition;
    };
    /// The rectangle and pivot position for a parent whose own rectangle is `parentRect`. Pure: does not store.
    Placement Resolve(const Rect& parentRect) const;
    /// Resolves and keeps the rectangle; returns the pivot's position for the transform.
    Vec2 Apply(const Rect& parentRect);

    Vec2 size() const { return rect.Size(); }
    /// Sets the size along an axis whatever the anchors, as the layout does.
    void SetSize(int axis, float size, float parentSize);

    bool operator==(const RectTransform&) const = default;
};

/// An anchor preset: the two anchors, and the pivot that goes with it.
struct AnchorPreset {
    Vec2 min;
    Vec2 max;
    Vec2 pivot;
};

/// "center", "top", "bottom-right", "stretch", "stretch-top", "stretch-left", ...; nothing for another word.
std::optional<AnchorPreset> FindAnchorPreset(std::string_view name);
/// The names FindAnchorPreset knows, for error messages.
std::string_view AnchorPresetNames();

}  // namespace Tarvex::Engine
