/*
 * Builds outgoing commands and posts them as message entities whose tag decides which send system
 * takes them. The named operations each fill one record and pass it to Post, which composes the
 * bytes; PostComposed then attaches the tag, unless composing failed. Nothing is transmitted here.
 * Some operations also invoke an event of the client world once the message is posted.
 */
#include "client/net/network_message_helper.h"

#include "client/app/client_world.h"
#include "client/net/observer_components.h"
#include "client/net/server_components.h"
#include "data/wire/observer_commands.h"
#include "data/wire/profile_commands.h"
#include "engine/core/log.h"

namespace Tarvex::Client {

using Database::NetworkMessageRaw;
namespace Observer = Database::ObserverCommand;
namespace Profile = Database::ProfileCommand;

void NetworkMessageHelper::PostToObserver(Engine::World& world, const NetworkMessageRaw& message) {
    // ObserverSendSystem selects on this tag, and SendMessageSystem on the other one.
    world.Create(message, ObserverMessageTag{});
}

void NetworkMessageHelper::PostToGameServer(Engine::World& world, const NetworkMessageRaw& message) {
    world.Create(message, Server::ServerMessageTag{});
}

bool NetworkMessageHelper::PostComposed(Engine::World& world, const NetworkMessageRaw& message, bool forGameServer) {
    // Checked before any entity exists, so a message that overflowed its buffer never reaches a
    // send system. Byte 0 holds the message type, which the log names.
    if (message.failed) {
        Log::Error("a message of type {} does not fit its buffer and is not sent", message.content[0]);
        return false;
    }
    if (forGameServer) {
        PostToGameServer(world, message);
    } else {
        PostToObserver(world, message);
    }
    return true;
}

void NetworkMessageHelper::Battle1x1(ClientWorld& world) {
    Post(world, Observer::Matchmaking1x1{});
    // Follows the post directly, without waiting for an answer from the server.
    world.OpponentSearchStart.Invoke();
}

void NetworkMessageHelper::BattleBotxBot(ClientWorld& world) { Post(world, Observer::BattleBotxBot{}); }

void NetworkMessageHelper::CancelBattle1x1(ClientWorld& world) {
    Post(world, Observer::MatchmakingCancel{});
    world.MissionStart.Invoke();
}

void NetworkMessageHelper::Campaign(ClientWorld& world, uint16_t campaign, uint16_t mission) {
    Post(world, Observer::Campaign{.campaign = campaign, .mission = mission});
    world.MissionStart.Invoke();
}

void NetworkMessageHelper::Tutorial(ClientWorld& world, uint16_t tutorial) {
    Post(world, Observer::Tutorial{.tutorial = tutorial});
    world.MissionStart.Invoke();
}

void NetworkMessageHelper::Sandbox(ClientWorld& world) {
    Post(world, Observer::Sandbox{});
    world.MissionStart.Invoke();
}

void NetworkMessageHelper::BattleExit(ClientWorld& world) { Post(world, Observer::BattleExit{}); }

void NetworkMessageHelper::UpdateTutorialState(ClientWorld& world, uint16_t hard, uint16_t soft, int32_t menu,
                                               uint16_t scenarioIndex, uint16_t step, uint32_t player) {
    Log::Info(
        "<color=red>UpdateTutorialState</color>:  hard {} || soft {} || menu {} || scenarioIndex {} || step {} || "
        "player {} ",
        hard, soft, menu, scenarioIndex, step, player);
    // hard, soft, scenarioIndex and step share one type, so arguments swapped by a caller still
    // compile; the field names keep the mapping explicit on this side.
    Post(world,
         Observer::TutorialUpdate{
             .hard = hard, .soft = soft, .menu = menu, .scenarioIndex = scenarioIndex, .step = step, .player = player});
}

void NetworkMessageHelper::RequestForUpdatedProfile(ClientWorld& world) { Post(world, Observer::UpdatedProfile{}); }

void NetworkMessageHelper::ChangeDeck(ClientWorld& world, uint8_t newDeck) {
    // Only the deck is set here; the bytes before it come with the record type. ChangeDeck(2) goes
    // out as 62 {0, 0, 2}.
    Post(world, Profile::ChooseDeck{.deck = newDeck});
}

void NetworkMessageHelper::NextSort(ClientWorld& world, uint8_t sortID) {
    Post(world, Profile::NextSort{.sort = sortID});
}

void NetworkMessageHelper::ChangeCardInDeck(ClientWorld& world, uint16_t sid1, uint16_t sid2) {
    Post(world, Profile::SwapCard{.out = sid1, .in = sid2});
}

// The deck index is left unnamed because the body does not use it. The hero's sid travels in the
// field called index.
void NetworkMessageHelper::SelectDeckHero(ClientWorld& world, uint8_t, uint16_t heroSID) {
    Post(world, Profile::SelectHero{.index = heroSID});
}

void NetworkMessageHelper::UpgradeHero(ClientWorld& world, uint16_t index) {
    Post(world, Profile::UpgradeHero{.index = index});
}

}  // namespace Tarvex::Client
