/*
 * Lights the ally quarter under a point and clears leftover highlight requests. SetRegularPosition
 * casts a ray down and hands the zone it finds, or null, to HighlightAllyQuarter, which unlights
 * the old zone before it lights the new one. HighLighted_ remembers the lit zone between calls.
 */
#include "battle/interface/skills/arena_zones.h"

#include <glm/geometric.hpp>

#include "battle/interface/placement/placement_scene.h"
#include "client/app/client_world.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"

namespace Tarvex::Client {
namespace {

constexpr Engine::Color kLit{0, 1, 1, 1};
constexpr Engine::Color kUnlit{0, 0.5f, 0.5f, 1};
constexpr float kRayRise = 0.5f;

}  // namespace

void ArenaZonesBehaviour::OnDestroy() {
    ClientWorld* world = PlacementScene::World();
    if (!world) return;
    for (const Engine::Entity entity : world->With<ArenaZoneHighlight>().Entities()) world->Destroy(entity);
}

void ArenaZonesBehaviour::SetRegularPosition(Vec3 minionPosition) {
    // The origin is raised by 0.5 so that a collider at the point's own height still lies below
    // it. Normalizing drops the length of RayDirection: (0, -10, 0) becomes (0, -1, 0).
    const Ray ray{.origin = minionPosition + Vec3(0, kRayRise, 0), .direction = glm::normalize(RayDirection)};
    Engine::Object* zone = nullptr;
    for (const Engine::RaycastHit& hit : Engine::RaycastAll(runtime(), ray)) {
        if (hit.object && hit.object->tag() == kAllyZoneTag) {
            zone = hit.object.Get();
            break;
        }
    }
    HighlightAllyQuarter(zone);
}

void ArenaZonesBehaviour::HighlightAllyQuarter(Engine::Object* zone) {
    // The same zone again, or null with nothing lit, leaves the materials untouched.
    if (zone == HighLighted_.Get()) return;
    UnlightAllyZone();
    if (!zone) return;
    SetStateTo(*zone, true);
    HighLighted_ = Engine::Ref<Engine::Object>(zone);
}

void ArenaZonesBehaviour::UnlightAllyZone() {
    if (!HighLighted_) return;
    SetStateTo(*HighLighted_, false);
    HighLighted_ = {};
}

void ArenaZonesBehaviour::SetStateTo(Engine::Object& zone, bool active) {
    if (const Engine::Ref<Engine::MeshRenderer> renderer = zone.Get<Engine::MeshRenderer>())
        renderer->material().Set("_BaseColor", active ? kLit : kUnlit);
}

}  // namespace Tarvex::Client
