/*
 * Checks the arithmetic of the interface without a canvas or renderer: rectangle offsets, canvas
 * scaling, linear and grid layouts, and the motion of a scroll axis. The layout functions take
 * sizes and return rectangles, so most cases are one call with an expected result. ScrollAxis
 * keeps state between calls, so its tests follow the order of real use: set the sizes, drag or set
 * a position, then step time at 60 frames a second. In rectangles y grows upwards, so the first
 * row of a layout has the highest values.
 */
#include <gmock/gmock.h>

#include "engine/ui/canvas_scaling.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_offsets.h"
#include "engine/ui/scroll_physics.h"

namespace Tarvex::Engine {
namespace {

using testing::ElementsAre;

TEST(RectOffsets, MoveOneCornerAndKeepTheOther) {
    RectTransform rect;
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.25f, 0.5f};
    rect.sizeDelta = {-20, -40};
    const Rect parent{{0, 0}, {200, 100}};
    // The offsets follow from size and pivot: the lower corner is -0.25 * -20 = 5 and -0.5 * -40 =
    // 20, the upper one 0.75 * -20 = -15 and 0.5 * -40 = -20.
    EXPECT_EQ(OffsetMin(rect), Vec2(5, 20));
    EXPECT_EQ(OffsetMax(rect), Vec2(-15, -20));
    SetOffsetMax(rect, {0, 10});
    EXPECT_EQ(OffsetMin(rect), Vec2(5, 20));
    const RectTransform::Placement placed = rect.Resolve(parent);
    // The anchors span the 200 x 100 parent, so the size is 200 - 5 + 0 = 195 by 100 - 20 + 10 =
    // 90. Setting one offset has to change both size and position to keep the other corner still.
    EXPECT_EQ(placed.rect.Size(), Vec2(195, 90));
    SetOffsetMin(rect, {0, 0});
    EXPECT_EQ(rect.Resolve(parent).rect.Size(), Vec2(200, 110));
    EXPECT_EQ(OffsetMax(rect), Vec2(0, 10));
}

TEST(CanvasScaling, BlendsWidthAndHeightFitsAcrossAspects) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    // The expected scales are relative to 1920 x 1080: match 0 takes the ratio of widths, 1 that
    // of heights. At 0.5 the blend is geometric: ratios of 2 and 1 give the root of 2, not 1.5. An
    // empty screen gives 1 instead of a scale of zero.
    const Case cases[] = {
        {{1920, 1080}, 0.5f, 1},
        {{1280, 720}, 1, 2 / 3.f},
        {{1024, 768}, 0, 1024 / 1920.f},
        {{1024, 768}, 1, 768 / 1080.f},
        {{2560, 1080}, 1, 1},
        {{2560, 1080}, 0, 4 / 3.f},
        {{3840, 1080}, 0.5f, std::sqrt(2.f)},
        {{0, 0}, 1, 1},
    };
    for (const auto& [screen, match, scale] : cases) {
        const CanvasScaling scaler{.match = match};
        EXPECT_NEAR(scaler.ScaleFactor(screen), scale, 1e-5f) << screen.x << "x" << screen.y << " match " << match;
    }
    // With height matched, the canvas keeps its 1080 units whatever the screen: 768 / (768 /
    // 1080).
    EXPECT_NEAR(CanvasScaling{.match = 1}.CanvasSize({1024, 768}).y, 1080, 1e-3f);
}

// Takes the children as a vector so that the tests can write them as a braced list.
std::vector<Rect> Row(const LinearLayout& layout, Vec2 size, std::vector<LayoutChild> children) {
    return Arrange(layout, size, children);
}

TEST(LinearLayout, DistributesRoomByMinimumPreferredAndFlexibleSizes) {
    const LinearLayout row{.spacing = 10, .controlWidth = true, .controlHeight = true};
    const LayoutChild fixed{.min = {50, 20}, .preferred = {100, 40}};
    const LayoutChild flexible{.min = {50, 20}, .preferred = {100, 40}, .flexible = {1, 1}};

    // Room between the minimum and preferred totals blends between them.
    EXPECT_THAT(Row(row, {160, 100}, {fixed, fixed}),
                ElementsAre(Rect{{0, 60}, {75, 100}}, Rect{{85, 60}, {160, 100}}));
    // Spare room beyond the preferred sizes goes to flexible children only; flexible height fills the row.
    EXPECT_THAT(Row(row, {310, 100}, {fixed, flexible}),
                ElementsAre(Rect{{0, 60}, {100, 100}}, Rect{{110, 0}, {310, 100}}));
    // Too little room keeps the minimum and overflows.
    EXPECT_THAT(Row(row, {50, 100}, {fixed, fixed}), ElementsAre(Rect{{0, 60}, {50, 100}}, Rect{{60, 60}, {110, 100}}));
}

