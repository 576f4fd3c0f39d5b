#pragma once

#include <vector>

#include "battle/presentation/units/minion_init_behaviour.h"

// The templates' extensions of the unit driver: a bomb tower's extra parts, a trap that lies where it was put, and
// a witch whose orbs and projectiles take the enemy's red.

class BombTowerInitBehaviour : public Tarvex::Client::InitBehaviour {
public:
    static void Describe(Tarvex::Engine::Schema<BombTowerInitBehaviour>& s) {
        s.Field("SpaWnHeight", &BombTowerInitBehaviour::SpaWnHeight);
        s.Field("additionalGeometry", &BombTowerInitBehaviour::additionalGeometry);
        s.Field("additionalMain", &BombTowerInitBehaviour::additionalMain);
    }
    void InitMaterial(bool isEnemy) override;
    void DoMinionInvisible() override;
    void DoMinionVisible() override;

    Tarvex::Engine::Ref<Tarvex::Engine::Object> additionalGeometry;
    Tarvex::Engine::Ref<Tarvex::Engine::Object> additionalMain;
};

class TrapInitBehaviour : public Tarvex::Client::InitBehaviour {
public:
    static void Describe(Tarvex::Engine::Schema<TrapInitBehaviour>& s) {
        s.Field("SpaWnHeight", &TrapInitBehaviour::SpaWnHeight);
    }
    /// The trap does not fall: it lies at once, back under the unit pool, and shows.
    void Init() override;
    void Spawn() override {}
};

namespace Tarvex::Client {

class WitchBehaviour : public InitBehaviour {
public:
    static void Describe(Engine::Schema<WitchBehaviour>& s) {
        s.Field("SpaWnHeight", &WitchBehaviour::SpaWnHeight);
        s.Field("HandsOrbs", &WitchBehaviour::HandsOrbs);
        s.Field("HandsOrbsRed", &WitchBehaviour::HandsOrbsRed);
        s.Field("RedBullet", &WitchBehaviour::RedBullet);
        s.Field("RedCharge", &WitchBehaviour::RedCharge);
        s.Field("RedExplosion", &WitchBehaviour::RedExplosion);
    }
    void InitMaterial(bool isEnemy) override;

    std::vector<Engine::Ref<Engine::Object>> HandsOrbs, HandsOrbsRed;
    Engine::Ref<Engine::Object> RedBullet, RedCharge, RedExplosion;

protected:
    void Awake() override;
    /// The unit's shot gets its own colours back, so that an own witch after an enemy one does not shoot red.
    void OnDisable() override;

private:
    void Shoot(bool red);
    Engine::Ref<Engine::Object> ownBullet_, ownCharge_, ownExplosion_;
};

}  // namespace Tarvex::Client
