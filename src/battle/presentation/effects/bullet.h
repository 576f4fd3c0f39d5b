#pragma once

#include <vector>

#include "client/audio/sound_source.h"
#include "engine/core/math.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

// A projectile: pure presentation, since the game server decides every hit. It is a child object of its unit's
// template, re-armed for every shot, and flies to an aim point that it reads every frame, so it homes on a target
// that walks away; only the flight's duration is fixed at the launch. At the end it plays its impact effect.
//
// A target that is destroyed in flight ends the flight where the projectile is: the impact plays there.
namespace Tarvex::Client {

class Bullet : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<Bullet>& s) { DescribeBullet(s); }
    template <class T>
    static void DescribeBullet(Engine::Schema<T>& s) {
        s.Field("_immediatelyHideOnHit", &Bullet::_immediatelyHideOnHit);
        s.Field("_vfxToSmoothStopOnHit", &Bullet::_vfxToSmoothStopOnHit);
        s.Field("flightSpeedMult", &Bullet::flightSpeedMult);
    }

    /// Arms and fires the projectile from `startPos` towards `targetTransform`, `bulletSpeed` units a second; a
    /// speed of 0 or less hits at once.
    void Init(Vec3 startPos, Engine::Transform& targetTransform, float bulletSpeed, Engine::Object* onHitEffect);

    virtual void OnFire();
    virtual Engine::Routine BulletFlight();
    virtual void OnBeforeStart();
    virtual void OnBeforeDie();
    virtual void ActivateDeactivateBullet(bool turnOn);
    virtual void PlayOnHitVFX();

    Vec3 position() const;

    std::vector<Engine::Ref<Engine::Object>> _immediatelyHideOnHit;
    std::vector<Engine::Ref<Engine::ParticleSystem>> _vfxToSmoothStopOnHit;
    float flightSpeedMult = 1;
    float speed = 0;
    Vec3 startPosition{0};
    Engine::Ref<Engine::Transform> targetTrans;
    Engine::Ref<Engine::Object> onHitVFX;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Where the aim point is now; false once it is gone.
    bool TargetPosition(Vec3& at) const;
    /// The flight time for the distance to the target, `multiplier` times; 0 hits at once.
    float FlightTime(float multiplier) const;

    Engine::Ref<SoundSource> _audioSource;
};

/// Flies a quadratic curve through a raised control point, ending on the moving target.
class ParabolaBullet : public Bullet {
public:
    static void Describe(Engine::Schema<ParabolaBullet>& s) { DescribeParabola(s); }
    template <class T>
    static void DescribeParabola(Engine::Schema<T>& s) {
        DescribeBullet(s);
        s.Field("forwardMaximaShift", &ParabolaBullet::forwardMaximaShift);
        s.Field("sideMaximaShift", &ParabolaBullet::sideMaximaShift);
        s.Field("maximaHightMult", &ParabolaBullet::maximaHightMult);
    }

    Engine::Routine BulletFlight() override;
    /// The curve's control point for a flight of `distance`.
    Vec3 CalculateMiddlePos(float distance) const;

    float forwardMaximaShift = 0.5f;
    float sideMaximaShift = 0.5f;
    float maximaHightMult = 1;

protected:
    /// The parabolic flight; a switching one hides its held object while the copy flies.
    Engine::Routine Arc(bool switching);
};

/// A thrown object: the held one is hidden while a copy flies, and shown again at the impact.
class FakeSwitcherParabolaBullet : public ParabolaBullet {
public:
    static void Describe(Engine::Schema<FakeSwitcherParabolaBullet>& s) {
        DescribeParabola(s);
        s.Field("faleBullet", &FakeSwitcherParabolaBullet::faleBullet);
        s.Field("audioSourceOnStart", &FakeSwitcherParabolaBullet::audioSourceOnStart);
        s.Field("audioSourceOnHit", &FakeSwitcherParabolaBullet::audioSourceOnHit);
    }

    Engine::Routine BulletFlight() override;

    Engine::Ref<Engine::Object> faleBullet;
    Engine::Ref<SoundSource> audioSourceOnStart;
    Engine::Ref<SoundSource> audioSourceOnHit;
};

}  // namespace Tarvex::Client
