#pragma once

#include <cstdint>

#include "client/app/system_types.h"
#include "data/battle/battle_records.h"
#include "engine/core/math.h"
#include "engine/ecs/system.h"

// The interpolated replicated positions reach the bound objects every frame, mirrored for the player on the right
// (x and yaw times -1, z as it is): units move at once and turn smoothly, effects move, and waves learn their
// direction, progress and the enemy units they sweep over.
namespace Tarvex::Client {

/// -1 when the own player stands on the right, else +1.
float MirroringSign(const Database::BattleInstance& battle);

class MinionTransformSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattlePresentation;
    /// A hero stands this high above the ground.
    static constexpr float kHeroHeight = 0.4f;
    /// How much of the yaw gap one second of battle closes.
    static constexpr float kTurnRate = 5;
    /// In the preparation phase the placed squads stay where they are until this many milliseconds are left.
    static constexpr int32_t kPrepareMoveTimer = 2000;

    /// Whether positions are written in this state of the battle.
    static bool PositionsOpen(const Database::BattleInstance& battle);
    /// The rotation a unit turned to `yaw` (degrees) has after a step of `delta` seconds from `current`.
    static Quat Turn(Quat current, float yaw, float delta);

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

class EffectTransformSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattlePresentation;

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

/// Belongs to no battle group: it runs whenever a wave exists.
class WaveTransformSystem : public Engine::System {
public:
    static constexpr float kWaveHeight = 0.2f;

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace Tarvex::Client
