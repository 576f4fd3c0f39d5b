/*
 * Adapts the shared unit set-up to three special units: one with additional parts to colour and
 * show, one that lies on the ground at once, and one whose orbs and projectiles depend on the
 * side. The last keeps its original projectile references from Awake, and these must be in hand
 * before a change of side overwrites them.
 */
#include "battle/presentation/units/init_extensions.h"

#include "battle/presentation/effects/range_hit_effect.h"
#include "battle/presentation/units/object_pools.h"
#include "engine/scene/object.h"

using namespace Tarvex;
using Client::MinionInitBehaviour;

void BombTowerInitBehaviour::InitMaterial(bool isEnemy) {
    auto team = object().Get<Client::TeamColorBehaviour>();
    if (team && additionalGeometry) team->RefreshMaterials(*additionalGeometry, isEnemy);
}

void BombTowerInitBehaviour::DoMinionInvisible() {
    if (additionalGeometry) additionalGeometry->SetActive(false);
    if (additionalMain) additionalMain->SetActive(false);
}

void BombTowerInitBehaviour::DoMinionVisible() {
    if (additionalGeometry) additionalGeometry->SetActive(true);
    if (additionalMain) additionalMain->SetActive(true);
}

void TrapInitBehaviour::Init() {
    SpaWnHeight = 0;
    // Without a pooler the trap keeps its present parent but is still shown.
    if (Client::ObjectPooler* pooler = Client::ObjectPooler::instance()) pooler->MinionBack(object());
    if (auto driver = object().Get<MinionInitBehaviour>()) driver->DoMinionVisible(true);
}

namespace Tarvex::Client {

void WitchBehaviour::Awake() {
    if (auto shot = object().Get<RangeHitEffect>()) {
        ownBullet_ = shot->Bullet;
        ownCharge_ = shot->ChargeObject;
        ownExplosion_ = shot->Explosion;
    }
}

void WitchBehaviour::InitMaterial(bool isEnemy) {
    for (size_t i = 0; i < HandsOrbs.size(); ++i) {
        if (HandsOrbs[i]) HandsOrbs[i]->SetActive(!isEnemy);
        // Red orbs pair with the normal ones by position; a shorter red list leaves the remaining
        // hands with no red orb to switch.
        if (i < HandsOrbsRed.size() && HandsOrbsRed[i]) HandsOrbsRed[i]->SetActive(isEnemy);
    }
    Shoot(isEnemy);
}

void WitchBehaviour::OnDisable() { Shoot(false); }

void WitchBehaviour::Shoot(bool red) {
    auto shot = object().Get<RangeHitEffect>();
    if (!shot) return;
    // All three references are set on each call, so the result depends only on the flag and not on
    // the colours set before.
    shot->Bullet = red ? RedBullet : ownBullet_;
    shot->ChargeObject = red ? RedCharge : ownCharge_;
    shot->Explosion = red ? RedExplosion : ownExplosion_;
}

}  // namespace Tarvex::Client
