/*
 * Gives the rectangles of a UI tree their place, from parents down to children, while the sizes
 * that groups need are measured from the children up. LayoutChildren goes through a whole subtree;
 * LayoutMarked does the same work only where an object is marked or its rectangle changed. Both
 * use PlaceChildren, which applies anchors, then size fitters, then the layout group, each step
 * building on the one before. A parent's rectangle must be settled before its children are placed.
 * When a LayoutReads is passed along, the components consulted on the way are noted in it;
 * LayoutChildren passes none.
 */
#include "engine/ui/layout_behaviours.h"

#include <array>
#include <utility>

#include "engine/scene/object.h"

namespace Tarvex::Engine {
namespace {

bool TakesPart(const Object& child, LayoutReads* reads) {
    if (!child.activeInHierarchy() || !child.transform().rect()) return false;
    const Ref<LayoutElement> element = child.Get<LayoutElement>();
    // Noted before its state is tested, so that an element that is disabled, or that takes the
    // child out of the layout, is recorded too.
    if (element && reads) reads->Note(*element);
    return !(element && element->enabled() && element->ignoreLayout);
}

/// The size that the anchors give in the parent's present rectangle (the object may not be placed yet).
Vec2 OwnSize(const Object& object) {
    const RectTransform* rect = object.transform().rect();
    if (!rect) return Vec2(0);
    const Object* parent = object.parent();
    const RectTransform* parentRect = parent ? parent->transform().rect() : nullptr;
    return parentRect ? rect->Resolve(parentRect->rect).rect.Size() : rect->rect.Size();
}

/// Places `object` in `parentRect` from its anchors, keeping its z.
void Place(Object& object, const Rect& parentRect) {
    RectTransform* rect = object.transform().rect();
    if (!rect) return;
    const Vec2 position = rect->Apply(parentRect);
    object.transform().SetLocalPosition({position, object.transform().localPosition().z});
}

void Fit(Object& object, const Rect& parentRect, LayoutReads* reads) {
    const Ref<ContentSizeFitter> fitter = object.Get<ContentSizeFitter>();
    if (fitter && reads) reads->Note(*fitter);
    RectTransform* rect = object.transform().rect();
    if (!fitter || !fitter->enabled() || !rect) return;
    // Needs the object already placed: the size its anchors gave goes into FitSize together with
    // the measured sizes.
    const Vec2 size =
        FitSize(MeasureLayout(object, reads), fitter->horizontalFit, fitter->verticalFit, rect->rect.Size());
    for (int axis = 0; axis < 2; ++axis) rect->SetSize(axis, size[axis], parentRect.Size()[axis]);
    // The rectangle from the first placing still has the old size, so it is worked out again.
    Place(object, parentRect);
}

// Keeps the order of the children; PlaceChildren matches them by index with the rectangles that
// Arrange returns.
std::vector<Object*> Participants(const Object& parent, LayoutReads* reads) {
    std::vector<Object*> out;
    for (const auto& child : parent.children()) {
        if (TakesPart(*child, reads)) out.push_back(child.get());
    }
    return out;
}

/// The group, if any, that arranges `parent`'s children now.
Ref<LayoutGroupBehaviour> ActiveGroup(const Object& parent, LayoutReads* reads) {
    const Ref<LayoutGroupBehaviour> group = parent.Get<LayoutGroupBehaviour>();
    if (group && reads) reads->Note(*group);
    // The group is noted even when it is inactive and null is returned, as its state decided the
    // outcome.
    return group && group->isActiveAndEnabled() ? group : nullptr;
}

/// Places `parent`'s active children from their anchors and fitters, then by its layout group.
void PlaceChildren(Object& parent, const Rect& parentRect, LayoutReads* reads) {
    for (const auto& child : parent.children()) {
        if (!child->activeInHierarchy()) continue;
        Place(*child, parentRect);
        // Comes before the group, whose measuring below starts from the sizes that the fitters
        // have set.
        Fit(*child, parentRect, reads);
    }
    const Ref<LayoutGroupBehaviour> group = ActiveGroup(parent, reads);
    if (!group) return;
    const std::vector<Object*> children = Participants(parent, reads);
    std::vector<LayoutChild> sizes;
    for (const Object* child : children) sizes.push_back(MeasureLayout(*child, reads));
    const std::vector<Rect> rects = group->Arrange(sizes, parentRect.Size());
    for (size_t i = 0; i < children.size() && i < rects.size(); ++i) {
        // Safe to dereference, as TakesPart lets through only children that have a rectangle.
        RectTransform& rect = *children[i]->transform().rect();
        // The group takes over the child's anchors. With both at the parent's lower corner,
        // sizeDelta is the whole size and anchoredPosition is where the pivot lies. A rectangle
        // from (10, 20) of size (100, 40) with pivot (0.5, 0.5) gives the position (60, 40).
        rect.anchorMin = rect.anchorMax = Vec2(0);
        rect.sizeDelta = rects[i].Size();
        rect.anchoredPosition = rects[i].min + rect.pivot * rects[i].Size();
        Place(*children[i], parentRect);
    }
}

}  // namespace

void LayoutElement::Describe(Schema<LayoutElement>& s) {
    s.Field("ignoreLayout", &LayoutElement::ignoreLayout);
    s.Field("minSize", &LayoutElement::minSize);
    s.Field("preferredSize", &LayoutElement::preferredSize);
    s.Field("flexibleSize", &LayoutElement::flexibleSize);
}

ChildAlignment ToChildAlignment(Alignment alignment) {
    // Relies on the enumerators standing in rows of three. Index 5 is column 2, row 1, and gives
    // (1, 0.5).
    const int index = static_cast<int>(alignment);
    return {{static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f}};
}

// The layout passes return early for an object without a rectangle, so a group asks for one as it
// wakes.
void LayoutGroupBehaviour::Awake() { transform().MakeRect(); }

// A template defined in a source file can be instantiated only there, so the Describe of each
// linear group stands below it.
template <class T>
void LinearLayoutGroup::DescribeLinear(Schema<T>& s) {
    s.Field("padding", Inherited<T>(&LayoutGroupBehaviour::padding));
    s.Field("childAlignment", Inherited<T>(&LayoutGroupBehaviour::childAlignment));
    s.Field("spacing", Inherited<T>(&LinearLayoutGroup::spacing));
    s.Field("controlWidth", Inherited<T>(&LinearLayoutGroup::controlWidth));
    s.Field("controlHeight", Inherited<T>(&LinearLayoutGroup::controlHeight));
    s.Field("expandWidth", Inherited<T>(&LinearLayoutGroup::expandWidth));
    s.Field("expandHeight", Inherited<T>(&LinearLayoutGroup::expandHeight));
    s.Field("reverse", Inherited<T>(&LinearLayoutGroup::reverse));
}

void HorizontalLayoutGroup::Describe(Schema<HorizontalLayoutGroup>& s) { DescribeLinear(s); }
void VerticalLayoutGroup::Describe(Schema<VerticalLayoutGroup>& s) { DescribeLinear(s); }

// Covers what Settings reads. A setting added there must be added here as well, or a change to it
// leaves the fingerprint as it was.
LayoutFingerprint LinearLayoutGroup::Fingerprint() const {
    LayoutFingerprint out;
    out.Add(enabled());
    out.Add(padding);
    out.Add(static_cast<float>(childAlignment));
    out.Add(spacing);
    for (const bool flag : {controlWidth, controlHeight, expandWidth, expandHeight, reverse, vertical()}) out.Add(flag);
    return out;
}

LinearLayout LinearLayoutGroup::Settings() const {
    return {.vertical = vertical(),
            .padding = Padding(),
            .spacing = spacing,
            .alignment = ToChildAlignment(childAlignment),
            .controlWidth = controlWidth,
            .controlHeight = controlHeight,
            .expandWidth = expandWidth,
            .expandHeight = expandHeight,
            .reverse = reverse};
}

LayoutChild LinearLayoutGroup::Measure(const std::vector<LayoutChild>& children, Vec2) const {
    // The qualification is needed because the member of the same name hides the free function. The
    // available size plays no part for a row or column.
    return Engine::Measure(Settings(), children);
}

std::vector<Rect> LinearLayoutGroup::Arrange(const std::vector<LayoutChild>& children, Vec2 size) const {
    return Engine::Arrange(Settings(), size, children);
}

void GridLayoutGroup::Describe(Schema<GridLayoutGroup>& s) {
    s.Field("padding", Inherited<GridLayoutGroup>(&LayoutGroupBehaviour::padding));
    s.Field("childAlignment", Inherited<GridLayoutGroup>(&LayoutGroupBehaviour::childAlignment));
    s.Field("cellSize", &GridLayoutGroup::cellSize);
    s.Field("spacing", &GridLayoutGroup::spacing);
    s.Field("fillColumnsFirst", &GridLayoutGroup::fillColumnsFirst);
    s.Field("constraint", &GridLayoutGroup::constraint);
    s.Field("constraintCount", &GridLayoutGroup::constraintCount);
}

// Takes the raw constraint and count, so a new count alters the fingerprint even while the
// constraint is Flexible and Settings ignores it.
LayoutFingerprint GridLayoutGroup::Fingerprint() const {
    LayoutFingerprint out;
    out.Add(enabled());
    out.Add(padding);
    out.Add(static_cast<float>(childAlignment));
    out.Add(cellSize);
    out.Add(spacing);
    out.Add(fillColumnsFirst);
    out.Add(static_cast<float>(constraint));
    out.Add(static_cast<float>(constraintCount));
    return out;
}

// Flexible passes a fixedCount of 0. The other constraints pass at least 1, so a count of 0 or -2
// becomes 1 and cannot be mistaken for Flexible.
GridLayout GridLayoutGroup::Settings() const {
    return {.padding = Padding(),
            .cellSize = cellSize,
            .spacing = spacing,
            .alignment = ToChildAlignment(childAlignment),
            .fillColumnsFirst = fillColumnsFirst,
            .fixedCount = constraint == GridConstraint::Flexible ? 0 : std::max(constraintCount, 1),
            .fixedRows = constraint == GridConstraint::FixedRowCount};
}

// Cells share one size, so only the number of children counts and their measured sizes are left
// unused.
LayoutChild GridLayoutGroup::Measure(const std::vector<LayoutChild>& children, Vec2 size) const {
    return Engine::Measure(Settings(), size, static_cast<int>(children.size()));
}

std::vector<Rect> GridLayoutGroup::Arrange(const std::vector<LayoutChild>& children, Vec2 size) const {
    return Engine::Arrange(Settings(), size, static_cast<int>(children.size()));
}

void ContentSizeFitter::Describe(Schema<ContentSizeFitter>& s) {
    s.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    s.Field("verticalFit", &ContentSizeFitter::verticalFit);
}

// Works in layers: the object's own size, replaced by what an enabled group or else a layout
// source reports, then overridden by the values of a LayoutElement. A group measures its children
// through this same function, so the recursion reaches down as long as it meets enabled groups.
LayoutChild MeasureLayout(const Object& object, LayoutReads* reads) {
    const Vec2 own = OwnSize(object);
    // Without anything that measures, the own size is both minimum and preferred, and the object
    // does not stretch.
    LayoutChild out{own, own, Vec2(0)};
    const Ref<LayoutGroupBehaviour> group = object.Get<LayoutGroupBehaviour>();
    if (group && reads) reads->Note(*group);
    // A disabled group does not block the source below.
    if (group && group->enabled()) {
        std::vector<LayoutChild> children;
        for (const Object* child : Participants(object, reads)) children.push_back(MeasureLayout(*child, reads));
        out = group->Measure(children, own);
    } else if (const Ref<LayoutSource> source = object.Get<LayoutSource>()) {
        out = source->LayoutSizes(own.x);
        if (reads) reads->Note(object, source, own.x, out);
    }
    const Ref<LayoutElement> element = object.Get<LayoutElement>();
    if (element && reads) reads->Note(*element);
    if (element && element->enabled()) {
        for (int axis = 0; axis < 2; ++axis) {
            // A negative value means not set, while 0 is a real override. If 80 and 100 were
            // measured, a minimum of -1 and a preferred size of 120 give 80 and 120.
            if (element->minSize[axis] >= 0) out.min[axis] = element->minSize[axis];
            if (element->preferredSize[axis] >= 0) out.preferred[axis] = element->preferredSize[axis];
            if (element->flexibleSize[axis] >= 0) out.flexible[axis] = element->flexibleSize[axis];
        }
    }
    return out;
}

void LayoutChildren(Object& parent) {
    const RectTransform* parentData = std::as_const(parent.transform()).rect();
    if (!parentData) return;
    PlaceChildren(parent, parentData->rect, nullptr);
    // Goes deeper only after all children are placed, since the group may have changed a child's
    // rectangle after its anchors and fitter did.
    for (const auto& child : parent.children()) {
        if (child->activeInHierarchy()) LayoutChildren(*child);
    }
}

// Returns how many objects had their children placed, itself included: a marked parent with one
// changed, childless child gives 2.
size_t LayoutMarked(Object& parent, bool parentChanged, LayoutReads& reads) {
    Transform& transform = parent.transform();
    const RectTransform* parentData = std::as_const(transform).rect();
    // An object neither marked nor changed ends the descent, so a mark further down is reached
    // only if the objects above it are marked or changed too.
    if (!parentData || (!parentChanged && !transform.NeedsLayout())) return 0;
    // Cleared before the work, so that a mark set during the placing is not wiped out.
    transform.ClearLayoutMark();
    const auto children = parent.children();
    // The rectangles before this pass, to tell below which children the layout must go on.
    std::vector<Rect> before;
    before.reserve(children.size());
    for (const auto& child : children) {
        const RectTransform* rect = std::as_const(child->transform()).rect();
        // A child without a rectangle still gets an entry, which keeps the indexes in step with
        // `children`.
        before.push_back(rect ? rect->rect : Rect{});
    }
    PlaceChildren(parent, parentData->rect, &reads);
    size_t placed = 1;
    for (size_t i = 0; i < children.size() && i < before.size(); ++i) {
        Object& child = *children[i];
        if (!child.activeInHierarchy()) continue;
        const RectTransform* rect = std::as_const(child.transform()).rect();
        // A child whose rectangle differs is laid out even when unmarked, because its own children
        // are placed within that rectangle.
        placed += LayoutMarked(child, rect && rect->rect != before[i], reads);
    }
    return placed;
}

}  // namespace Tarvex::Engine
