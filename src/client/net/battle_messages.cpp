/*
 * Turns the battle actions of ClientWorld into command records, posts them as tagged message
 * entities and drains those to the connected game server. Posting and sending are separate steps:
 * an action only creates an entity, and SendMessageSystem picks it up when it next runs with a
 * connection. SpawnMessageSystem holds one card or skill back and later feeds it through
 * ActionPlay. DropGameServerConnection closes the transport and clears the messages still queued
 * for it.
 */
#include "client/net/battle_messages.h"

#include "client/app/client_world.h"
#include "client/app/system_groups.h"
#include "client/net/network_message_helper.h"
#include "client/net/server_components.h"
#include "data/battle/battle_records.h"
#include "data/battle/minion_records.h"
#include "data/wire/game_commands.h"
#include "data/wire/profile_commands.h"
#include "engine/core/log.h"

namespace Tarvex::Client {

using Database::NetworkMessageRaw;
using Database::PlayerGameMessage;
using Engine::Entity;
namespace Game = Database::GameCommand;

namespace {

// Shared by OnCreate and OnUpdate of the send system, so the condition for running and the
// connection picked cannot drift apart.
auto ConnectedQuery(Engine::World& world) {
    return world.With<Server::ServerConnectionClient, Server::ServerConnectionAuthorization>()
        .Without<Server::ServerConnectionDisconnected>();
}

// Fits a command record with index, x and y fields; Post reads the destination server off the
// record's type.
template <class Command>
void PostPlay(ClientWorld& world, uint8_t index, Vec2 position) {
    NetworkMessageHelper::Post(world, Command{.index = index, .x = position.x, .y = position.y});
}

}  // namespace

void ClientWorld::SceneReady() { NetworkMessageHelper::Post(*this, Game::PlayerPrepare{}); }

void ClientWorld::PlayerReady() { NetworkMessageHelper::Post(*this, Game::PlayerReady{}); }

void ClientWorld::PlayerReadyToStartBattle() {
    Log::Info("Client -> Server: PlayerReadyToStartBattle");
    NetworkMessageHelper::Post(*this, Game::PlayerReadyToBattle{});
}

void ClientWorld::ActionPlay(PlayerGameMessage type, uint8_t index, Vec2 position) {
    Log::Info("ActionPlay: index: {}", index);
    // Each command is its own C++ type, so the run-time message type has to pick the template
    // instance here. Other types are logged and post nothing.
    switch (type) {
        case PlayerGameMessage::ActionCard: PostPlay<Game::ActionCard>(*this, index, position); return;
        case PlayerGameMessage::ActionSkill: PostPlay<Game::ActionSkill>(*this, index, position); return;
        default: Log::Error("ActionPlay takes a card (11) or a skill (12), not message {}", static_cast<int>(type));
    }
}

void ClientWorld::ActionPlaySkill(uint8_t skillIndex, Vec2 position) {
    // The event fires only on this path. A skill that goes through ActionPlay, as
    // SpawnMessageSystem's do, is posted without SkillUsed.
    SkillUsed.Invoke(skillIndex);
    PostPlay<Game::ActionSkill>(*this, skillIndex, position);
}

void ClientWorld::ActionPlayRage() { NetworkMessageHelper::Post(*this, Game::ActionRage{}); }

void ClientWorld::TutorialTapEvent() {
    Log::Info("Client -> Server TutorialTapEvent");
    NetworkMessageHelper::Post(*this, Game::TutorialTap{});
}

void ClientWorld::RequestForMinionInSandbox(uint16_t minionDb, float hp, uint16_t damage, uint16_t duration,
                                            float aggro, uint16_t hit, uint16_t bulletSpeed, float speed,
                                            float collider, uint16_t countInSquad, uint8_t level) {
    // Designated initialisers must follow the record's declaration order, so a reordered record
    // stops compiling here instead of swapping values.
    NetworkMessageHelper::Post(*this, Game::SandboxMinionRequest{.minion = minionDb,
                                                                 .hp = hp,
                                                                 .damage = damage,
                                                                 .duration = duration,
                                                                 .aggro = aggro,
                                                                 .hit = hit,
                                                                 .bulletSpeed = bulletSpeed,
                                                                 .speed = speed,
                                                                 .collider = collider,
                                                                 .countInSquad = countInSquad,
                                                                 .level = level});
}

void ClientWorld::ExitSandbox() { NetworkMessageHelper::Post(*this, Game::ExitSandbox{}); }

void ClientWorld::BattlePauseEvent(PlayerGameMessage message) {
    switch (message) {
        case PlayerGameMessage::Pause: NetworkMessageHelper::Post(*this, Game::Pause{}); return;
        case PlayerGameMessage::Resume: NetworkMessageHelper::Post(*this, Game::Resume{}); return;
        default:
            Log::Error("BattlePauseEvent takes a pause (21) or a resume (22), not message {}",
                       static_cast<int>(message));
    }
}

void ClientWorld::MoveMinion(uint16_t cardIndex, Vec2 moveOn, uint8_t cardNumber) {
    Log::Info("Client -> Server MoveMinionOnStart {} ({}, {})", cardIndex, moveOn.x, moveOn.y);
    // cardNumber is the slot, the same key that SetMinionUnused and SaveMinionPosition send;
    // cardIndex goes out separately as the card.
    NetworkMessageHelper::Post(
        *this, Game::MoveMinionOnStart{.card = cardIndex, .dx = moveOn.x, .dy = moveOn.y, .slot = cardNumber});
}

void ClientWorld::SetMinionUnused(uint8_t cardNumber) {
    Log::Info("Client -> Server SetMinionUnused {}", cardNumber);
    NetworkMessageHelper::Post(*this, Game::DestroyNotUsedCard{.slot = cardNumber});
}

void ClientWorld::SaveMinionPosition(uint8_t cardNumber, Vec2 resultPosition) {
    Log::Info("Client -> Observer ModifyStartPosition {} ({}, {})", cardNumber, resultPosition.x, resultPosition.y);
    // A profile command, unlike its neighbours. Post takes the server from the record's kType, not
    // from the calling method.
    NetworkMessageHelper::Post(*this, Database::ProfileCommand::StorePosition{
                                          .slot = cardNumber, .x = resultPosition.x, .y = resultPosition.y});
}

void ClientWorld::DestroyAllMinionData() { Destroy(With<Database::MinionData>()); }

void ClientWorld::StartLocalBattle() { Create(TutorialBattleReadyRequest{}); }

void ClientWorld::LocalBattlePlayerReady() { Create(BattlePlayerReadyRequest{}); }

void ClientWorld::DropGameServerConnection() {
    // Disconnect comes first because the connection id lives in the component that the Destroy
    // calls below take away.
    for (const Entity entity : With<Server::ServerConnectionClient>().Entities()) {
        GameServerTransport().Disconnect(Get<Server::ServerConnectionClient>(entity).connection);
    }
    Destroy(With<Server::ServerConnectionRequest>());
    Destroy(With<Server::ServerConnectionClient>());
    // Unsent game-server messages go too, so none of them is carried over to the next connection.
    // Observer messages have another tag and stay.
    Destroy(With<NetworkMessageRaw>().And<Server::ServerMessageTag>());
}

void SendMessageSystem::OnCreate() { RequireForUpdate(ConnectedQuery(world())); }

void SendMessageSystem::OnUpdate() {
    ClientWorld& world = ClientOf(*this);
    const auto connected = ConnectedQuery(world).Entities();
    // Keeps front() below from being called on an empty list.
    if (connected.empty()) return;
    const Engine::ConnectionId connection = world.Get<Server::ServerConnectionClient>(connected.front()).connection;
    Engine::CommandBuffer& ending = world.GetOrCreateSystem<EndSimulationCommands>().CreateCommandBuffer();
    for (const Entity entity : world.With<NetworkMessageRaw>().And<Server::ServerMessageTag>().Entities()) {
        const auto result = world.Get<NetworkMessageRaw>(entity).Send(world.platform(), world.GameServerTransport(),
                                                                      Engine::Channel::Reliable, connection);
        // With A, B and C queued and B refused, A is destroyed while B and C stay, and the next
        // update starts again at B. Skipping B instead would let C overtake it.
        if (result == Database::SendResult::Refused) break;  // this one and every later one wait, in order
        ending.Destroy(entity);
    }
}

// Takes the action only if the slot is free; a second call before OnUpdate has relayed the first
// returns false and leaves Act untouched. Height is dropped: (3, 1, 7) is kept as (3, 7).
bool SpawnMessageSystem::Hold(bool isSkill, uint8_t id, Vec3 position) {
    if (Acted) return false;
    Act = NextAction{isSkill, id, Vec2(position.x, position.z)};
    Acted = true;
    return true;
}

void SpawnMessageSystem::OnUpdate() {
    ClientWorld& world = ClientOf(*this);
    // A held action is not discarded while the player's entity is absent: Acted stays true, so the
    // action waits and further ones are turned down.
    if (!Acted || !world.With<Database::BattlePlayer>().And<BattlePlayerOwner>().Any()) return;
    Log::Info("{}{}", Act.isSkill ? "Playing skill - " : "Playing card - ", Act.CardID);
    world.ActionPlay(Act.isSkill ? PlayerGameMessage::ActionSkill : PlayerGameMessage::ActionCard, Act.CardID,
                     Act.Position);
    // Frees the slot for the next Hold, after Act has been read.
    Acted = false;
}

}  // namespace Tarvex::Client
