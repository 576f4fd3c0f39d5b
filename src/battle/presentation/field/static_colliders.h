#pragma once

#include <vector>

#include "data/lifetimes.h"
#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/schema.h"

namespace Tarvex::Engine {
class Collider;
}

namespace Tarvex::Client {

class BattleFlagsBehaviour;

/// A plane through `point` facing `normal`: where a ray meets the ground.
struct GroundPlane {
    Vec3 normal{0, 1, 0};
    Vec3 point{0};

    /// The distance along the ray to the plane; none when the ray runs parallel to it or away from it.
    std::optional<float> Raycast(const Ray& ray) const;
};

/// The battlefield's shared scene references: the touch collider of placement, the ground plane, the near
/// border of the field, the two sides' highlights and flags. One a battlefield scene.
class StaticColliders : public Engine::SceneSingleton<StaticColliders> {
public:
    static void Describe(Engine::Schema<StaticColliders>& s);

    /// Set by the battle requests of the campaign, tutorial and sandbox; nothing reads it. Fresh in each battle.
    static bool& campaign() { return Database::BattleLifetime().Of<Database::Held<StaticColliders, bool>>().value; }

    /// The enemy's flag row when `isEnemy`, else the player's; null when the scene has none.
    BattleFlagsBehaviour* GetFlags(bool isEnemy) const;

    std::vector<Engine::Ref<Engine::Object>> locations;
    Engine::Ref<Engine::Collider> TouchCollider;
    GroundPlane groundPlane;
    Engine::Ref<Engine::Transform> BattleFieldNearBorder;
    Engine::Ref<BattleFlagsBehaviour> AllyFlagsBehaviour;
    Engine::Ref<BattleFlagsBehaviour> EnemyFlagsBehaviour;
    Engine::Ref<Engine::Object> PlayerSideHighlight;
    Engine::Ref<Engine::Object> EnemySideHighlight;

protected:
    void Awake() override;

private:
    /// The scene's interface input is off while the loading cover shows.
    void SetEventSystem(bool enabled);
};

}  // namespace Tarvex::Client
