#pragma once

#include <cstdint>

#include "client/app/system_types.h"
#include "engine/core/math.h"
#include "engine/ecs/system.h"

// What leaves for the game server during a battle. The battle actions of ClientWorld post message entities with
// ServerMessageTag; the send system transmits them once the battle's transport is connected.
namespace Tarvex::Client {

/// Sends every ServerMessageTag entity on the reliable pipeline of the connected game server, in the order posted,
/// and destroys it at the end of the simulation group. Authorisation 3 goes out at the connect event, before the
/// connection counts as connected, so it always precedes them. A message that the transport refuses waits, with
/// every later one, for the next frame; one taken without internet is lost.
class SendMessageSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattleSimulation;

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

/// Marks the entity of the receiving player's own BattlePlayer. Nothing in this client adds it.
struct BattlePlayerOwner {};

/// The ready request of a local tutorial battle, posted when its opening message closes. Nothing in this client
/// consumes it.
struct TutorialBattleReadyRequest {};

/// The ready request of a local battle's player. Nothing in this client consumes it.
struct BattlePlayerReadyRequest {};

/// A relay for one card or skill action at a time, handed on while the own player's entity exists.
class SpawnMessageSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattleSimulation;

    struct NextAction {
        bool isSkill = false;
        uint8_t CardID = 0;
        Vec2 Position{0};
    };

    /// False while an action is pending; keeps the position's x and z.
    bool PlayCard(uint8_t cardID, Vec3 position) { return Hold(false, cardID, position); }
    bool PlaySkill(uint8_t index, Vec3 position) { return Hold(true, index, position); }

    bool Acted = false;
    NextAction Act;

protected:
    void OnUpdate() override;

private:
    bool Hold(bool isSkill, uint8_t id, Vec3 position);
};

}  // namespace Tarvex::Client
