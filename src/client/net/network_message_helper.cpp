#include "client/net/network_message_helper.h"

#include "client/app/client_world.h"
#include "client/net/observer_components.h"
#include "client/net/server_components.h"
#include "engine/core/log.h"

namespace Tarvex::Client {

using Database::NetworkMessageRaw;
using Database::ObserverPlayerMessage;
using Database::UserCommandType;

namespace {

constexpr uint8_t kChooseDeck = 0;
constexpr uint8_t kSwapCard = 1;
constexpr uint8_t kSelectHero = 4;
constexpr uint8_t kNextSort = 5;
constexpr uint8_t kUpgradeHero = 0;

void PostBare(ClientWorld& world, ObserverPlayerMessage type) {
    NetworkMessageHelper::PostToObserver(world, NetworkMessageHelper::Start(type));
}

}  // namespace

void NetworkMessageHelper::PostToObserver(Engine::World& world, const NetworkMessageRaw& message) {
    world.Create(message, ObserverMessageTag{});
}

void NetworkMessageHelper::PostToGameServer(Engine::World& world, const NetworkMessageRaw& message) {
    world.Create(message, Server::ServerMessageTag{});
}

NetworkMessageRaw NetworkMessageHelper::Start(ObserverPlayerMessage type) {
    NetworkMessageRaw message;
    message.Write(static_cast<uint8_t>(type));
    return message;
}

NetworkMessageRaw NetworkMessageHelper::StartCommand(UserCommandType group, uint8_t operation) {
    NetworkMessageRaw message = Start(ObserverPlayerMessage::UserCommand);
    message.Write(static_cast<uint8_t>(group));
    if (group != UserCommandType::UpdateAppVersion && group != UserCommandType::RateUsWindow) message.Write(operation);
    return message;
}

void NetworkMessageHelper::Battle1x1(ClientWorld& world) {
    PostBare(world, ObserverPlayerMessage::Matchmaking1x1);
    world.OpponentSearchStart.Invoke();
}

void NetworkMessageHelper::BattleBotxBot(ClientWorld& world) { PostBare(world, ObserverPlayerMessage::BattleBotxBot); }

void NetworkMessageHelper::CancelBattle1x1(ClientWorld& world) {
    PostBare(world, ObserverPlayerMessage::MatchmakingCancel);
    world.MissionStart.Invoke();
}

void NetworkMessageHelper::Campaign(ClientWorld& world, uint16_t campaign, uint16_t mission) {
    NetworkMessageRaw message = Start(ObserverPlayerMessage::Campaign);
    message.Write(campaign);
    message.Write(mission);
    PostToObserver(world, message);
    world.MissionStart.Invoke();
}

void NetworkMessageHelper::Tutorial(ClientWorld& world, uint16_t tutorial) {
    NetworkMessageRaw message = Start(ObserverPlayerMessage::Tutorial);
    message.Write(tutorial);
    PostToObserver(world, message);
    world.MissionStart.Invoke();
}

void NetworkMessageHelper::Sandbox(ClientWorld& world) {
    PostBare(world, ObserverPlayerMessage::Sandbox);
    world.MissionStart.Invoke();
}

void NetworkMessageHelper::BattleExit(ClientWorld& world) { PostBare(world, ObserverPlayerMessage::BattleExit); }

void NetworkMessageHelper::UpdateTutorialState(ClientWorld& world, uint16_t hard, uint16_t soft, int32_t menu,
                                               uint16_t scenarioIndex, uint16_t step, uint32_t player) {
    Log::Info(
        "<color=red>UpdateTutorialState</color>:  hard {} || soft {} || menu {} || scenarioIndex {} || step {} || "
        "player {} ",
        hard, soft, menu, scenarioIndex, step, player);
    NetworkMessageRaw message = Start(ObserverPlayerMessage::TutorialUpdate);
    message.Write(hard);
    message.Write(soft);
    message.Write(menu);
    message.Write(scenarioIndex);
    message.Write(step);
    message.Write(player);
    PostToObserver(world, message);
}

void NetworkMessageHelper::RequestForUpdatedProfile(ClientWorld& world) {
    PostBare(world, ObserverPlayerMessage::UpdatedProfile);
}

void NetworkMessageHelper::ChangeDeck(ClientWorld& world, uint8_t newDeck) {
    NetworkMessageRaw message = StartCommand(UserCommandType::DeckUpdate, kChooseDeck);
    message.Write(newDeck);
    PostToObserver(world, message);
}

void NetworkMessageHelper::NextSort(ClientWorld& world, uint8_t sortID) {
    NetworkMessageRaw message = StartCommand(UserCommandType::DeckUpdate, kNextSort);
    message.Write(sortID);
    PostToObserver(world, message);
}

void NetworkMessageHelper::ChangeCardInDeck(ClientWorld& world, uint16_t sid1, uint16_t sid2) {
    NetworkMessageRaw message = StartCommand(UserCommandType::DeckUpdate, kSwapCard);
    message.Write(sid1);
    message.Write(sid2);
    PostToObserver(world, message);
}

void NetworkMessageHelper::SelectDeckHero(ClientWorld& world, uint8_t, uint16_t heroSID) {
    NetworkMessageRaw message = StartCommand(UserCommandType::DeckUpdate, kSelectHero);
    message.Write(heroSID);
    PostToObserver(world, message);
}

void NetworkMessageHelper::UpgradeHero(ClientWorld& world, uint16_t index) {
    NetworkMessageRaw message = StartCommand(UserCommandType::HeroUpdate, kUpgradeHero);
    message.Write(index);
    PostToObserver(world, message);
}

}  // namespace Tarvex::Client
