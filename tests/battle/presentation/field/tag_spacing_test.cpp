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

}  // namespace
}  // namespace Tarvex::Client
