/*
 * Passes three decoded client commands on to the battle simulation, which decides whether each
 * applies, and logs a warning when it answers false.
 */
#include "devserver/game/sandbox_messages.h"

#include "engine/core/log.h"

namespace Tarvex::Server {

void SpawnInSandbox(BattleSimulation& simulation, const Database::GameCommand::SandboxMinionRequest& command) {
    const BattleSimulation::SandboxSquad squad{.db = command.minion,
                                               .health = command.hp,
                                               .damage = command.damage,
                                               .duration = command.duration,
                                               .aggro = command.aggro,
                                               .hit = command.hit,
                                               .bulletSpeed = command.bulletSpeed,
                                               .speed = command.speed,
                                               .collider = command.collider,
                                               .count = command.countInSquad,
                                               .level = command.level};
    // False means that no unit was placed: if a later unit of the squad cannot be made, those
    // before it stay and the answer is still true.
    if (!simulation.SpawnSandboxSquad(squad))
        Engine::Log::Warning("game: a sandbox squad of unit {} is refused", squad.db);
}

void CastInSandbox(BattleSimulation& simulation, const Database::GameCommand::ActionSkill& command) {
    // The point goes on as sent; the simulation mirrors x for the human's side.
    if (!simulation.CastSandboxSkill(command.index, Vec2(command.x, command.y)))
        Engine::Log::Warning("game: the sandbox skill {} is refused", command.index);
}

void KillInSandbox(BattleSimulation& simulation, const Database::GameCommand::FastKillHero& command) {
    // A side other than `Enemy` passes false, which the simulation hands to `Decide` in the same
    // way.
    if (!simulation.KillSandboxHero(command.side == Database::FastHeroKill::Enemy))
        Engine::Log::Warning("game: a hero kill outside a sandbox battle in play is refused");
}

}  // namespace Tarvex::Server
