#pragma once

#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/inherited_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_reads.h"

namespace Tarvex::Engine {

class Object;

/// Content that knows the size it wants: a text. `width` is the width it will have, for wrapping.
class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    virtual LayoutChild LayoutSizes(float width) const = 0;
};

/// What a child tells the layout group above it instead of its own size. A negative value leaves that one alone.
class LayoutElement : public Behaviour {
public:
    static void Describe(Schema<LayoutElement>& s);

    bool ignoreLayout = false;
    Vec2 minSize{-1};
    Vec2 preferredSize{-1};
    Vec2 flexibleSize{-1};
};

enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
ChildAlignment ToChildAlignment(Alignment alignment);

/// Places the active children of its object (those without `ignoreLayout`) every layout pass.
class LayoutGroupBehaviour : public Behaviour {
public:
    /// Space inside the edges: left, right, top, bottom; negative reaches past them.
    Vec4 padding{0};
    Alignment childAlignment = Alignment::UpperLeft;

    virtual LayoutChild Measure(const std::vector<LayoutChild>& children, Vec2 size) const = 0;
    virtual std::vector<Rect> Arrange(const std::vector<LayoutChild>& children, Vec2 size) const = 0;
    /// Whether it is enabled and every field it arranges by, to tell when one changed.
    virtual LayoutFingerprint Fingerprint() const = 0;

protected:
    LayoutPadding Padding() const { return {padding.x, padding.y, padding.z, padding.w}; }
    void Awake() override;
};

/// A row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup).
class LinearLayoutGroup : public LayoutGroupBehaviour {
public:
    float spacing = 0;
    /// The group sizes its children from what they ask for; otherwise each keeps its own size.
    bool controlWidth = false;
    bool controlHeight = false;
    /// Children share the spare room as if each were flexible.
    bool expandWidth = false;
    bool expandHeight = false;
    /// From the last child to the first.
    bool reverse = false;

    LayoutChild Measure(const std::vector<LayoutChild>& children, Vec2 size) const override;
    std::vector<Rect> Arrange(const std::vector<LayoutChild>& children, Vec2 size) const override;
    LayoutFingerprint Fingerprint() const override;

protected:
    template <class T>
    static void DescribeLinear(Schema<T>& s);
    virtual bool vertical() const = 0;

private:
    LinearLayout Settings() const;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    static void Describe(Schema<HorizontalLayoutGroup>& s);

protected:
    bool vertical() const override { return false; }
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    static void Describe(Schema<VerticalLayoutGroup>& s);

protected:
    bool vertical() const override { return true; }
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroupBehaviour {
public:
    static void Describe(Schema<GridLayoutGroup>& s);

    Vec2 cellSize{100};
    Vec2 spacing{0};
    bool fillColumnsFirst = false;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    LayoutChild Measure(const std::vector<LayoutChild>& children, Vec2 size) const override;
    std::vector<Rect> Arrange(const std::vector<LayoutChild>& children, Vec2 size) const override;
    LayoutFingerprint Fingerprint() const override;

private:
    GridLayout Settings() const;
};

/// Sizes its own rectangle to what its content asks for: its layout group's children, or its text.
class ContentSizeFitter : public Behaviour {
public:
    static void Describe(Schema<ContentSizeFitter>& s);

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

/// What an object asks of the group above it: its layout element's values, else what its own group or text
/// measures, else its present size. What it reads goes into `reads` when given.
LayoutChild MeasureLayout(const Object& object, LayoutReads* reads = nullptr);

/// Places the rectangles below `parent` from their anchors, then applies size fitters and layout groups, all
/// the way down. The parent's own rectangle must be placed already.
void LayoutChildren(Object& parent);

/// The same where something changed: below the objects marked since they were last laid out
/// (`Transform::NeedsLayout`), and below every object whose rectangle this pass changed. `parentChanged` tells
/// that `parent`'s own rectangle changed. What it reads goes into `reads`, which must have marked what changed
/// since the last pass (`LayoutReads::MarkChanged`). Returns how many objects had their children placed.
size_t LayoutMarked(Object& parent, bool parentChanged, LayoutReads& reads);

}  // namespace Tarvex::Engine
