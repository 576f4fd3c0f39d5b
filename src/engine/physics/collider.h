#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Engine {

class Runtime;
class Scene;

/// A shape on an object that rays can hit. The shape follows the object's transform. The runtime keeps the
/// enabled ones in a list that they join and leave as they are enabled and disabled, so that a ray looks at them
/// alone instead of walking every object.
class Collider : public Behaviour {
public:
    /// The distance along `ray` (unit direction) to where it enters the shape.
    virtual std::optional<float> Raycast(const Ray& ray) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// A box around `centre`, in the object's own frame.
class BoxCollider final : public Collider {
public:
    static void Describe(Schema<BoxCollider>& s) {
        s.Field("centre", &BoxCollider::centre);
        s.Field("size", &BoxCollider::size);
    }
    std::optional<float> Raycast(const Ray& ray) const override;

    Vec3 centre{0};
    Vec3 size{1};
};

enum class Axis { X, Y, Z };

/// A capsule around `centre` along one of the object's axes; `height` includes both round ends.
class CapsuleCollider final : public Collider {
public:
    static void Describe(Schema<CapsuleCollider>& s) {
        s.Field("centre", &CapsuleCollider::centre);
        s.Field("radius", &CapsuleCollider::radius);
        s.Field("height", &CapsuleCollider::height);
        s.Field("direction", &CapsuleCollider::direction);
    }
    std::optional<float> Raycast(const Ray& ray) const override;

    Vec3 centre{0};
    float radius = 0.5f;
    float height = 2;
    Axis direction = Axis::Y;
};

struct RaycastHit {
    Ref<Collider> collider;
    Ref<Object> object;
    Vec3 point{0};
    float distance = 0;
};

inline constexpr uint32_t kAllLayers = 0xFFFFFFFF;

/// Every enabled collider on an active object of the loaded scenes (the persistent one too) that the ray enters
/// within `maxDistance`, nearest first. `layers` is a mask of object layers.
std::vector<RaycastHit> RaycastAll(Runtime& runtime, Ray ray,
                                   float maxDistance = std::numeric_limits<float>::infinity(),
                                   uint32_t layers = kAllLayers);

/// What a pointer at `screen` (pixels, origin lower left) touches in the world: the hits of the ray of each active
/// camera whose viewport holds the point, on the layers it sees. Cameras drawn last (the highest depth) come first,
/// then nearest first.
std::vector<RaycastHit> PickAll(Runtime& runtime, Vec2 screen);

void RegisterPhysics(Registry& registry);

}  // namespace Tarvex::Engine
