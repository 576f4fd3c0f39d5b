#pragma once

#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/schema.h"

// The arena's zones: the highlight requests of a selected skill button, and the ally quarter lit under a point.
namespace Tarvex::Client {

/// A request of a selected skill button: the arena zones light while one exists. The button that made it removes
/// it; the battlefield removes those left when it goes.
struct ArenaZoneHighlight {
    bool allZone = false;
};

/// On the battlefield: owns the zone highlight requests and lights one ally quarter at a time.
class ArenaZonesBehaviour : public Engine::SceneSingleton<ArenaZonesBehaviour> {
public:
    static constexpr const char* kAllyZoneTag = "AllySpawnZone";
    static void Describe(Engine::Schema<ArenaZonesBehaviour>& s) {
        s.Field("allyZoneView1", &ArenaZonesBehaviour::allyZoneView1);
        s.Field("allyZoneView2", &ArenaZonesBehaviour::allyZoneView2);
        s.Field("allZoneView", &ArenaZonesBehaviour::allZoneView);
    }

    /// Lights the ally quarter straight under `minionPosition`, or none when no ally zone lies there.
    void SetRegularPosition(Vec3 minionPosition);
    void HighlightAllyQuarter(Engine::Object* zone);
    void UnlightAllyZone();
    /// A zone's colour: cyan when lit, half as bright when not.
    static void SetStateTo(Engine::Object& zone, bool active);

    Engine::Object* HighLighted() const { return HighLighted_.Get(); }

    Engine::Ref<Engine::MeshRenderer> allyZoneView1, allyZoneView2, allZoneView;
    Vec3 RayDirection{0, -10, 0};

protected:
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Object> HighLighted_;
};

}  // namespace Tarvex::Client
