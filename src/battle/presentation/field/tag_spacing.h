#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

/// Keeps the units' tags over the field (their bars and level badges) from covering one another and the heroes'
/// bars: every step each tag claims the box it shows in, in the order the tags are placed, and one that would cover
/// a box already claimed rises above it, or steps beside it when that is no farther (the badges of one squad then
/// stand in a row rather than a tower). A hero's bar never moves; the others keep clear of where the heroes' bars
/// stood in the step before. One a battle scene, on the interface's panel container; its claims last a step.
class TagSpacing : public Engine::SceneSingleton<TagSpacing> {
public:
    /// The room kept between two tags.
    static constexpr float kGap = 3;
    /// The farthest a tag steps sideways, in its own widths.
    static constexpr float kMaxShift = 3;
    static constexpr float kNoCeiling = std::numeric_limits<float>::max();

    static void Describe(Engine::Schema<TagSpacing>&) {}

    /// Where the centre of a tag of `size` asked for at `centre` goes (the container's units); a tag of no size
    /// claims nothing and stays.
    Vec2 Claim(Vec2 centre, Vec2 size, bool hero, float ceiling = kNoCeiling);
    /// Where a tag that is shown over the others goes (a dragged card's title): clear of every tag and hero's bar
    /// of the step before, claiming nothing.
    Vec2 Avoid(Vec2 centre, Vec2 size, float ceiling = kNoCeiling);
    /// The rule alone: `centre` raised, or moved sideways, whichever is nearer (sideways on a tie, at most
    /// `kMaxShift` widths and never past the sides of `room`), until a box of `size` there covers none of `taken`.
    /// A box whose top would rise past the top of `room` steps aside if it can.
    static Vec2 Place(Vec2 centre, Vec2 size, const std::vector<Rect>& taken, const Rect& room = Unbounded());
    static Rect Unbounded() { return {Vec2(-kNoCeiling), Vec2(kNoCeiling)}; }
    /// `centre` raised until a box of `size` there covers none of `taken`.
    static Vec2 Raise(Vec2 centre, Vec2 size, const std::vector<Rect>& taken);
    /// `centre` moved right (`direction` 1) or left (-1) until a box of `size` there covers none of `taken`.
    static Vec2 Shift(Vec2 centre, Vec2 size, const std::vector<Rect>& taken, float direction);

private:
    /// A new step forgets the claims of the one before last.
    void BeginStep();
    /// The container's sides, and its top or `ceiling`, whichever is lower.
    Rect Room(float ceiling) const;

    int64_t step_ = -1;
    std::vector<Rect> claimed_;
    std::vector<Rect> claimedBefore_;
    std::vector<Rect> heroes_;
    std::vector<Rect> heroesBefore_;
    /// What a tag claiming now keeps clear of: the heroes' bars of the step before, then this step's claims.
    std::vector<Rect> taken_;
};

}  // namespace Tarvex::Client
