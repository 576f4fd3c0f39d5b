/*
 * Finds each tag a free place among boxes already taken. Claim and Avoid both roll the step over
 * first, then hand a list of boxes and the allowed room to Place, which weighs Raise against Shift
 * to either side. Claim records the result for the tags that follow in the same step, so the order
 * of calls decides who gives way; Avoid records nothing.
 */
#include "battle/presentation/field/tag_spacing.h"

#include <utility>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/scene/rect_transform.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {
namespace {

Rect Box(Vec2 centre, Vec2 size) { return {centre - size * 0.5f, centre + size * 0.5f}; }

// The comparisons are strict, so boxes exactly kGap apart do not cover each other. Raise and Shift
// move a box to just that distance and rely on it.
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
        // With a taken box from y 0 to 10 and a tag 10 high centred at 5, the centre goes to 10 +
        // 3 + 5 = 18; the tag then spans 13 to 23 and is clear.
        centre.y = covered->max.y + kGap + size.y / 2;
    }
    return centre;
}

Vec2 TagSpacing::Shift(Vec2 centre, Vec2 size, const std::vector<Rect>& taken, float direction) {
    for (size_t pass = 0; pass < taken.size(); ++pass) {
        const Rect box = Box(centre, size);
        const Rect* covered = nullptr;
        for (const Rect& other : taken) {
            if (!Covers(box, other)) continue;
            if (!covered || (direction > 0 ? other.max.x > covered->max.x : other.min.x < covered->min.x))
                covered = &other;
        }
        if (!covered) break;
        centre.x = direction > 0 ? covered->max.x + kGap + size.x / 2 : covered->min.x - kGap - size.x / 2;
    }
    return centre;
}

Vec2 TagSpacing::Place(Vec2 centre, Vec2 size, const std::vector<Rect>& taken, const Rect& room) {
    const Vec2 raised = Raise(centre, size, taken);
    const bool roomAbove = raised.y + size.y / 2 <= room.max.y;
    std::optional<Vec2> best;
    // The rise sets the distance a sideways step has to match. Without room above, the limit is
    // lifted and only the sides of the room and kMaxShift count.
    float nearest = roomAbove ? raised.y - centre.y : std::numeric_limits<float>::max();
    for (const float direction : {1.f, -1.f}) {
        const Vec2 beside = Shift(centre, size, taken, direction);
        const float distance = std::abs(beside.x - centre.x);
        const bool inside = beside.x - size.x / 2 >= room.min.x && beside.x + size.x / 2 <= room.max.x;
        // `<=` gives a tie to the sideways step, and between equal sides to the left, which is
        // tried last. A 20 by 20 tag right on top of another would rise 23 or shift 23 either way:
        // it goes left.
        if (inside && distance <= nearest && distance <= kMaxShift * size.x) {
            best = beside;
            nearest = distance;
        }
    }
    // With no room above and none beside, rising still keeps the tags apart.
    return best.value_or(raised);
}

Rect TagSpacing::Room(float ceiling) const {
    Rect room = Unbounded();
    if (const Engine::RectTransform* own = std::as_const(transform()).rect()) {
        room.min.x = own->rect.min.x;
        room.max.x = own->rect.max.x;
        room.max.y = own->rect.max.y;
    }
    // With no rect on the container only the ceiling bounds the room. The bottom stays open in
    // both cases, as Place never moves a tag down.
    room.max.y = std::min(room.max.y, ceiling);
    return room;
}

Vec2 TagSpacing::Avoid(Vec2 centre, Vec2 size, float ceiling) {
    // Avoid may be the first call of a step; without this the lists of the step before would be
    // one step too old.
    BeginStep();
    std::vector<Rect> taken = heroesBefore_;
    taken.insert(taken.end(), claimedBefore_.begin(), claimedBefore_.end());
    return Place(centre, size, taken, Room(ceiling));
}

void TagSpacing::BeginStep() {
    const int64_t step = runtime().time().frame;
    // The first call in a frame does the rollover and later ones return here. A frame without
    // calls is not rolled over, so "before" means the last frame that had one.
    if (step == step_) return;
    step_ = step;
    claimedBefore_ = std::move(claimed_);
    claimed_.clear();
    heroesBefore_ = std::move(heroes_);
    heroes_.clear();
    taken_ = heroesBefore_;
}

Vec2 TagSpacing::Claim(Vec2 centre, Vec2 size, bool hero, float ceiling) {
    BeginStep();
    if (size.x <= 0 || size.y <= 0) return centre;
    // A hero's bar is not added to `taken_`, so this step's tags are placed alike whether it
    // claims before or after them.
    if (hero) {
        heroes_.push_back(Box(centre, size));
        return centre;
    }
    const Vec2 placed = Place(centre, size, taken_, Room(ceiling));
    claimed_.push_back(Box(placed, size));
    taken_.push_back(claimed_.back());
    return placed;
}

}  // namespace Tarvex::Client
