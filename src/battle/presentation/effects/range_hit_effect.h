#pragma once

#include "battle/presentation/units/unit_links.h"
#include "client/ui/tarvex_helpers.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

// A ranged unit's shot: the charge state system tells it when to fire, and it launches one projectile (or two, the
// second after a delay from a second muzzle) at the target's aim point, handing the projectiles its impact effect.
namespace Tarvex::Client {

class RangeHitEffect : public Engine::Behaviour, public RangedShot, public BattleOnlyPart {
public:
    static void Describe(Engine::Schema<RangeHitEffect>& s);

    // RangedShot
    void SetTarget(Engine::Ref<Engine::Object> target) override;
    void Hit(Engine::Ref<Engine::Object> target, float bulletSpeed) override;

    void Hit(Engine::Transform& target, float speed);
    void Charge(bool Switch);
    void SpawnBullet(Engine::Object& bullet, Engine::Transform& target, float speed, Engine::Transform& start);

    Engine::Ref<Engine::Object> Bullet;
    Engine::Ref<Engine::Object> SecondBullet;
    Engine::Ref<Engine::Object> ChargeObject;
    Engine::Ref<Engine::Object> Explosion;
    Engine::Ref<Engine::Transform> HitStartPosition;
    Engine::Ref<Engine::Transform> SecondHitStartPosition;
    Engine::Ref<Engine::Transform> Target;
    float Speed = 0;
    float SecondBulletDelay = 0;

protected:
    void OnEnable() override;

private:
    Engine::Routine SecondShot(Engine::Ref<Engine::Transform> target, float speed);
};

/// Sets the delay of its unit's second projectile when the unit starts.
class ManticoreAttackBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ManticoreAttackBehaviour>& s) {
        s.Field("secondBulletDelay", &ManticoreAttackBehaviour::secondBulletDelay);
    }
    float secondBulletDelay = 0.1f;

protected:
    void OnEnable() override;
};

}  // namespace Tarvex::Client
