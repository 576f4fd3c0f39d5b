#pragma once

#include "data/wire/game_commands.h"
#include "devserver/game/battle_simulation.h"

namespace Tarvex::Server {

/// The client's commands that only a sandbox battle takes; outside one, and for a squad or skill that the battle
/// refuses, nothing happens but a warning. A squad (19) appears with its editor's values.
void SpawnInSandbox(BattleSimulation& simulation, const Database::GameCommand::SandboxMinionRequest& command);
/// A hero skill (12): its index is the skill's position in the sandbox's skill row, its point (x, y) the field's.
void CastInSandbox(BattleSimulation& simulation, const Database::GameCommand::ActionSkill& command);
/// The debug kill (23): the hero of the side it names falls.
void KillInSandbox(BattleSimulation& simulation, const Database::GameCommand::FastKillHero& command);

}  // namespace Tarvex::Server
