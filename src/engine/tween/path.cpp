/*
 * Cuts a line into short straight pieces and records the running length at each sample, so that a
 * share of the length can be looked up as a place. The constructor fills both arrays index for
 * index; At searches the lengths and blends the two samples around the wanted distance.
 */
#include "engine/tween/path.h"

#include <algorithm>

namespace Tarvex::Engine {
namespace {

Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.f * p1 + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * t3);
}

}  // namespace

PathLine::PathLine(const std::vector<Vec3>& points, bool curved, int resolution) {
    if (points.empty()) return;
    samples_.push_back(points.front());
    const int pieces = curved ? std::max(1, resolution) : 1;
    const size_t last = points.size() - 1;
    for (size_t i = 0; i < last; ++i) {
        const Vec3 p0 = points[i == 0 ? 0 : i - 1];
        // A missing neighbour is replaced by the end point itself: points A and B alone give A, A,
        // B, B.
        const Vec3 p3 = points[std::min(i + 2, last)];
        for (int piece = 1; piece <= pieces; ++piece) {
            const float t = static_cast<float>(piece) / pieces;
            samples_.push_back(curved ? CatmullRom(p0, points[i], points[i + 1], p3, t)
                                      : glm::mix(points[i], points[i + 1], t));
        }
    }
    lengths_.reserve(samples_.size());
    float length = 0;
    for (size_t i = 0; i < samples_.size(); ++i) {
        if (i > 0) length += glm::distance(samples_[i - 1], samples_[i]);
        lengths_.push_back(length);
    }
}

Vec3 PathLine::At(float share) const {
    if (samples_.empty()) return Vec3(0);
    const float total = length();
    if (total <= 0) return samples_.front();
    const float wanted = Clamp01(share) * total;
    // With lengths 0, 2, 5 and share 0.5, wanted is 2.5: index 2 is found, and samples 1 and 2
    // blend by 0.5 / 3.
    const auto after = std::ranges::lower_bound(lengths_, wanted);
    if (after == lengths_.begin()) return samples_.front();
    if (after == lengths_.end()) return samples_.back();
    const size_t i = static_cast<size_t>(after - lengths_.begin());
    const float span = lengths_[i] - lengths_[i - 1];
    return glm::mix(samples_[i - 1], samples_[i], Ratio(wanted - lengths_[i - 1], span));
}

}  // namespace Tarvex::Engine
