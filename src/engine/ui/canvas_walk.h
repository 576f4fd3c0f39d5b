#pragma once

#include <optional>

#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace Tarvex::Engine {

/// What the objects above a graphic do to it, as a canvas walk finds it.
struct WalkState {
    float alpha = 1;
    bool blocksRaycasts = true;
    /// The masks' rectangles, intersected, in the canvas's own space.
    std::optional<Rect> clip;
};

/// Where a ray meets the plane of an object's rectangle, in the object's own space; none when it misses.
std::optional<Vec2> PlanePoint(const Transform& transform, const Ray& ray);
/// The same through the object's inverse world matrix.
std::optional<Vec2> PlanePoint(const Mat4& inverse, const Ray& ray);

/// The axis-aligned box around an object's rectangle in the space that `toSpace` leads into from the world.
Rect BoxIn(const Transform& transform, const Mat4& toSpace);

/// Visits the graphics of a sorting root's subtree in drawing order (parents before children, siblings in
/// order), skipping inactive objects, disabled graphics and nested canvases that sort by themselves.
template <class Visit>
void WalkCanvas(Object& object, const Canvas& root, WalkState state, Visit&& visit) {
    if (!object.activeInHierarchy()) return;
    if (const Ref<Canvas> canvas = object.Get<Canvas>(); canvas && canvas.Get() != &root && canvas->IsSortingRoot())
        return;
    if (const Ref<CanvasGroup> group = object.Get<CanvasGroup>(); group && group->enabled()) {
        if (group->ignoreParentGroups) state = {1, true, state.clip};
        state.alpha *= group->alpha;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    for (const Ref<Graphic>& graphic : object.GetAll<Graphic>()) {
        if (graphic && graphic->isActiveAndEnabled()) visit(*graphic, state);
    }
    if (const Ref<RectMask> mask = object.Get<RectMask>(); mask && mask->enabled() && object.transform().rect()) {
        const Rect box = BoxIn(object.transform(), root.transform().InverseWorldMatrix());
        state.clip = state.clip ? state.clip->Intersection(box) : box;
    }
    for (const auto& child : object.children()) WalkCanvas(*child, root, state, visit);
}

}  // namespace Tarvex::Engine