TEST(LinearLayout, AlignsPadsAndReverses) {
    const LayoutChild child{.preferred = {20, 10}};
    LinearLayout column{.vertical = true,
                        .padding = {.left = 5, .right = 5, .top = -10, .bottom = 0},
                        .spacing = 2,
                        .alignment = *ChildAlignment::Find("lower-right")};
    // The two children and the gap are 22 high and stand on the bottom edge, the first one on top.
    // The right edge is 100 - 5 = 95.
    EXPECT_THAT(Row(column, {100, 100}, {child, child}),
                ElementsAre(Rect{{75, 12}, {95, 22}}, Rect{{75, 0}, {95, 10}}));
    column.alignment = ChildAlignment::UpperLeft();
    // Negative padding reaches past the top edge.
    EXPECT_THAT(Row(column, {100, 100}, {child, child}),
                ElementsAre(Rect{{5, 100}, {25, 110}}, Rect{{5, 88}, {25, 98}}));
    column.reverse = true;
    // Results stay in the order of the children; reversing only swaps the places they are given.
    EXPECT_THAT(Row(column, {100, 100}, {child, child}),
                ElementsAre(Rect{{5, 88}, {25, 98}}, Rect{{5, 100}, {25, 110}}));

    // Expanding without controlling the size spreads the slots and centres children in them.
    const LinearLayout spread{.alignment = ChildAlignment::MiddleCenter(), .expandWidth = true};
    // Each slot is 50 wide and the children keep their width of 20, so they are centred on 25 and
    // 75.
    EXPECT_THAT(Row(spread, {100, 10}, {child, child}), ElementsAre(Rect{{15, 0}, {35, 10}}, Rect{{65, 0}, {85, 10}}));
}

TEST(LinearLayout, MeasuresForContentFitting) {
    const LinearLayout row{.padding = {.left = 4, .right = 6, .top = 1, .bottom = 1},
                           .spacing = 10,
                           .controlWidth = true,
                           .controlHeight = true};
    const LayoutChild a{.min = {10, 5}, .preferred = {30, 20}, .flexible = {1, 0}};
    const LayoutChild b{.min = {20, 8}, .preferred = {40, 10}};
    const LayoutChild measured = Measure(row, std::vector{a, b});
    // Along the row sizes add up, across it the largest counts: 4 + 6 + 10 + 10 + 20 = 50 wide,
    // and 1 + 1 + 8 = 10 high.
    EXPECT_EQ(measured.min, Vec2(50, 10));
    EXPECT_EQ(measured.preferred, Vec2(90, 22));
    EXPECT_EQ(measured.flexible, Vec2(1, 0));
    // An unconstrained axis keeps the size passed in, here the height of 2.
    EXPECT_EQ(FitSize(measured, FitMode::PreferredSize, FitMode::Unconstrained, {1, 2}), Vec2(90, 2));
    EXPECT_EQ(FitSize(measured, FitMode::Unconstrained, FitMode::MinSize, {1, 2}), Vec2(1, 10));
    // Without children only the padding remains, and no gap is counted.
    EXPECT_EQ(Measure(row, {}).preferred, Vec2(10, 2));
}

TEST(GridLayout, FillsRowsOrColumnsAndMeasuresItsShape) {
    GridLayout grid{.padding = {.left = 10, .top = 10}, .cellSize = {100, 50}, .spacing = {10, 5}};
    // Three columns need 10 + 3 * 100 + 2 * 10 = 330, so 340 holds them and 329 only two. There
    // are never more columns than cells.
    EXPECT_EQ(GridShape(grid, {340, 0}, 7), glm::ivec2(3, 3));
    EXPECT_EQ(GridShape(grid, {329, 0}, 7), glm::ivec2(2, 4));
    EXPECT_EQ(GridShape(grid, {1000, 0}, 2), glm::ivec2(2, 1));
    EXPECT_EQ(GridShape(grid, {1000, 0}, 0), glm::ivec2(0, 0));

    const std::vector<Rect> cells = Arrange(grid, {340, 200}, 4);
    EXPECT_EQ(cells[0], (Rect{{10, 140}, {110, 190}}));
    EXPECT_EQ(cells[2], (Rect{{230, 140}, {330, 190}}));
    // The fourth cell opens the second row: its top is 140 - 5 = 135.
    EXPECT_EQ(cells[3], (Rect{{10, 85}, {110, 135}}));
    EXPECT_EQ(Measure(grid, {340, 0}, 7).preferred, Vec2(10 + 320, 10 + 160));

    grid.fixedCount = 2;
    grid.fillColumnsFirst = true;
    grid.fixedRows = true;
    // Five cells in two fixed rows need three columns, whatever the width. Filling by columns puts
    // the second cell below the first.
    EXPECT_EQ(GridShape(grid, {0, 0}, 5), glm::ivec2(3, 2));
    EXPECT_EQ(Arrange(grid, {340, 200}, 5)[1], (Rect{{10, 85}, {110, 135}}));
}

