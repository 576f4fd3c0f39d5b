/*
 * Answers ray queries against colliders that enter themselves in a per-runtime list on enable and
 * leave it on disable. RaycastAll filters that list, asks each remaining collider for its distance
 * and sorts the hits. PickAll builds on it, casting one ray for each camera whose viewport holds
 * the screen point.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <utility>

#include "engine/physics/ray_shapes.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace Tarvex::Engine {

namespace {

/// The enabled colliders of one runtime, in the order they were enabled.
struct EnabledColliders {
    explicit EnabledColliders(Runtime&) {}
    std::vector<Ref<Collider>> colliders;
};

}  // namespace

void Collider::OnEnable() { runtime().Service<EnabledColliders>().colliders.emplace_back(this); }

void Collider::OnDisable() {
    // Entries whose collider no longer exists are swept out along with this one.
    std::erase_if(runtime().Service<EnabledColliders>().colliders,
                  [this](const Ref<Collider>& collider) { return !collider || collider.Get() == this; });
}

std::optional<float> BoxCollider::Raycast(const Ray& ray) const {
    return RayBox(ray, transform().WorldMatrix(), centre, size);
}

std::optional<float> CapsuleCollider::Raycast(const Ray& ray) const {
    // The enum's values 0, 1 and 2 serve as vector indices, so the two other axes follow by adding
    // 1 and 2 modulo 3.
    const int along = static_cast<int>(direction);
    const Mat4 world = transform().WorldMatrix();
    const Vec3 scale = glm::abs(transform().lossyScale());
    // The round ends stay round: the radius takes the larger scale across the axis.
    const float across = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    const float worldRadius = radius * across;
    // Half the straight part between the round ends. At scale 1 the default height 2 and radius
    // 0.5 give 0.5; when the radius takes up the whole height this is 0 and the shape is a sphere.
    const float half = std::max(height * 0.5f * scale[along] - worldRadius, 0.f);
    Vec3 axis{0};
    axis[along] = 1;
    const Vec3 middle = Vec3(world * Vec4(centre, 1));
    // The w of 0 leaves out translation, and normalizing removes scale, which half already
    // includes.
    const Vec3 worldAxis = Normalized(Vec3(world * Vec4(axis, 0)));
    return RayCapsule(ray, middle - worldAxis * half, middle + worldAxis * half, worldRadius);
}

std::vector<RaycastHit> RaycastAll(Runtime& runtime, Ray ray, float maxDistance, uint32_t layers) {
    // A unit direction makes distances world units, comparable with maxDistance and between
    // colliders.
    ray.direction = Normalized(ray.direction);
    std::vector<RaycastHit> hits;
    if (ray.direction == Vec3(0)) return hits;
    const std::vector<Scene*> scenes = runtime.scenes();
    // Each hit with where its object stands and the collider's place in the list, for equal places.
    struct Placed {
        // Places compare element by element, so {0, 2} comes before {0, 2, 1}; the list index
        // separates colliders on one object.
        std::pair<std::vector<size_t>, size_t> place;
        RaycastHit hit;
    };
    std::vector<Placed> placed;
    const std::vector<Ref<Collider>>& enabled = runtime.Service<EnabledColliders>().colliders;
    for (size_t at = 0; at < enabled.size(); ++at) {
        Collider* collider = enabled[at].Get();
        if (!collider || !collider->isActiveAndEnabled()) continue;
        Object& object = collider->object();
        // The object's layer number picks a bit: layer 3 passes a mask of 8, but not one of 4.
        if ((layers >> object.layer() & 1u) == 0) continue;
        const std::optional<float> distance = collider->Raycast(ray);
        if (!distance || *distance > maxDistance) continue;
        std::vector<size_t> place = HierarchyPlace(object, scenes);
        if (place.empty()) continue;
        placed.push_back({{std::move(place), at}, {Ref(*collider), Ref(object), ray.At(*distance), *distance}});
    }
    // The hits in scene and hierarchy order before they are sorted by distance, so that equal distances come out
    // as they always have.
    std::ranges::sort(placed, {}, &Placed::place);
    for (Placed& each : placed) hits.push_back(std::move(each.hit));
    std::ranges::sort(hits, {}, &RaycastHit::distance);
    return hits;
}

std::vector<RaycastHit> PickAll(Runtime& runtime, Vec2 screen) {
    std::vector<Ref<Camera>> cameras = Camera::Active(runtime);
    // Compares depth first, then serial, both descending, so of two cameras with equal depth the
    // one with the higher serial comes first.
    std::ranges::sort(cameras, std::greater{},
                      [](const Ref<Camera>& camera) { return std::pair(camera->depth, camera->serial()); });
    std::vector<RaycastHit> hits;
    for (const Ref<Camera>& camera : cameras) {
        const CameraView view = camera->View();
        const Vec2 size = camera->ScreenSize();
        if (!view.PixelViewport(size).Contains(screen)) continue;
        const Ray ray = view.ScreenPointToRay(screen, size);
        const float reach = camera->farPlane - camera->nearPlane;
        // Hits are appended camera by camera, so distances rise only within one camera's share,
        // and a collider that two cameras see appears twice.
        for (RaycastHit& hit : RaycastAll(runtime, ray, reach, camera->cullingMask)) hits.push_back(std::move(hit));
    }
    return hits;
}

void RegisterPhysics(Registry& registry) {
    registry.Add<BoxCollider>();
    registry.Add<CapsuleCollider>();
}

}  // namespace Tarvex::Engine
