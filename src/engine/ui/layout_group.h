#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace Tarvex::Engine {

/// What a child of a layout group asks for along each axis. A child that controls nothing of its own
/// gives its present size as both minimum and preferred size, and no flexible share.
struct LayoutChild {
    Vec2 min{0};
    Vec2 preferred{0};
    /// Shares of the room beyond the preferred sizes; 0 takes none.
    Vec2 flexible{0};
};

/// Space inside the group's edges; negative padding lets children reach past them.
struct LayoutPadding {
    float left = 0, right = 0, top = 0, bottom = 0;

    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

/// Where the children sit when they fill less than the group: a column of the 3 x 3 grid of
/// upper/middle/lower by left/center/right, as fractions (0 left or top, 1 right or bottom).
struct ChildAlignment {
    Vec2 fraction{0, 0};

    static ChildAlignment UpperLeft() { return {{0, 0}}; }
    static ChildAlignment MiddleCenter() { return {{0.5f, 0.5f}}; }
    /// "upper-left", "middle-center", "lower-right" and the six others.
    static std::optional<ChildAlignment> Find(std::string_view name);
};

/// A row (horizontal) or a column (vertical) of children.
struct LinearLayout {
    bool vertical = false;
    LayoutPadding padding;
    float spacing = 0;
    ChildAlignment alignment;
    /// The group sets its children's widths / heights from their minimum, preferred and flexible sizes;
    /// otherwise each keeps its preferred size.
    bool controlWidth = false;
    bool controlHeight = false;
    /// Children take a share of the spare room as if their flexible size were at least 1.
    bool expandWidth = false;
    bool expandHeight = false;
    /// Lays the children out from the last one.
    bool reverse = false;
};

/// The children's rectangles in the group's rectangle of `size`, whose lower-left corner is the origin.
std::vector<Rect> Arrange(const LinearLayout& layout, Vec2 size, std::span<const LayoutChild> children);
/// The group's own minimum, preferred and flexible sizes, for an enclosing group or a size fitter.
LayoutChild Measure(const LinearLayout& layout, std::span<const LayoutChild> children);

/// Children in cells of one size, filled row by row (or column by column) from the upper left.
struct GridLayout {
    LayoutPadding padding;
    Vec2 cellSize{100};
    Vec2 spacing{0};
    ChildAlignment alignment;
    bool fillColumnsFirst = false;
    /// 0 fits as many cells across as the width allows; otherwise that many columns (or, with
    /// `fixedRows`, that many rows).
    int fixedCount = 0;
    bool fixedRows = false;
};

/// Columns and rows that the grid uses for `count` children in a rectangle of `size`.
glm::ivec2 GridShape(const GridLayout& layout, Vec2 size, int count);
std::vector<Rect> Arrange(const GridLayout& layout, Vec2 size, int count);
/// The grid's size in the shape that it takes inside `size`.
LayoutChild Measure(const GridLayout& layout, Vec2 size, int count);

/// How a size fitter sizes its rectangle along one axis.
enum class FitMode { Unconstrained, MinSize, PreferredSize };

/// The size that a fitter gives: `current` on unconstrained axes, else the measured size.
Vec2 FitSize(const LayoutChild& measured, FitMode horizontal, FitMode vertical, Vec2 current);

}  // namespace Tarvex::Engine
