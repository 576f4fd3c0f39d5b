#include "engine/ui/layout_behaviours.h"

#include <array>

#include "engine/scene/object.h"

namespace Tarvex::Engine {
namespace {

bool TakesPart(const Object& child) {
    if (!child.activeInHierarchy() || !child.transform().rect()) return false;
    const Ref<LayoutElement> element = child.Get<LayoutElement>();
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

void Fit(Object& object, const Rect& parentRect) {
    const Ref<ContentSizeFitter> fitter = object.Get<ContentSizeFitter>();
    RectTransform* rect = object.transform().rect();
    if (!fitter || !fitter->enabled() || !rect) return;
    const Vec2 size = FitSize(MeasureLayout(object), fitter->horizontalFit, fitter->verticalFit, rect->rect.Size());
    for (int axis = 0; axis < 2; ++axis) rect->SetSize(axis, size[axis], parentRect.Size()[axis]);
    Place(object, parentRect);
}

std::vector<Object*> Participants(const Object& parent) {
    std::vector<Object*> out;
    for (const auto& child : parent.children()) {
        if (TakesPart(*child)) out.push_back(child.get());
    }
    return out;
}

}  // namespace

void LayoutElement::Describe(Schema<LayoutElement>& s) {
    s.Field("ignoreLayout", &LayoutElement::ignoreLayout);
    s.Field("minSize", &LayoutElement::minSize);
    s.Field("preferredSize", &LayoutElement::preferredSize);
    s.Field("flexibleSize", &LayoutElement::flexibleSize);
}

ChildAlignment ToChildAlignment(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    return {{static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f}};
}

void LayoutGroupBehaviour::Awake() { transform().MakeRect(); }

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

GridLayout GridLayoutGroup::Settings() const {
    return {.padding = Padding(),
            .cellSize = cellSize,
            .spacing = spacing,
            .alignment = ToChildAlignment(childAlignment),
            .fillColumnsFirst = fillColumnsFirst,
            .fixedCount = constraint == GridConstraint::Flexible ? 0 : std::max(constraintCount, 1),
            .fixedRows = constraint == GridConstraint::FixedRowCount};
}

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

LayoutChild MeasureLayout(const Object& object) {
    const Vec2 own = OwnSize(object);
    LayoutChild out{own, own, Vec2(0)};
    if (const Ref<LayoutGroupBehaviour> group = object.Get<LayoutGroupBehaviour>(); group && group->enabled()) {
        std::vector<LayoutChild> children;
        for (const Object* child : Participants(object)) children.push_back(MeasureLayout(*child));
        out = group->Measure(children, own);
    } else if (const Ref<LayoutSource> source = object.Get<LayoutSource>()) {
        out = source->LayoutSizes(own.x);
    }
    if (const Ref<LayoutElement> element = object.Get<LayoutElement>(); element && element->enabled()) {
        for (int axis = 0; axis < 2; ++axis) {
            if (element->minSize[axis] >= 0) out.min[axis] = element->minSize[axis];
            if (element->preferredSize[axis] >= 0) out.preferred[axis] = element->preferredSize[axis];
            if (element->flexibleSize[axis] >= 0) out.flexible[axis] = element->flexibleSize[axis];
        }
    }
    return out;
}

void LayoutChildren(Object& parent) {
    const RectTransform* parentData = parent.transform().rect();
    if (!parentData) return;
    const Rect parentRect = parentData->rect;
    for (const auto& child : parent.children()) {
        if (!child->activeInHierarchy()) continue;
        Place(*child, parentRect);
        Fit(*child, parentRect);
    }
    if (const Ref<LayoutGroupBehaviour> group = parent.Get<LayoutGroupBehaviour>();
        group && group->isActiveAndEnabled()) {
        const std::vector<Object*> children = Participants(parent);
        std::vector<LayoutChild> sizes;
        for (const Object* child : children) sizes.push_back(MeasureLayout(*child));
        const std::vector<Rect> rects = group->Arrange(sizes, parentRect.Size());
        for (size_t i = 0; i < children.size() && i < rects.size(); ++i) {
            RectTransform& rect = *children[i]->transform().rect();
            rect.anchorMin = rect.anchorMax = Vec2(0);
            rect.sizeDelta = rects[i].Size();
            rect.anchoredPosition = rects[i].min + rect.pivot * rects[i].Size();
            Place(*children[i], parentRect);
        }
    }
    for (const auto& child : parent.children()) {
        if (child->activeInHierarchy()) LayoutChildren(*child);
    }
}

}  // namespace Tarvex::Engine