ScrollAxis MakeAxis(float content, float view) {
    ScrollAxis axis;
    axis.SetSizes(content, view);
    return axis;
}

void Simulate(ScrollAxis& axis, float seconds) {
    // Rounds the number of frames, so an inexact product such as 0.2 * 60 does not lose one.
    for (int frame = 0; frame < RoundToInt(seconds * 60); ++frame) axis.Step(1 / 60.f);
}

TEST(ScrollAxis, CoastsAfterAFlingAndStopsAtTheEnd) {
    ScrollAxis axis = MakeAxis(1000, 200);
    axis.SetOffset(400);
    axis.BeginDrag(0);
    // Drag has no time argument, so the Step after each one supplies the time from which a
    // velocity can arise.
    for (int frame = 1; frame <= 10; ++frame) {
        axis.Drag(frame * 10.f);  // the pointer moves up 600 units a second
        axis.Step(1 / 60.f);
    }
    axis.EndDrag();
    // The pointer travelled 100 units, and the offset falls by as much: 400 - 100.
    EXPECT_FLOAT_EQ(axis.Offset(), 300);
    EXPECT_LT(axis.Velocity(), -300);
    Simulate(axis, 0.2f);
    EXPECT_LT(axis.Offset(), 250);
    Simulate(axis, 5);
    EXPECT_FALSE(axis.IsMoving());
    EXPECT_GE(axis.Offset(), 0);
    EXPECT_LT(axis.Offset(), 200);
}

TEST(ScrollAxis, StretchesPastTheEndsAndSpringsBack) {
    ScrollAxis axis = MakeAxis(1000, 200);
    axis.BeginDrag(0);
    axis.Drag(400);  // pulling the content up past its lower end
    EXPECT_LT(axis.Offset(), 0);
    EXPECT_GT(axis.Offset(), -200);  // rubber: less than the pointer moved, never more than the view
    axis.Drag(100000);
    EXPECT_GT(axis.Offset(), -200);
    axis.EndDrag();
    Simulate(axis, 1);
    EXPECT_EQ(axis.Offset(), 0);
    EXPECT_FALSE(axis.IsMoving());

    axis.settings.elastic = false;
    axis.BeginDrag(0);
    axis.Drag(-5000);
    // Without elasticity the drag stops at the far end: 1000 - 200 = 800.
    EXPECT_EQ(axis.Offset(), 800);
}

TEST(ScrollAxis, TakesAPositionWrittenFromOutside) {
    ScrollAxis axis = MakeAxis(1000, 200);
    axis.SetNormalized(0.5f);
    EXPECT_EQ(axis.Offset(), 400);
    EXPECT_EQ(axis.Normalized(), 0.5f);
    axis.SetNormalized(-0.1f);  // past the lower end: shown there, then springs back
    // The scrollable range is 800, so -0.1 of it is -80; the value is not clamped when set.
    EXPECT_FLOAT_EQ(axis.Offset(), -80);
    Simulate(axis, 1);
    EXPECT_EQ(axis.Offset(), 0);

    ScrollAxis shortList = MakeAxis(100, 200);
    shortList.restAtUpperEnd = true;
    shortList.SetNormalized(0.7f);
    // Content shorter than the view has a range of 100 - 200 = -100. Resting at the upper end
    // means staying there whatever position is asked for, and not springing to 0.
    EXPECT_EQ(shortList.Offset(), -100);  // the content's top at the view's top
    Simulate(shortList, 1);
    EXPECT_EQ(shortList.Offset(), -100);
}

}  // namespace
}  // namespace Tarvex::Engine
