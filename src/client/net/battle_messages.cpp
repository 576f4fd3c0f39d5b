#include "client/net/battle_messages.h"

#include <limits>

#include "client/app/client_world.h"
#include "client/app/system_groups.h"
#include "client/net/network_message_helper.h"
#include "client/net/server_components.h"
#include "data/battle/battle_records.h"
#include "data/battle/minion_records.h"
#include "engine/core/log.h"

namespace Tarvex::Client {

using Database::NetworkMessageRaw;
using Database::PlayerGameMessage;
using Engine::Entity;

namespace {

constexpr uint8_t kStartPositionOperation = 2;

NetworkMessageRaw GameMessage(PlayerGameMessage type) {
    NetworkMessageRaw message;
    message.Write(static_cast<uint8_t>(type));
    return message;
}

void PostGame(ClientWorld& world, PlayerGameMessage type) {
    NetworkMessageHelper::PostToGameServer(world, GameMessage(type));
}

auto ConnectedQuery(Engine::World& world) {
    return world.With<Server::ServerConnectionClient, Server::ServerConnectionAuthorization>()
        .Without<Server::ServerConnectionDisconnected>();
}

}  // namespace

void ClientWorld::SceneReady() { PostGame(*this, PlayerGameMessage::PlayerPrepare); }

void ClientWorld::PlayerReady() { PostGame(*this, PlayerGameMessage::PlayerReady); }

void ClientWorld::PlayerReadyToStartBattle() {
    Log::Info("Client -> Server: PlayerReadyToStartBattle");
    PostGame(*this, PlayerGameMessage::PlayerReadyToBattle);
}

void ClientWorld::ActionPlay(PlayerGameMessage type, uint8_t index, Vec2 position) {
    Log::Info("ActionPlay: index: {}", index);
    NetworkMessageRaw message = GameMessage(type);
    message.Write(index);
    message.Write(position.x);
    message.Write(position.y);
    NetworkMessageHelper::PostToGameServer(*this, message);
}

void ClientWorld::ActionPlaySkill(uint8_t skillIndex, Vec2 position) {
    SkillUsed.Invoke(skillIndex);
    NetworkMessageRaw message = GameMessage(PlayerGameMessage::ActionSkill);
    message.Write(skillIndex);
    message.Write(position.x);
    message.Write(position.y);
    NetworkMessageHelper::PostToGameServer(*this, message);
}

void ClientWorld::ActionPlayRage() { PostGame(*this, PlayerGameMessage::ActionRage); }

void ClientWorld::TutorialTapEvent() {
    Log::Info("Client -> Server TutorialTapEvent");
    PostGame(*this, PlayerGameMessage::TutorialTap);
}

void ClientWorld::RequestForMinionInSandbox(uint16_t minionDb, float hp, uint16_t damage, uint16_t duration,
                                            float aggro, uint16_t hit, uint16_t bulletSpeed, float speed,
                                            float collider, uint16_t countInSquad, uint8_t level) {
    NetworkMessageRaw message = GameMessage(PlayerGameMessage::SandboxMinionRequest);
    message.Write(minionDb);
    message.Write(hp);
    message.Write(damage);
    message.Write(duration);
    message.Write(aggro);
    message.Write(hit);
    message.Write(bulletSpeed);
    message.Write(speed);
    message.Write(collider);
    message.Write(countInSquad);
    message.Write(level);
    NetworkMessageHelper::PostToGameServer(*this, message);
}

void ClientWorld::ExitSandbox() { PostGame(*this, PlayerGameMessage::ExitSandbox); }

void ClientWorld::BattlePauseEvent(PlayerGameMessage message) { PostGame(*this, message); }

void ClientWorld::MoveMinion(uint16_t cardIndex, Vec2 moveOn, uint8_t cardNumber) {
    Log::Info("Client -> Server MoveMinionOnStart {} ({}, {})", cardIndex, moveOn.x, moveOn.y);
    NetworkMessageRaw message = GameMessage(PlayerGameMessage::MoveMinionOnStart);
    message.Write(cardIndex);
    message.Write(moveOn.x);
    message.Write(moveOn.y);
    message.Write(cardNumber);
    NetworkMessageHelper::PostToGameServer(*this, message);
}

void ClientWorld::SetMinionUnused(uint8_t cardNumber) {
    Log::Info("Client -> Server SetMinionUnused {}", cardNumber);
    NetworkMessageRaw message = GameMessage(PlayerGameMessage::DestroyNotUsedCard);
    message.Write(cardNumber);
    NetworkMessageHelper::PostToGameServer(*this, message);
}

void ClientWorld::SaveMinionPosition(uint8_t cardNumber, Vec2 resultPosition) {
    Log::Info("Client -> Observer ModifyStartPosition {} ({}, {})", cardNumber, resultPosition.x, resultPosition.y);
    NetworkMessageRaw message =
        NetworkMessageHelper::StartCommand(Database::UserCommandType::DeckUpdate, kStartPositionOperation);
    message.Write(cardNumber);
    message.Write(resultPosition.x);
    message.Write(resultPosition.y);
    NetworkMessageHelper::PostToObserver(*this, message);
}

void ClientWorld::DestroyAllMinionData() { Destroy(With<Database::MinionData>()); }

void ClientWorld::StartLocalBattle() { Create(TutorialBattleReadyRequest{}); }

void ClientWorld::LocalBattlePlayerReady() { Create(BattlePlayerReadyRequest{}); }

void ClientWorld::DropGameServerConnection() {
    for (const Entity entity : With<Server::ServerConnectionClient>().Entities()) {
        GameServerTransport().Disconnect(Get<Server::ServerConnectionClient>(entity).connection);
    }
    Destroy(With<Server::ServerConnectionRequest>());
    Destroy(With<Server::ServerConnectionClient>());
    Destroy(With<NetworkMessageRaw>().And<Server::ServerMessageTag>());
}

void SendMessageSystem::OnCreate() { RequireForUpdate(ConnectedQuery(world())); }

void SendMessageSystem::OnUpdate() {
    ClientWorld& world = ClientOf(*this);
    const auto connected = ConnectedQuery(world).Entities();
    if (connected.empty()) return;
    const Engine::ConnectionId connection = world.Get<Server::ServerConnectionClient>(connected.front()).connection;
    Engine::CommandBuffer& ending = world.GetOrCreateSystem<EndSimulationCommands>().CreateCommandBuffer();
    for (const Entity entity : world.With<NetworkMessageRaw>().And<Server::ServerMessageTag>().Entities()) {
        const auto result = world.Get<NetworkMessageRaw>(entity).Send(world.platform(), world.GameServerTransport(),
                                                                      Engine::Channel::Reliable, connection);
        if (result == Database::SendResult::Refused) break;  // this one and every later one wait, in order
        ending.Destroy(entity);
    }
}

bool SpawnMessageSystem::Hold(bool isSkill, uint8_t id, Vec3 position) {
    if (Acted) return false;
    Act = NextAction{isSkill, id, Vec2(position.x, position.z)};
    Acted = true;
    return true;
}

void SpawnMessageSystem::OnUpdate() {
    ClientWorld& world = ClientOf(*this);
    if (!Acted || !world.With<Database::BattlePlayer>().And<BattlePlayerOwner>().Any()) return;
    Log::Info("{}{}", Act.isSkill ? "Playing skill - " : "Playing card - ", Act.CardID);
    world.ActionPlay(Act.isSkill ? PlayerGameMessage::ActionSkill : PlayerGameMessage::ActionCard, Act.CardID,
                     Act.Position);
    Acted = false;
}

}  // namespace Tarvex::Client
