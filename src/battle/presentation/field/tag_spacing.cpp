#include "battle/presentation/field/tag_spacing.h"

#include "engine/scene/runtime.h"

namespace Tarvex::Client {
namespace {

Rect Box(Vec2 centre, Vec2 size) { return {centre - size * 0.5f, centre + size * 0.5f}; }

bool Covers(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x + TagSpacing::kGap && b.min.x < a.max.x + TagSpacing::kGap &&
           a.min.y < b.max.y + TagSpacing::kGap && b.min.y < a.max.y + TagSpacing::kGap;
}

}  // namespace

Vec2 TagSpacing::Raise(Vec2 centre, Vec2 size, const std::vector<Rect>& taken) {
    // Each pass clears one box; rising never comes back down, so as many passes as boxes settle it.
    for (size_t pass = 0; pass < taken.size(); ++pass) {
        const Rect box = Box(centre, size);
        const Rect* covered = nullptr;
        for (const Rect& other : taken) {
            if (Covers(box, other) && (!covered || other.max.y > covered->max.y)) covered = &other;
        }
        if (!covered) break;
        centre.y = covered->max.y + kGap + size.y / 2;
    }
    return centre;
}

Vec2 TagSpacing::Claim(Vec2 centre, Vec2 size, bool hero) {
    const int64_t step = runtime().time().frame;
    if (step != step_) {
        step_ = step;
        claimed_.clear();
        heroesBefore_ = std::move(heroes_);
        heroes_.clear();
    }
    if (size.x <= 0 || size.y <= 0) return centre;
    if (hero) {
        heroes_.push_back(Box(centre, size));
        return centre;
    }
    std::vector<Rect> taken = heroesBefore_;
    taken.insert(taken.end(), claimed_.begin(), claimed_.end());
    const Vec2 placed = Raise(centre, size, taken);
    claimed_.push_back(Box(placed, size));
    return placed;
}

}  // namespace Tarvex::Client
