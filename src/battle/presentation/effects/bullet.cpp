/*
 * Moves a projectile from its launch point to a target by a routine that runs once a frame, then
 * plays the impact. Init stores the shot's data, places and switches on the visuals, and starts
 * the virtual BulletFlight, which subclasses replace to change the path. Each flight ends in
 * OnBeforeDie, which plays the impact effect and switches the visuals off again. The start
 * position and duration are fixed for a flight, while the target's position is read anew.
 */
#include "battle/presentation/effects/bullet.h"

#include "battle/presentation/effects/particles_ex.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {
namespace {

// Closer than this, the direction to the target is too short to turn by, so the rotation is left
// as it was.
constexpr float kLookEpsilon = 1e-4f;

void LookFrom(Engine::Transform& transform, Vec3 target) {
    if (glm::distance(transform.position(), target) > kLookEpsilon) transform.LookAt(target);
}

}  // namespace

// ---- straight ----

void Bullet::Awake() { _audioSource = object().GetInChildren<SoundSource>(Engine::Inactive::Include); }

// Puts the projectile in its resting state: parts hidden, trails active but stopped. The parts'
// particle systems are set to play on awake, so that ActivateDeactivateBullet needs only to
// activate the parts.
void Bullet::OnEnable() {
    for (const Engine::Ref<Engine::Object>& part : _immediatelyHideOnHit) {
        if (!part) continue;
        for (const auto& system : part->GetAllInChildren<Engine::ParticleSystem>(Engine::Inactive::Include)) {
            system->playOnAwake = true;
        }
        part->SetActive(false);
    }
    for (const Engine::Ref<Engine::ParticleSystem>& trail : _vfxToSmoothStopOnHit) {
        if (!trail) continue;
        trail->object().SetActive(true);
        trail->Stop();
    }
}

void Bullet::OnDisable() { ActivateDeactivateBullet(false); }

Vec3 Bullet::position() const { return transform().position(); }

void Bullet::Init(Vec3 startPos, Engine::Transform& targetTransform, float bulletSpeed, Engine::Object* onHitEffect) {
    speed = bulletSpeed;
    startPosition = startPos;
    targetTrans = Engine::Ref<Engine::Transform>(targetTransform);
    // A null effect clears the one from the previous shot, so no old impact is played.
    onHitVFX = onHitEffect ? Engine::Ref<Engine::Object>(*onHitEffect) : Engine::Ref<Engine::Object>();
    OnBeforeStart();
    OnFire();
}

void Bullet::OnBeforeStart() {
    // Moved before the visuals go on, so that they do not appear where the last flight ended.
    transform().SetPosition(startPosition);
    ActivateDeactivateBullet(true);
}

void Bullet::OnFire() {
    StartRoutine(BulletFlight());
    if (_audioSource) _audioSource->Play();
}

void Bullet::ActivateDeactivateBullet(bool turnOn) {
    for (const Engine::Ref<Engine::Object>& part : _immediatelyHideOnHit) {
        if (part) part->SetActive(turnOn);
    }
    for (const Engine::Ref<Engine::ParticleSystem>& trail : _vfxToSmoothStopOnHit) {
        if (!trail) continue;
        if (turnOn) {
            ParticlesSystemEx::ResetAndPlay(*trail);
        } else {
            trail->Stop();
        }
    }
}

// Leaves `at` untouched when the target is gone; the parabola code relies on this to fall back to
// the start position.
bool Bullet::TargetPosition(Vec3& at) const {
    if (!targetTrans) return false;
    at = targetTrans->position();
    return true;
}

float Bullet::FlightTime(float multiplier) const {
    Vec3 target;
    // A distance of 12 at speed 6 with a multiplier of 1.5 takes 3 seconds.
    if (speed <= 0 || !TargetPosition(target)) return 0;
    return glm::distance(startPosition, target) / speed * multiplier;
}

Engine::Routine Bullet::BulletFlight() {
    const float flight = FlightTime(flightSpeedMult);
    // A flight of 0 skips the loop, so the impact plays at the start position.
    for (float t = 0; t < flight; t += time().delta) {
        Vec3 target;
        if (!TargetPosition(target)) break;
        const float u = Clamp01(t / flight);
        // Interpolates from the fixed start to the target's current position, so a moving target
        // bends the path but does not lengthen the flight.
        transform().SetPosition(startPosition + u * (target - startPosition));
        LookFrom(transform(), target);
        co_await Engine::NextFrame();
    }
    OnBeforeDie();
}

void Bullet::OnBeforeDie() {
    PlayOnHitVFX();
    ActivateDeactivateBullet(false);
}

void Bullet::PlayOnHitVFX() {
    if (!onHitVFX) return;
    // Position and rotation are taken from the projectile before the effect is activated, so it
    // first shows at the impact.
    onHitVFX->transform().SetPosition(position());
    onHitVFX->transform().SetRotation(transform().rotation());
    onHitVFX->SetActive(true);
    if (auto particles = onHitVFX->Get<Engine::ParticleSystem>()) ParticlesSystemEx::ResetAndPlay(*particles);
}

// ---- parabola ----

Vec3 ParabolaBullet::CalculateMiddlePos(float distance) const {
    Vec3 target = startPosition;
    TargetPosition(target);
    const Vec3 p = startPosition + Clamp01(forwardMaximaShift) * (target - startPosition);
    // The height grows with the distance. At distance 10 with a multiplier of 1, the point rises
    // by 10, and sideMaximaShift moves it along z: 0 gives +5, 0.5 gives 0, 1 gives -5.
    const float h = maximaHightMult * distance;
    return p + Vec3(0, h, h * 0.5f - h * sideMaximaShift);
}

Engine::Routine ParabolaBullet::BulletFlight() { return Arc(false); }

Engine::Routine ParabolaBullet::Arc(bool switching) {
    Vec3 target = startPosition;
    TargetPosition(target);
    const float distance = glm::distance(startPosition, target);
    const float flight = FlightTime(1);
    // Computed once at the launch; only the curve's end follows the target.
    const Vec3 middle = CalculateMiddlePos(distance);
    // The downcast holds because only FakeSwitcherParabolaBullet passes true.
    auto* switcher = switching ? static_cast<FakeSwitcherParabolaBullet*>(this) : nullptr;
    if (switcher) {
        if (switcher->faleBullet) switcher->faleBullet->SetActive(false);
        if (switcher->audioSourceOnStart) switcher->audioSourceOnStart->Play();
    }
    for (float t = 0; t < flight; t += time().delta) {
        if (!TargetPosition(target)) break;
        const float u = Clamp01(t / flight);
        // Two linear steps and a third between them give the quadratic curve. The position lies on
        // the line from a to b, so facing b points the projectile along its path.
        const Vec3 a = startPosition + u * (middle - startPosition);
        const Vec3 b = middle + u * (target - middle);
        transform().SetPosition(a + u * (b - a));
        LookFrom(transform(), b);
        co_await Engine::NextFrame();
    }
    if (switcher && switcher->faleBullet) switcher->faleBullet->SetActive(true);
    OnBeforeDie();
    if (switcher && switcher->audioSourceOnHit) switcher->audioSourceOnHit->Play();
}

Engine::Routine FakeSwitcherParabolaBullet::BulletFlight() { return Arc(true); }

}  // namespace Tarvex::Client
