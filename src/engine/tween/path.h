#pragma once

#include <vector>

#include "engine/core/math.h"

namespace Tarvex::Engine {

/// A line through points, measured so that a share of its length gives a place on it: what a path tween
/// follows. Repeated points make pieces of no length, which take no time.
class PathLine {
public:
    PathLine() = default;
    /// Through `points` in order: straight, or a Catmull-Rom curve cut into `resolution` pieces a segment (the
    /// ends are held, so the curve starts and ends at the first and last points).
    PathLine(const std::vector<Vec3>& points, bool curved, int resolution);

    /// The place at `share` (0 to 1) of the length; the first point for a line of no length.
    Vec3 At(float share) const;
    float length() const { return lengths_.empty() ? 0.f : lengths_.back(); }

private:
    std::vector<Vec3> samples_;
    /// The length from the first sample to each sample.
    std::vector<float> lengths_;
};

}  // namespace Tarvex::Engine
