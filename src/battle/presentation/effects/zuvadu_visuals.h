#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "client/ui/tarvex_helpers.h"
#include "engine/core/math.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/tween/curve.h"
#include "engine/tween/tween.h"

// ZuvAdu's two skills as the field shows them: traps thrown from the hero in high arcs onto a ring around the
// skill's point, which are the very unit objects that the trap units spawned by the server then stand for; and an
// axe thrown over one bridge to the opposite hero and home over the other.
namespace Tarvex::Client {

/// Marks the rotating child of a trap holder.
class TrapsRotation : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<TrapsRotation>&) {}
};

/// On the hero: throws the traps and the axe on the events of the skill clips.
class ZuvAduBehaviour : public Engine::Behaviour, public BattleOnlyPart {
public:
    static constexpr uint16_t kTrapUnit = 116;
    static void Describe(Engine::Schema<ZuvAduBehaviour>& s);

    // The clips' events.
    void TrapThrow();
    void ThrowAxe();

    /// The landing ring, one point per holder; a new throw's list of riding traps begins.
    void SetEndTargetPosition(std::vector<Vec3> points);
    void SetTimers();
    void SetAxeTargetHeroPosition(Vec3 targetHero) { TargetHeroPoint = -targetHero; }
    float GetTimePersentage(float remainTime) const;
    Vec3 GetTempVector3(float x, float y, float z);

    bool flying() const { return canThrow; }
    const std::vector<Engine::Ref<Engine::Object>>& riding() const { return spawningTrapMinions; }

    std::vector<Engine::Ref<Engine::Object>> trapsContainer;
    Engine::Ref<Engine::Transform> StartTrapsPosition;
    float timetoflyTraps = 1.25f;
    float maxYHeight = 3.5f;
    uint16_t db = kTrapUnit;
    std::vector<Engine::Ref<Engine::Object>> spawningTrapMinions;
    std::optional<std::vector<Vec3>> EndTrapPoints;
    float allTimeOfFlyTraps = 0;
    float timer = 1;
    bool canThrow = false;
    Vec3 tempVector{0};

    Engine::Ref<Engine::Transform> CustomStartAxePoint;
    Engine::Ref<Engine::Transform> Axe;
    float timetoflyAxe = 1.8f;
    Engine::Curve speedCurve = Engine::Curve::Line();
    Vec3 TargetHeroPoint{0, 1, 12};
    Vec3 bridgeup{0, 1, -5.5f};
    Vec3 bridgedown{0, 1, 5.5f};

protected:
    void Start() override;
    void Update() override;

private:
    void Ride(Engine::Object& holder, Engine::Object& trap);
    void Fly();
    void EndFlight();
    bool IsEnemy() const;
};

/// On the trap skill's effect: lays out the landing ring around the effect's point and hands it to the hero.
class TrapsFly : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<TrapsFly>& s) { s.Field("traps", &TrapsFly::traps); }
    static uint16_t GetTrapDb() { return ZuvAduBehaviour::kTrapUnit; }

    /// The ring's width and depth for a throw over `distance`, on a field of that width and height.
    static Vec2 RingSize(float distance, float mapWidth, float mapHeight);

    std::vector<Engine::Ref<Engine::Object>> traps;
    Engine::Ref<Engine::Transform> hero;
    float heroCollider = 0;

protected:
    void OnEnable() override;
};

/// On the axe skill's effect: shows its look while the effect is active, once an enable.
class ZuvAduAxeOnSkillBeh : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ZuvAduAxeOnSkillBeh>& s) {
        s.Field("zuvAduAxeMesh", &ZuvAduAxeOnSkillBeh::zuvAduAxeMesh);
        s.Field("particlesSystems", &ZuvAduAxeOnSkillBeh::particlesSystems);
    }
    Engine::Ref<Engine::MeshRenderer> zuvAduAxeMesh;
    std::vector<Engine::Ref<Engine::ParticleSystem>> particlesSystems;
    bool shown() const { return shown_; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Show(bool show);
    bool _skillStarted = false;
    bool _skillFinished = false;
    bool shown_ = false;
};

/// Spins the axe: `angle` degrees a frame about `axis`, in its own space.
class ZuvAduAxe : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ZuvAduAxe>& s) {
        s.Field("angle", &ZuvAduAxe::angle);
        s.Field("axis", &ZuvAduAxe::axis);
    }
    float angle = 500;
    Vec3 axis{1, 0, 0};

protected:
    void Update() override;
};

}  // namespace Tarvex::Client
