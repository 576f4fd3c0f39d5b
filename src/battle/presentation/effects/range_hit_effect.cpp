/*
 * Fires a ranged unit's projectiles from its muzzles. Hit ends the charge display, launches the
 * first projectile at once and starts a routine that launches the second after a delay. Both go
 * through SpawnBullet, which picks the aim point and hands over the same explosion object. A
 * muzzle or projectile that is not set simply drops that shot.
 */
#include "battle/presentation/effects/range_hit_effect.h"

#include "battle/presentation/effects/bullet.h"
#include "battle/presentation/effects/hit_effects.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {

void RangeHitEffect::Describe(Engine::Schema<RangeHitEffect>& s) {
    s.Field("Bullet", &RangeHitEffect::Bullet);
    s.Field("SecondBullet", &RangeHitEffect::SecondBullet);
    s.Field("ChargeObject", &RangeHitEffect::ChargeObject);
    s.Field("Explosion", &RangeHitEffect::Explosion);
    s.Field("HitStartPosition", &RangeHitEffect::HitStartPosition);
    s.Field("SecondHitStartPosition", &RangeHitEffect::SecondHitStartPosition);
    s.Field("SecondBulletDelay", &RangeHitEffect::SecondBulletDelay);
}

void RangeHitEffect::OnEnable() {
    if (Explosion) Explosion->SetActive(false);
}

void RangeHitEffect::SetTarget(Engine::Ref<Engine::Object> target) {
    // An empty target clears the stored one, and Hit then aims the first projectile at its own
    // argument.
    Target = target ? Engine::Ref<Engine::Transform>(target->transform()) : Engine::Ref<Engine::Transform>();
}

void RangeHitEffect::Hit(Engine::Ref<Engine::Object> target, float bulletSpeed) {
    if (target) Hit(target->transform(), bulletSpeed);
}

void RangeHitEffect::Charge(bool Switch) {
    if (ChargeObject) ChargeObject->SetActive(Switch);
}

void RangeHitEffect::Hit(Engine::Transform& target, float speed) {
    Charge(false);
    Speed = speed;
    if (HitStartPosition && Bullet) {
        Engine::Transform& aimed = Target ? *Target : target;
        SpawnBullet(*Bullet, aimed, Speed, *HitStartPosition);
    }
    if (SecondHitStartPosition && SecondBullet) {
        // The routine outlives this call, so it gets a reference that can be tested after the wait
        // instead of a plain C++ reference that could dangle.
        StartRoutine(SecondShot(Engine::Ref<Engine::Transform>(target), Speed));
    }
}

Engine::Routine RangeHitEffect::SecondShot(Engine::Ref<Engine::Transform> target, float speed) {
    co_await Engine::Seconds(SecondBulletDelay);
    // The target may have gone meanwhile: then there is nothing to fly to.
    if (target && SecondBullet && SecondHitStartPosition) {
        SpawnBullet(*SecondBullet, *target, speed, *SecondHitStartPosition);
    }
}

void RangeHitEffect::SpawnBullet(Engine::Object& bullet, Engine::Transform& target, float speed,
                                 Engine::Transform& start) {
    // The qualified name is needed because the member called Bullet hides the class inside this
    // scope.
    auto projectile = bullet.Get<Client::Bullet>();
    if (!projectile) {
        Engine::Log::Error("No bullet component in {}.!!!!!!!!!!!!!!!!!!!", bullet.name());
        return;
    }
    Engine::Transform* aim = &target;
    // A target without DamageEffect is aimed at by its own transform.
    if (auto damage = target.object().Get<DamageEffect>()) aim = damage->GetDamagePoint();
    projectile->Init(start.position(), *aim, speed, Explosion.Get());
}

void ManticoreAttackBehaviour::OnEnable() {
    // Overwrites the delay authored on the shot each time the unit is enabled.
    if (auto shot = object().Get<RangeHitEffect>()) shot->SecondBulletDelay = secondBulletDelay;
}

}  // namespace Tarvex::Client
