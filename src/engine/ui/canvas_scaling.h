#pragma once

#include "engine/core/math.h"

namespace Tarvex::Engine {

/// Fits a canvas designed for `reference` to a screen: the scale blends, in logarithmic space, the one that
/// fits the width (`match` 0) and the one that fits the height (`match` 1), so that 4:3 and 21:9 screens
/// both keep the design's proportions. A window that is resized simply gives a new screen size.
struct CanvasScaling {
    Vec2 reference{1920, 1080};
    float match = 1;

    /// Screen pixels to a canvas unit. An empty screen gives 1.
    float ScaleFactor(Vec2 screen) const;
    /// The canvas's size in its own units.
    Vec2 CanvasSize(Vec2 screen) const { return screen / ScaleFactor(screen); }
};

}  // namespace Tarvex::Engine
