#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

/// Keeps the units' tags over the field (their bars and level badges) from covering one another and the heroes'
/// bars: every step each tag claims the box it shows in, in the order the tags are placed, and one that would cover
/// a box already claimed rises above it. A hero's bar never moves; the others keep clear of where the heroes' bars
/// stood in the step before. One a battle scene, on the interface's panel container; its claims last a step.
class TagSpacing : public Engine::SceneSingleton<TagSpacing> {
public:
    /// The room kept between two tags.
    static constexpr float kGap = 3;

    static void Describe(Engine::Schema<TagSpacing>&) {}

    /// Where the centre of a tag of `size` asked for at `centre` goes (the container's units); a tag of no size
    /// claims nothing and stays.
    Vec2 Claim(Vec2 centre, Vec2 size, bool hero);
    /// The rule alone: `centre` raised until a box of `size` there covers none of `taken`.
    static Vec2 Raise(Vec2 centre, Vec2 size, const std::vector<Rect>& taken);

private:
    int64_t step_ = -1;
    std::vector<Rect> claimed_;
    std::vector<Rect> heroes_;
    std::vector<Rect> heroesBefore_;
};

}  // namespace Tarvex::Client
