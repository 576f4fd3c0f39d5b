#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>

#include "client/app/system_types.h"
#include "data/battle/minion_records.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ecs/system.h"
#include "engine/scene/object.h"

// Gives every replicated minion one scene object: one registered in advance for its design entity, or a pooled
// unit object. The object is placed at the minion (x mirrored for a Right player), linked to the entity both
// ways, mirrored for the enemy, numbered within its squad and started by its driver.
//
// A squad is the minions of one card of one side (key card_index, plus 10000 for Right); its centre goes to the
// driver of its first unit, which waits for it when that unit's object is still loading. A load that fails frees
// the minion for another request; an object that arrives after its minion has gone stays free in the pool.
namespace Tarvex::Client {

struct MinionClientBucket;

/// The unit object's driver, as the binding needs it.
class UnitStarter {
public:
    virtual ~UnitStarter() = default;
    virtual void SetHero(bool isHero) = 0;
    /// Where the squad's centre is, for the unit that shows the squad's timer.
    virtual void SetTimerPosition(Vec3 position) = 0;
    /// Starts the unit's appearance; units of a squad appear one after another by `numberInSquad`.
    virtual void MakeStarted(uint8_t numberInSquad, bool isEnemy, const Database::MinionData& minion, uint16_t db) = 0;
};

class MinionGameObjectInitializationSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattlePresentation;
    static constexpr uint16_t kRightSquadOffset = 10000;

    /// Registers an object for the next minion of design entity `index`, first in first out.
    void Spawned(uint16_t index, Engine::Object& object);
    /// Takes the object off the registrations, when it is there.
    void Unspawn(Engine::Object& object);
    void ClearMinionCenters() { minionCenters_.clear(); }
    /// Forgets registrations, pending loads and squad centres, for a next battle.
    void Clear();

    static uint16_t SquadKey(const Database::MinionData& minion);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void InitGameObject(Engine::Object& object, const MinionClientBucket& bucket, bool isEnemy, uint8_t numberInSquad);
    void Arrived(Engine::Object& object, const MinionClientBucket& bucket, bool isEnemy, uint16_t key,
                 uint8_t numberInSquad);

    std::map<uint16_t, std::deque<Engine::Ref<Engine::Object>>> spawned_;
    std::set<uint8_t> awaiting_;
    std::map<uint16_t, Vec3> minionCenters_;
};

}  // namespace Tarvex::Client
