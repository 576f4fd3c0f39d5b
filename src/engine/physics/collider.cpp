#include "engine/physics/collider.h"

#include "engine/physics/ray_shapes.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace Tarvex::Engine {

std::optional<float> BoxCollider::Raycast(const Ray& ray) const {
    return RayBox(ray, transform().WorldMatrix(), centre, size);
}

std::optional<float> CapsuleCollider::Raycast(const Ray& ray) const {
    const int along = static_cast<int>(direction);
    const Mat4 world = transform().WorldMatrix();
    const Vec3 scale = glm::abs(transform().lossyScale());
    // The round ends stay round: the radius takes the larger scale across the axis.
    const float across = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    const float worldRadius = radius * across;
    const float half = std::max(height * 0.5f * scale[along] - worldRadius, 0.f);
    Vec3 axis{0};
    axis[along] = 1;
    const Vec3 middle = Vec3(world * Vec4(centre, 1));
    const Vec3 worldAxis = Normalized(Vec3(world * Vec4(axis, 0)));
    return RayCapsule(ray, middle - worldAxis * half, middle + worldAxis * half, worldRadius);
}

std::vector<RaycastHit> RaycastAll(Runtime& runtime, Ray ray, float maxDistance, uint32_t layers) {
    ray.direction = Normalized(ray.direction);
    std::vector<RaycastHit> hits;
    if (ray.direction == Vec3(0)) return hits;
    for (Scene* scene : runtime.scenes()) {
        for (const Ref<Collider>& collider : scene->FindAll<Collider>()) {
            if (!collider->isActiveAndEnabled()) continue;
            Object& object = collider->object();
            if ((layers >> object.layer() & 1u) == 0) continue;
            const std::optional<float> distance = collider->Raycast(ray);
            if (!distance || *distance > maxDistance) continue;
            hits.push_back({collider, Ref(object), ray.At(*distance), *distance});
        }
    }
    std::ranges::sort(hits, {}, &RaycastHit::distance);
    return hits;
}

std::vector<RaycastHit> PickAll(Runtime& runtime, Vec2 screen) {
    std::vector<Ref<Camera>> cameras;
    for (Scene* scene : runtime.scenes()) {
        for (const Ref<Camera>& camera : scene->FindAll<Camera>()) {
            if (camera->isActiveAndEnabled()) cameras.push_back(camera);
        }
    }
    std::ranges::sort(cameras, std::greater{},
                      [](const Ref<Camera>& camera) { return std::pair(camera->depth, camera->serial()); });
    std::vector<RaycastHit> hits;
    for (const Ref<Camera>& camera : cameras) {
        const CameraView view = camera->View();
        const Vec2 size = camera->ScreenSize();
        if (!view.PixelViewport(size).Contains(screen)) continue;
        const Ray ray = view.ScreenPointToRay(screen, size);
        const float reach = camera->farPlane - camera->nearPlane;
        for (RaycastHit& hit : RaycastAll(runtime, ray, reach, camera->cullingMask)) hits.push_back(std::move(hit));
    }
    return hits;
}

void RegisterPhysics(Registry& registry) {
    registry.Add<BoxCollider>();
    registry.Add<CapsuleCollider>();
}

}  // namespace Tarvex::Engine
