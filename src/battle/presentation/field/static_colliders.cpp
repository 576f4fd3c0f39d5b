/*
 * Holds the battlefield's scene references, answers where a ray meets the ground, and switches the
 * scene's canvases off and on with the loading cover. Awake subscribes to the two loading events,
 * and both end in SetEventSystem.
 */
#include "battle/presentation/field/static_colliders.h"

#include <cmath>

#include "battle/interface/hud/battle_flags_behaviour.h"
#include "client/ui/loading_cover.h"
#include "engine/physics/collider.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"

namespace Tarvex::Client {

std::optional<float> GroundPlane::Raycast(const Ray& ray) const {
    const float facing = glm::dot(normal, ray.direction);
    // Keeps the division below away from zero. A ray lying in the plane itself also gets no hit.
    if (std::abs(facing) < 1e-6f) return std::nullopt;
    // Measured in lengths of `direction`: from (0, 10, 0) along (0, -2, 0) it is -10 / -2 = 5, and
    // origin + 5 * direction is the hit.
    const float distance = glm::dot(point - ray.origin, normal) / facing;
    if (distance < 0) return std::nullopt;
    return distance;
}

void StaticColliders::Describe(Engine::Schema<StaticColliders>& s) {
    s.Field("locations", &StaticColliders::locations);
    s.Field("TouchCollider", &StaticColliders::TouchCollider);
    s.Field("BattleFieldNearBorder", &StaticColliders::BattleFieldNearBorder);
    s.Field("AllyFlagsBehaviour", &StaticColliders::AllyFlagsBehaviour);
    s.Field("EnemyFlagsBehaviour", &StaticColliders::EnemyFlagsBehaviour);
    s.Field("PlayerSideHighlight", &StaticColliders::PlayerSideHighlight);
    s.Field("EnemySideHighlight", &StaticColliders::EnemySideHighlight);
}

BattleFlagsBehaviour* StaticColliders::GetFlags(bool isEnemy) const {
    return isEnemy ? EnemyFlagsBehaviour.Get() : AllyFlagsBehaviour.Get();
}

void StaticColliders::Awake() {
    // Back to the plane y = 0 facing up, whatever was set before Awake.
    groundPlane = GroundPlane{};
    Listen(LoadingGroup::LoadingEnabled, [this] { SetEventSystem(false); });
    Listen(LoadingGroup::LoadingDisabled, [this] { SetEventSystem(true); });
}

void StaticColliders::SetEventSystem(bool enabled) {
    for (const auto& root : object().scene().roots()) {
        // Inactive canvases are set as well, so one that is shown while the cover is still up does
        // not take raycasts.
        for (const Engine::Ref<Engine::Canvas>& canvas :
             root->GetAllInChildren<Engine::Canvas>(Engine::Inactive::Include)) {
            canvas->raycasts = enabled;
        }
    }
}

}  // namespace Tarvex::Client
