/*
 * Turns the sandbox's buttons into requests on the client world, looked up afresh at each press,
 * so a press without a world does nothing. Both hero kills share one command.
 */
#include "battle/interface/screens/sandbox_controls.h"

#include "battle/interface/placement/placement_scene.h"
#include "client/app/client_world.h"
#include "client/net/network_message_helper.h"
#include "data/wire/game_commands.h"

namespace Tarvex::Client {

void ExitSandboxBehaviour::Exit() {
    if (ClientWorld* world = PlacementScene::World()) world->ExitSandbox();
}

void FastKillingHeroesBeh::Kill(Database::FastHeroKill side) {
    if (ClientWorld* world = PlacementScene::World())
        NetworkMessageHelper::Post(*world, Database::GameCommand::FastKillHero{.side = side});
}

}  // namespace Tarvex::Client
