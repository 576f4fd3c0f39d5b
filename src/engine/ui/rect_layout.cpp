/*
 * Converts between the stored form of an anchored rectangle and its corners, size and place in a
 * parent. The corner and size setters rewrite only sizeDelta and anchoredPosition, so anchors and
 * pivot survive every edit here. SetSize works through both offset setters, and FindPivotPreset
 * through the anchor table.
 */
#include "engine/ui/rect_layout.h"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>

namespace Tarvex::Engine {

// The opposite corner holds still because position and size change together: with pivot 0.5,
// position 0 and size 100, moving this corner from -50 to -30 gives size 80 and position 10, which
// leaves the other at 50.
void RectAnchoring::SetOffsetMin(Vec2 offset) {
    const Vec2 change = offset - OffsetMin();
    sizeDelta -= change;
    anchoredPosition += change * (Vec2(1) - pivot);
}

void RectAnchoring::SetOffsetMax(Vec2 offset) {
    const Vec2 change = offset - OffsetMax();
    sizeDelta += change;
    anchoredPosition += change * pivot;
}

Rect RectAnchoring::In(const Rect& parent) const {
    const Vec2 size = Size(parent.Size());
    const Vec2 at = PivotIn(parent);
    return {at - size * pivot, at + size * (Vec2(1) - pivot)};
}

Rect RectAnchoring::Local(Vec2 parentSize) const {
    const Vec2 size = Size(parentSize);
    return {-size * pivot, size * (Vec2(1) - pivot)};
}

void RectAnchoring::SetSize(Vec2 size, Vec2 parentSize) {
    const Vec2 change = size - Size(parentSize);
    // With pivot 0.25, growing by 40 moves this corner by -10 and the other by 30;
    // anchoredPosition shifts by -7.5, then 7.5.
    SetOffsetMin(OffsetMin() - change * pivot);
    SetOffsetMax(OffsetMax() + change * (Vec2(1) - pivot));
}

std::optional<AnchorPreset> FindAnchorPreset(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, AnchorPreset>, 16> kPresets{{
        {"center", {{0.5f, 0.5f}, {0.5f, 0.5f}}},
        {"top-left", {{0, 1}, {0, 1}}},
        {"top", {{0.5f, 1}, {0.5f, 1}}},
        {"top-right", {{1, 1}, {1, 1}}},
        {"left", {{0, 0.5f}, {0, 0.5f}}},
        {"right", {{1, 0.5f}, {1, 0.5f}}},
        {"bottom-left", {{0, 0}, {0, 0}}},
        {"bottom", {{0.5f, 0}, {0.5f, 0}}},
        {"bottom-right", {{1, 0}, {1, 0}}},
        {"stretch", {{0, 0}, {1, 1}}},
        {"stretch-x", {{0, 0.5f}, {1, 0.5f}}},
        {"stretch-y", {{0.5f, 0}, {0.5f, 1}}},
        {"stretch-top", {{0, 1}, {1, 1}}},
        {"stretch-bottom", {{0, 0}, {1, 0}}},
        {"stretch-left", {{0, 0}, {0, 1}}},
        {"stretch-right", {{1, 0}, {1, 1}}},
    }};
    for (const auto& [presetName, preset] : kPresets) {
        if (presetName == name) return preset;
    }
    return std::nullopt;
}

std::optional<Vec2> FindPivotPreset(std::string_view name) {
    const auto preset = FindAnchorPreset(name);
    // Stretching presets have two distinct anchors, so they name no single point.
    if (!preset || preset->min != preset->max) return std::nullopt;
    return preset->min;
}

float CanvasScaler::ScaleFactor(Vec2 screen) const {
    // The negated test also catches NaN, which would otherwise reach the logarithms.
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1;
    const float byWidth = std::log2(screen.x / reference.x);
    const float byHeight = std::log2(screen.y / reference.y);
    // Twice the reference width at equal height gives logarithms 1 and 0, so match 0.5 yields
    // about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * Clamp01(match));
}

Vec2 CanvasScaler::CanvasSize(Vec2 screen) const { return screen / ScaleFactor(screen); }

}  // namespace Tarvex::Engine
