/*
 * Turns the sizes that children ask for into rectangles, and into the size the group asks for in
 * turn, with functions that keep no state between calls. For rows and columns, Arrange and Measure
 * both pass each child through OnAxis first, so the control and expand switches act alike in
 * measuring and placing. Grids take their columns and rows from GridShape in both. Positions are
 * worked out from the upper-left inner corner, and FromUpperLeft turns them to y up as the last
 * step.
 */
#include "engine/ui/layout_group.h"

#include <array>
#include <cmath>
#include <utility>

namespace Tarvex::Engine {
namespace {

/// One child along one axis, after the group's switches are applied.
struct AxisChild {
    float min = 0, preferred = 0, flexible = 0;
};

// Raising the preferred size to the minimum (min 40, preferred 30 gives 40) keeps the order that
// MainSlots and CrossSlot rely on. Without control both sizes are equal, so the child cannot
// shrink, and its own flexible share is ignored: `expand` alone decides.
AxisChild OnAxis(const LayoutChild& child, int axis, bool control, bool expand) {
    const float preferred = std::max(child.min[axis], child.preferred[axis]);
    if (!control) return {preferred, preferred, expand ? 1.f : 0.f};
    return {child.min[axis], preferred, expand ? std::max(child.flexible[axis], 1.f) : child.flexible[axis]};
}

float PaddingSum(const LayoutPadding& padding, int axis) {
    return axis == 0 ? padding.Horizontal() : padding.Vertical();
}

/// Along the row or column: the slot of each child, from the start edge inwards.
struct Slot {
    float start = 0, size = 0;
};

std::vector<Slot> MainSlots(std::span<const AxisChild> children, float inner, float spacing, float alignment) {
    float totalMin = 0, totalPreferred = 0, totalFlexible = 0;
    for (const AxisChild& child : children) {
        totalMin += child.min;
        totalPreferred += child.preferred;
        totalFlexible += child.flexible;
    }
    // The size is unsigned, so taking 1 from an empty list would wrap to a huge number.
    const float gaps = spacing * static_cast<float>(children.size() > 0 ? children.size() - 1 : 0);
    const float room = inner - gaps;
    // How far the children get from minimum to preferred size. With minimums 10 and 10, preferred
    // 30 and 50 and room 50, blend is (50 - 20) / (80 - 20) = 0.5, giving sizes 20 and 30. Equal
    // totals skip the division by zero.
    const float blend = totalPreferred > totalMin ? InverseLerp(totalMin, totalPreferred, room) : 1.f;
    const float spare = std::max(room - totalPreferred, 0.f);

    std::vector<Slot> slots;
    float used = 0;
    for (const AxisChild& child : children) {
        float size = LerpUnclamped(child.min, child.preferred, blend);
        // Spare room goes out by flexible share: 40 spare with shares 1 and 3 adds 10 and 30.
        if (totalFlexible > 0) size += spare * child.flexible / totalFlexible;
        slots.push_back({used, size});
        used += size + spacing;
    }
    // The loop adds a gap after the last child too; it must go before the leftover is aligned.
    used -= children.empty() ? 0 : spacing;
    const float offset = (inner - used) * alignment;
    // Children that overflow give a negative offset, which is dropped: they stay at the start edge
    // and run past the far one, whatever the alignment.
    if (offset > 0) {
        for (Slot& slot : slots) slot.start += offset;
    }
    return slots;
}

Slot CrossSlot(const AxisChild& child, float inner, bool control, float alignment) {
    float size = child.preferred;
    // A flexible child fills the inner size but not less than its minimum; another stops at its
    // preferred size. The inner std::max keeps the upper bound from falling below the lower, which
    // std::clamp requires. Unlike in MainSlots, a child too large here gets a negative start from
    // the alignment: size 80 in 50, centred, starts at -15.
    if (control) size = std::clamp(inner, child.min, child.flexible > 0 ? std::max(inner, child.min) : child.preferred);
    return {(inner - size) * alignment, size};
}

/// Turns distances measured from the upper-left inner corner into a rectangle with y up.
Rect FromUpperLeft(Vec2 size, const LayoutPadding& padding, Slot x, Slot y) {
    // With height 100, top padding 10, start 20 and size 30, the rectangle spans y from 40 to 70.
    const float left = padding.left + x.start;
    const float top = size.y - padding.top - y.start;
    return {{left, top - y.size}, {left + x.size, top}};
}

}  // namespace

std::optional<ChildAlignment> ChildAlignment::Find(std::string_view name) {
    static constexpr std::array<std::string_view, 3> kRows{"upper", "middle", "lower"};
    static constexpr std::array<std::string_view, 3> kColumns{"left", "center", "right"};
    for (size_t row = 0; row < kRows.size(); ++row) {
        for (size_t column = 0; column < kColumns.size(); ++column) {
            // The exact length comes first: it keeps the index of the dash in range and rules out
            // extra text between the two words. "lower-center" is row 2, column 1, so {0.5, 1}.
            if (name.size() == kRows[row].size() + 1 + kColumns[column].size() && name.starts_with(kRows[row]) &&
                name[kRows[row].size()] == '-' && name.ends_with(kColumns[column])) {
                return ChildAlignment{{column * 0.5f, row * 0.5f}};
            }
        }
    }
    return std::nullopt;
}

std::vector<Rect> Arrange(const LinearLayout& layout, Vec2 size, std::span<const LayoutChild> children) {
    const int main = layout.vertical ? 1 : 0;
    const int cross = 1 - main;
    const bool control[2] = {layout.controlWidth, layout.controlHeight};
    const bool expand[2] = {layout.expandWidth, layout.expandHeight};

    std::vector<AxisChild> along, across;
    for (size_t i = 0; i < children.size(); ++i) {
        // Both lists are in layout order, so a reversed layout reads the children backwards here
        // and writes each rectangle back to its child's own index below.
        const LayoutChild& child = children[layout.reverse ? children.size() - 1 - i : i];
        along.push_back(OnAxis(child, main, control[main], expand[main]));
        across.push_back(OnAxis(child, cross, control[cross], expand[cross]));
    }
    const float innerMain = size[main] - PaddingSum(layout.padding, main);
    const float innerCross = size[cross] - PaddingSum(layout.padding, cross);
    const std::vector<Slot> slots = MainSlots(along, innerMain, layout.spacing, layout.alignment.fraction[main]);

    std::vector<Rect> out(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
        Slot mainSlot = slots[i];
        if (!control[main]) {
            // A child that keeps its size sits in its (maybe widened) slot by the alignment.
            const float own = along[i].preferred;
            // A child of 30 in a slot of 50, centred, moves 10 inwards.
            mainSlot = {mainSlot.start + (mainSlot.size - own) * layout.alignment.fraction[main], own};
        }
        const Slot crossSlot = CrossSlot(across[i], innerCross, control[cross], layout.alignment.fraction[cross]);
        const Rect rect = main == 0 ? FromUpperLeft(size, layout.padding, mainSlot, crossSlot)
                                    : FromUpperLeft(size, layout.padding, crossSlot, mainSlot);
        out[layout.reverse ? children.size() - 1 - i : i] = rect;
    }
    return out;
}

LayoutChild Measure(const LinearLayout& layout, std::span<const LayoutChild> children) {
    const int main = layout.vertical ? 1 : 0;
    const bool control[2] = {layout.controlWidth, layout.controlHeight};
    const bool expand[2] = {layout.expandWidth, layout.expandHeight};
    LayoutChild out;
    for (int axis = 0; axis < 2; ++axis) {
        float min = 0, preferred = 0, flexible = 0;
        for (const LayoutChild& source : children) {
            const AxisChild child = OnAxis(source, axis, control[axis], expand[axis]);
            // Sizes add up along the row or column, while across it the largest child decides. A
            // row with preferred widths 30 and 50, spacing 10 and padding 5 on both sides prefers
            // 100; an empty one asks for its padding alone.
            if (axis == main) {
                min += child.min;
                preferred += child.preferred;
                flexible += child.flexible;
            } else {
                min = std::max(min, child.min);
                preferred = std::max(preferred, child.preferred);
                flexible = std::max(flexible, child.flexible);
            }
        }
        const float gaps =
            axis == main && !children.empty() ? layout.spacing * static_cast<float>(children.size() - 1) : 0;
        const float padding = PaddingSum(layout.padding, axis) + gaps;
        out.min[axis] = min + padding;
        out.preferred[axis] = preferred + padding;
        out.flexible[axis] = flexible;
    }
    return out;
}

glm::ivec2 GridShape(const GridLayout& layout, Vec2 size, int count) {
    count = std::max(count, 0);
    const auto ceilDivide = [](int a, int b) { return b > 0 ? (a + b - 1) / b : 0; };
    const auto fitting = [&](int axis) {
        // n cells have n - 1 gaps, so one more spacing is added before dividing: inner 320, cells
        // of 100 and spacing 10 give 330 / 110 = 3. The small term keeps rounding from losing a
        // cell that fits exactly. At least one cell is used even where none fits.
        const float inner = size[axis] - PaddingSum(layout.padding, axis) + layout.spacing[axis];
        const float step = layout.cellSize[axis] + layout.spacing[axis];
        return step > 0 ? std::max(1, FloorToInt(inner / step + 1e-4f)) : 1;
    };
    if (layout.fixedCount > 0) {
        const int fixed = layout.fixedCount;
        // Fewer children than the fixed count shrink the shape: 2 children in 3 fixed columns give
        // 2 x 1.
        return layout.fixedRows ? glm::ivec2{ceilDivide(count, fixed), std::min(fixed, count)}
                                : glm::ivec2{std::min(fixed, count), ceilDivide(count, fixed)};
    }
    if (layout.fillColumnsFirst) {
        // The inner max keeps the divisor at 1 or more when there are no children; the shape is
        // then 0 x 0.
        const int rows = std::min(fitting(1), std::max(count, 1));
        return {ceilDivide(count, rows), count > 0 ? rows : 0};
    }
    const int columns = std::min(fitting(0), std::max(count, 1));
    return {count > 0 ? columns : 0, ceilDivide(count, columns)};
}

std::vector<Rect> Arrange(const GridLayout& layout, Vec2 size, int count) {
    const glm::ivec2 shape = GridShape(layout, size, count);
    const Vec2 block = Vec2(shape) * layout.cellSize + glm::max(Vec2(shape) - Vec2(1), Vec2(0)) * layout.spacing;
    const Vec2 inner = size - Vec2(layout.padding.Horizontal(), layout.padding.Vertical());
    // Negative when the block is larger than the inner area, so a centred grid overflows on both
    // sides.
    const Vec2 offset = (inner - block) * layout.alignment.fraction;
    std::vector<Rect> out;
    for (int k = 0; k < count; ++k) {
        const int column = layout.fillColumnsFirst ? k / std::max(shape.y, 1) : k % std::max(shape.x, 1);
        const int row = layout.fillColumnsFirst ? k % std::max(shape.y, 1) : k / std::max(shape.x, 1);
        const Vec2 start = offset + Vec2(column, row) * (layout.cellSize + layout.spacing);
        out.push_back(FromUpperLeft(size, layout.padding, {start.x, layout.cellSize.x}, {start.y, layout.cellSize.y}));
    }
    return out;
}

LayoutChild Measure(const GridLayout& layout, Vec2 size, int count) {
    const Vec2 shape = GridShape(layout, size, count);
    const Vec2 block = shape * layout.cellSize + glm::max(shape - Vec2(1), Vec2(0)) * layout.spacing;
    const Vec2 extent = block + Vec2(layout.padding.Horizontal(), layout.padding.Vertical());
    // Minimum equals preferred, so an enclosing group that controls sizes does not squeeze the
    // grid below this extent.
    return {extent, extent, Vec2(0)};
}

Vec2 FitSize(const LayoutChild& measured, FitMode horizontal, FitMode vertical, Vec2 current) {
    const auto fit = [&](FitMode mode, int axis) {
        switch (mode) {
            case FitMode::Unconstrained: return current[axis];
            case FitMode::MinSize: return measured.min[axis];
            case FitMode::PreferredSize: return measured.preferred[axis];
        }
        return current[axis];
    };
    return {fit(horizontal, 0), fit(vertical, 1)};
}

}  // namespace Tarvex::Engine
