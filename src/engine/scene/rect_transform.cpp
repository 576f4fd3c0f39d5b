/*
 * Turns anchors, pivot and offsets into a concrete rectangle for a given parent, and looks up
 * named anchor presets in a fixed table. Resolve does the arithmetic without storing anything,
 * while Apply keeps its rectangle and hands back the pivot position. SetSize changes sizeDelta
 * alone, so size() does not follow until the rectangle is resolved and stored again.
 */
#include "engine/scene/rect_transform.h"

#include <array>

namespace Tarvex::Engine {
namespace {

struct NamedPreset {
    std::string_view name;
    AnchorPreset preset;
};

// Each entry lists lower anchor, upper anchor and pivot; y grows upwards, so the top edge is 1.
constexpr std::array kPresets{
    NamedPreset{"center", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}}},
    NamedPreset{"top", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}}},
    NamedPreset{"bottom", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}}},
    NamedPreset{"left", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}},
    NamedPreset{"right", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}}},
    NamedPreset{"top-left", {{0, 1}, {0, 1}, {0, 1}}},
    NamedPreset{"top-right", {{1, 1}, {1, 1}, {1, 1}}},
    NamedPreset{"bottom-left", {{0, 0}, {0, 0}, {0, 0}}},
    NamedPreset{"bottom-right", {{1, 0}, {1, 0}, {1, 0}}},
    NamedPreset{"stretch", {{0, 0}, {1, 1}, {0.5f, 0.5f}}},
    NamedPreset{"stretch-top", {{0, 1}, {1, 1}, {0.5f, 1}}},
    NamedPreset{"stretch-middle", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}}},
    NamedPreset{"stretch-bottom", {{0, 0}, {1, 0}, {0.5f, 0}}},
    NamedPreset{"stretch-left", {{0, 0}, {0, 1}, {0, 0.5f}}},
    NamedPreset{"stretch-center", {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}}},
    NamedPreset{"stretch-right", {{1, 0}, {1, 1}, {1, 0.5f}}},
};

}  // namespace

RectTransform::Placement RectTransform::Resolve(const Rect& parentRect) const {
    const Vec2 parentSize = parentRect.Size();
    const Vec2 lowAnchor = parentRect.min + parentSize * anchorMin;
    const Vec2 highAnchor = parentRect.min + parentSize * anchorMax;
    // Along one axis, with a parent from 0 to 200, anchors 0 and 1, sizeDelta -20 and pivot 0.5,
    // the size is 180, the reference point 100 and the rectangle -90 to 90.
    const Vec2 size = highAnchor - lowAnchor + sizeDelta;
    const Vec2 reference = lowAnchor + (highAnchor - lowAnchor) * pivot;
    return {{-pivot * size, (Vec2(1) - pivot) * size}, reference + anchoredPosition};
}

Vec2 RectTransform::Apply(const Rect& parentRect) {
    const Placement placement = Resolve(parentRect);
    rect = placement.rect;
    return placement.localPosition;
}

void RectTransform::SetSize(int axis, float size, float parentSize) {
    // Inverts the size formula in Resolve: 50 wide in a parent of 200 with anchors 0.25 and 0.75
    // stores 50 - 100 = -50.
    sizeDelta[axis] = size - parentSize * (anchorMax[axis] - anchorMin[axis]);
}

std::optional<AnchorPreset> FindAnchorPreset(std::string_view name) {
    for (const auto& [presetName, preset] : kPresets) {
        if (presetName == name) return preset;
    }
    return std::nullopt;
}

// This text is separate from kPresets, so a preset added there must be added here by hand.
std::string_view AnchorPresetNames() {
    return "center, top, bottom, left, right, top-left, top-right, bottom-left, bottom-right, stretch, stretch-top, "
           "stretch-middle, stretch-bottom, stretch-left, stretch-center, stretch-right";
}

}  // namespace Tarvex::Engine
