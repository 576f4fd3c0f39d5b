/*
 * Averages the two ratios as powers of two: a screen twice as wide and half as high gives 1 at
 * `match` 0.5.
 */
#include "engine/ui/canvas_scaling.h"

#include <cmath>

namespace Tarvex::Engine {

float CanvasScaling::ScaleFactor(Vec2 screen) const {
    // Written as a negation so that a NaN size gives 1 too.
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1;
    const float byWidth = std::log2(screen.x / reference.x);
    const float byHeight = std::log2(screen.y / reference.y);
    return std::exp2(byWidth + (byHeight - byWidth) * Clamp01(match));
}

}  // namespace Tarvex::Engine
