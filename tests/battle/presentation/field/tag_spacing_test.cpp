#include <gtest/gtest.h>

#include "battle/presentation/field/tag_spacing.h"

namespace Tarvex::Client {
namespace {

constexpr float kGap = TagSpacing::kGap;

Rect Box(Vec2 centre, Vec2 size) { return {centre - size * 0.5f, centre + size * 0.5f}; }

/// The badges of a squad's units, asked for nearly on one point, stand one above the other; one beside them and
/// one clear of them stay where they were asked; a badge under a hero's bar rises over the bar.
TEST(TagSpacingTest, TagsRiseClearOfThoseAlreadyPlaced) {
    const Vec2 badge{60, 30};
    EXPECT_EQ(TagSpacing::Raise({0, 0}, badge, {}), Vec2(0, 0));
    EXPECT_EQ(TagSpacing::Raise({200, 0}, badge, {Box({0, 0}, badge)}), Vec2(200, 0));

    std::vector<Rect> taken{Box({0, 0}, badge)};
    const Vec2 second = TagSpacing::Raise({8, -4}, badge, taken);
    EXPECT_EQ(second, Vec2(8, 15 + kGap + 15));
    taken.push_back(Box(second, badge));
    const Vec2 third = TagSpacing::Raise({-6, 2}, badge, taken);
    EXPECT_EQ(third, Vec2(-6, second.y + 15 + kGap + 15));

    const Rect heroBar = Box({0, 100}, {300, 70});
    EXPECT_EQ(TagSpacing::Raise({40, 90}, badge, {heroBar}), Vec2(40, 135 + kGap + 15));
}

/// Small badges asked for nearly on one point stand side by side, the nearer way first; a wide bar, for which
/// stepping aside is farther than rising, still rises, unless that would take it past the ceiling; a badge whose
/// side is blocked for more than three widths rises.
TEST(TagSpacingTest, TagsStepAsideWhenThatIsNoFartherThanRising) {
    const Vec2 badge{20, 20};
    std::vector<Rect> taken{Box({0, 0}, badge)};
    const Vec2 second = TagSpacing::Place({4, 2}, badge, taken);
    EXPECT_EQ(second, Vec2(10 + kGap + 10, 2)) << "to the right, the nearer side";
    taken.push_back(Box(second, badge));
    const Vec2 third = TagSpacing::Place({2, -1}, badge, taken);
    EXPECT_EQ(third, Vec2(-10 - kGap - 10, -1)) << "the left is nearer than past both on the right";

    const Vec2 bar{120, 16};
    EXPECT_EQ(TagSpacing::Place({10, 4}, bar, {Box({0, 0}, bar)}), Vec2(10, 8 + kGap + 8));
    Rect room = TagSpacing::Unbounded();
    room.max.y = 20;
    EXPECT_EQ(TagSpacing::Place({10, 4}, bar, {Box({0, 0}, bar)}, room), Vec2(60 + kGap + 60, 4))
        << "under a ceiling it steps aside";
    room.max.x = 150;
    EXPECT_EQ(TagSpacing::Place({10, 4}, bar, {Box({0, 0}, bar)}, room), Vec2(-60 - kGap - 60, 4))
        << "but not past the side";

    const Rect wall = Box({0, 0}, {200, 20});
    EXPECT_EQ(TagSpacing::Place({0, 0}, badge, {wall}), Vec2(0, 10 + kGap + 10));
    EXPECT_EQ(TagSpacing::Shift({0, 0}, badge, {wall}, 1), Vec2(100 + kGap + 10, 0));
}

}  // namespace
}  // namespace Tarvex::Client
