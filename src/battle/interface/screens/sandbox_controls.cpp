#include "battle/interface/screens/sandbox_controls.h"

#include "battle/interface/placement/placement_scene.h"
#include "client/app/client_world.h"
#include "client/net/network_message_helper.h"

namespace Tarvex::Client {

void ExitSandboxBehaviour::Exit() {
    if (ClientWorld* world = PlacementScene::World()) world->ExitSandbox();
}

void FastKillingHeroesBeh::Kill(Database::FastHeroKill side) {
    ClientWorld* world = PlacementScene::World();
    if (!world) return;
    Database::NetworkMessageRaw message;
    message.Write(static_cast<uint8_t>(Database::PlayerGameMessage::FastKillHero));
    message.Write(static_cast<uint8_t>(side));
    NetworkMessageHelper::PostToGameServer(*world, message);
}

}  // namespace Tarvex::Client
