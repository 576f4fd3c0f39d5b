/*
 * Finds what the pointer hits on a canvas and decides which canvases draw and hit on their own. A
 * canvas registers with the UI system of its runtime when enabled and leaves it when disabled.
 * Raycast turns a screen point into a ray, tests it against the graphics under a sorting root,
 * each in its own local space, and reports the frontmost with its sort key and receiver path.
 * Receiver paths and group states are both gathered by walking from an object up through its
 * parents.
 */
#include "engine/ui/canvas.h"

#include "engine/core/fault.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Engine {
namespace {}  // namespace

std::optional<Vec2> PlanePoint(const Transform& transform, const Ray& ray) {
    return PlanePoint(transform.InverseWorldMatrix(), ray);
}

// In local space the rectangle lies at z = 0, so an origin at z -10 with a direction of z 2 hits
// at distance 5. A ray parallel to the plane, or one that points away from it, gives no point.
std::optional<Vec2> PlanePoint(const Mat4& inverse, const Ray& ray) {
    const Vec3 origin = Vec3(inverse * Vec4(ray.origin, 1));
    const Vec3 direction = Vec3(inverse * Vec4(ray.direction, 0));
    if (std::abs(direction.z) < 1e-6f) return std::nullopt;
    const float distance = -origin.z / direction.z;
    if (distance < 0) return std::nullopt;
    const Vec3 hit = origin + direction * distance;
    return Vec2(hit);
}

std::vector<PointerTarget> ReceiverPath(const Object& hit) {
    std::vector<PointerTarget> path;
    for (const Object* at = &hit; at; at = at->parent()) {
        for (Ref<PointerReceiver>& receiver : at->GetAll<PointerReceiver>()) path.emplace_back(std::move(receiver), at);
    }
    return path;
}

// The box starts from a corner and not from zero, which would stretch it to the origin. For a
// turned rectangle it is larger than the rectangle itself.
Rect BoxIn(const Transform& transform, const Mat4& toSpace) {
    const auto corners = transform.WorldCorners();
    Rect box{Vec2(toSpace * Vec4(corners[0], 1)), Vec2(toSpace * Vec4(corners[0], 1))};
    for (const Vec3& corner : corners) {
        const Vec2 at(toSpace * Vec4(corner, 1));
        box.min = glm::min(box.min, at);
        box.max = glm::max(box.max, at);
    }
    return box;
}

void Canvas::Describe(Schema<Canvas>& s) {
    s.Field("mode", &Canvas::mode);
    s.Field("sortingLayer", &Canvas::sortingLayer);
    s.Field("sortingOrder", &Canvas::sortingOrder);
    s.Field("overrideSorting", &Canvas::overrideSorting);
    s.Field("raycasts", &Canvas::raycasts);
    s.Field("camera", &Canvas::camera);
    s.Field("planeDistance", &Canvas::planeDistance);
}

void Canvas::Awake() { transform().MakeRect(); }

void Canvas::OnEnable() {
    UiSystem* system = UiSystem::Of(runtime());
    if (!system) throw std::logic_error("a canvas needs the UI system of its runtime");
    ui_ = Ref<UiSystem>(system);
    ui_->Register(*this);
}

// Uses the system stored by OnEnable, and does nothing if that system is already gone.
void Canvas::OnDisable() {
    if (UiSystem* system = ui_.Get()) system->Unregister(*this);
}

// Inactive parents count, so a nested canvas does not turn into a root because the canvas above it
// is switched off.
bool Canvas::IsSortingRoot() const {
    const Object* parent = object().parent();
    return overrideSorting || !parent || !parent->GetInParents<Canvas>(Inactive::Include);
}

Canvas& Canvas::SortingRoot() {
    for (Object* at = &object(); at; at = at->parent()) {
        if (const Ref<Canvas> canvas = at->Get<Canvas>(); canvas && canvas->IsSortingRoot()) return *canvas;
    }
    return *this;
}

// Pairs compare the layer first: layer 1 with order 0 sorts after layer 0 with order 500.
std::pair<int, int> Canvas::SortKey() const { return {ui_ ? ui_->SortingLayerIndex(sortingLayer) : 0, sortingOrder}; }

float Canvas::ScaleFactor(Vec2 screen) const {
    const Ref<CanvasScaler> scaler = object().Get<CanvasScaler>();
    return scaler ? scaler->scaling().ScaleFactor(screen) : 1.f;
}

void Canvas::Raycast(Vec2 screen, std::vector<PointerHit>& hits) {
    if (!raycasts || !IsSortingRoot() || !ui_) return;
    const std::optional<Ray> found = ui_->ScreenRay(*this, screen);
    if (!found) return;
    const Ray ray = *found;
    const Mat4 toCanvas = transform().InverseWorldMatrix();
    const Object* front = nullptr;
    int depth = 0, frontDepth = 0;
    WalkCanvas(object(), *this, {}, [&](Graphic& graphic, const WalkState& state) {
        // Counts graphics that cannot be hit too, so the depth is a place in the whole walk.
        ++depth;
        if (!graphic.raycastTarget || !state.blocksRaycasts) return;
        const auto point = PlanePoint(graphic.transform(), ray);
        if (!point || !graphic.rect().Contains(*point)) return;
        if (state.clip) {
            // The clip is in canvas space, so the local hit point goes through world space to
            // reach it.
            const Vec3 world = graphic.transform().TransformPoint(Vec3(*point, 0));
            if (!state.clip->Contains(Vec2(toCanvas * Vec4(world, 1)))) return;
        }
        // Later graphics replace earlier ones: if the third and the seventh are both hit, the
        // seventh is reported.
        front = &graphic.object();
        frontDepth = depth;
    });
    if (!front) return;
    const auto [layer, order] = SortKey();
    const float distance = InWorld() ? glm::length(front->transform().position() - ray.origin) : 0.f;
    hits.push_back({ReceiverPath(*front), layer, order, frontDepth, distance, front});
}

void CanvasScaler::Describe(Schema<CanvasScaler>& s) {
    s.Field("referenceResolution", &CanvasScaler::referenceResolution);
    s.Field("match", &CanvasScaler::match);
}

void CanvasGroup::Describe(Schema<CanvasGroup>& s) {
    s.Field("alpha", &CanvasGroup::alpha);
    s.Field("interactable", &CanvasGroup::interactable);
    s.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    s.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void RectMask::Describe(Schema<RectMask>&) {}

void RectMask::Awake() { transform().MakeRect(); }

GroupState GroupStateOf(const Object& object) {
    GroupState state;
    for (const Object* at = &object; at; at = at->parent()) {
        const Ref<CanvasGroup> group = at->Get<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        state.alpha *= group->alpha;
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        // Stops only after this group's own values are applied. Nested alphas multiply, so 0.5
        // inside 0.5 gives 0.25.
        if (group->ignoreParentGroups) break;
    }
    return state;
}

}  // namespace Tarvex::Engine
