#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "data/wire/command_io.h"
#include "data/wire/message_types.h"
#include "data/wire/network_message_raw.h"
#include "engine/ecs/world.h"

namespace Tarvex::Client {

class ClientWorld;

/// An incoming message of either server as an entity: its type byte and its payload with the cursor at the first
/// payload byte. A game-server disconnect notice carries its reason (10 finished, 2 lost) as `protocol`.
///
/// The static operations build the outgoing observer messages: each fills one command record (data/wire), posts it
/// as an entity with ObserverMessageTag, and returns. Nothing is validated; values go out as given. A posted message
/// leaves once the observer connection has sent its authorisation; without internet it is lost.
struct NetworkMessageHelper {
    uint8_t protocol = 0;
    Database::NetworkMessageRaw data;

    /// Posts `message` (its first `size` bytes) for the observer server.
    static void PostToObserver(Engine::World& world, const Database::NetworkMessageRaw& message);
    /// Posts `message` for the game server.
    static void PostToGameServer(Engine::World& world, const Database::NetworkMessageRaw& message);
    /// Writes `command` and posts it for the server that its type names: ObserverMessageTag for the observer's
    /// messages, ServerMessageTag for the game server's. False, posting nothing, when a text of it does not fit.
    template <Database::Command T>
    static bool Post(Engine::World& world, const T& command) {
        constexpr bool forGameServer =
            std::same_as<std::remove_cvref_t<decltype(T::kType)>, Database::PlayerGameMessage>;
        return PostComposed(world, Database::Compose(command), forGameServer);
    }

    /// 54; then the opponent search starts.
    static void Battle1x1(ClientWorld& world);
    /// 77.
    static void BattleBotxBot(ClientWorld& world);
    /// 56; then the mission-start event fires.
    static void CancelBattle1x1(ClientWorld& world);
    /// 58 {campaign, mission}; then the mission-start event fires.
    static void Campaign(ClientWorld& world, uint16_t campaign, uint16_t mission);
    /// 71 {tutorial}; then the mission-start event fires.
    static void Tutorial(ClientWorld& world, uint16_t tutorial);
    /// 74; then the mission-start event fires.
    static void Sandbox(ClientWorld& world);
    /// 60.
    static void BattleExit(ClientWorld& world);
    /// 70 {hard, soft, menu, scenarioIndex, step, player}, logged first.
    static void UpdateTutorialState(ClientWorld& world, uint16_t hard, uint16_t soft, int32_t menu,
                                    uint16_t scenarioIndex, uint16_t step, uint32_t player);
    /// 72: asks for the whole profile.
    static void RequestForUpdatedProfile(ClientWorld& world);
    /// 62 {0, 0, newDeck}.
    static void ChangeDeck(ClientWorld& world, uint8_t newDeck);
    /// 62 {0, 5, sortID}.
    static void NextSort(ClientWorld& world, uint8_t sortID);
    /// 62 {0, 1, sid1, sid2}: sid1 taken out, sid2 put in.
    static void ChangeCardInDeck(ClientWorld& world, uint16_t sid1, uint16_t sid2);
    /// 62 {0, 4, heroSID}; the deck index is not sent.
    static void SelectDeckHero(ClientWorld& world, uint8_t deckIndex, uint16_t heroSID);
    /// 62 {1, 0, index}.
    static void UpgradeHero(ClientWorld& world, uint16_t index);

private:
    static bool PostComposed(Engine::World& world, const Database::NetworkMessageRaw& message, bool forGameServer);
};

}  // namespace Tarvex::Client
