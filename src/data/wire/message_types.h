#pragma once

#include <cstdint>

#include "data/database/arena_tables.h"  // MatchmakingType, shared with the design tables
#include "data/database/locales.h"       // Language

// The vocabulary of both server protocols. Every value here is one byte on the wire.
namespace Tarvex::Database {

/// Message types of the game server.
enum class PlayerGameMessage : uint8_t {
    Alive = 1,
    Disconnect = 2,
    Authorization = 3,
    PlayerPrepare = 4,
    PlayerReady = 5,
    PlayerReadyToBattle = 6,
    BattleInstance = 7,
    BattleSnapshot = 8,
    BattleBegin = 9,
    BattleFinish = 10,
    ActionCard = 11,
    ActionSkill = 12,
    ActionRage = 13,
    ReadProfileData = 14,
    BattleClose = 15,
    PlayerActionFailed = 16,
    TutorialTap = 17,
    TutorialSnapshot = 18,
    SandboxMinionRequest = 19,
    ExitSandbox = 20,
    Pause = 21,
    Resume = 22,
    FastKillHero = 23,
    MinionSnapshot = 24,
    EffectSnapshot = 25,
    ActivateAutoSkills = 26,
    SetStartMinionPos = 27,
    MoveMinionOnStart = 28,
    DestroyNotUsedCard = 29,
    PlayerTap = 253,
    Training = 254,
    ActionDebugCard = 255,
};

/// Message types of the observer server. They never overlap the game server's, so one byte names the protocol too.
enum class ObserverPlayerMessage : uint8_t {
    Alive = 51,
    Disconnect = 52,
    Authorization = 53,
    Matchmaking1x1 = 54,
    Matchmaking2x2 = 55,
    MatchmakingCancel = 56,
    MatchmakingError = 57,
    Campaign = 58,
    BattleReady = 59,
    BattleExit = 60,
    ProfileInit = 61,
    UserCommand = 62,
    EnterBattle = 63,
    BattleMissionResult = 64,
    BattleRatingResult = 65,
    OpenLootResult = 66,
    RequestError = 67,
    Reward = 68,
    MissionFinish = 69,
    TutorialUpdate = 70,
    Tutorial = 71,
    UpdatedProfile = 72,
    LevelUp = 73,
    Sandbox = 74,
    PaymentResult = 75,
    TutorialStepUpdate = 76,
    BattleBotxBot = 77,
    CurrencyChangeEvent = 78,
    Error = 79,
    UpdateTime = 80,
};

/// Whether a type byte names a message of the game server's protocol (1 to 29, 253 to 255).
constexpr bool IsGameMessage(uint8_t type) {
    return (type >= static_cast<uint8_t>(PlayerGameMessage::Alive) &&
            type <= static_cast<uint8_t>(PlayerGameMessage::DestroyNotUsedCard)) ||
           type >= static_cast<uint8_t>(PlayerGameMessage::PlayerTap);
}

/// Whether a type byte names a message of the observer server's protocol (51 to 80).
constexpr bool IsObserverMessage(uint8_t type) {
    return type >= static_cast<uint8_t>(ObserverPlayerMessage::Alive) &&
           type <= static_cast<uint8_t>(ObserverPlayerMessage::UpdateTime);
}

/// The command group of a profile command (message 62); the design tables also name a daily quest's action with it.
enum class UserCommandType : uint8_t {
    DeckUpdate = 0,
    HeroUpdate = 1,
    LootUpdate = 2,
    ArenaUpdate = 3,
    AccountUpdate = 4,
    ShopUpdate = 5,
    BattlePass = 6,
    Analytics = 7,
    UpdateAppVersion = 8,
    RateUsWindow = 9,
    Advertising = 10,
};

/// The operation of group LootUpdate.
enum class LootCommandType : uint8_t { Open = 0, Reward = 1, Skip = 2, Arrive = 3, Boost = 4 };

/// The operation of group Advertising.
enum class AdvertisingType : uint8_t { AdvertBoxInShop = 0, SoftExchange = 1, BoxTimerSkip = 2, FreeDailyDeal = 3 };

/// Why the observer refused a command (message 79); LootRefused: a loot-box command that the slot's box does not
/// allow (the box is missing, not ready, or no unlocking place is free).
enum class CommandError : int32_t {
    NotEnoughHard = 1,
    NotEnoughSoft = 2,
    NotEnougMana = 3,
    NotEnoughCard = 4,
    LootRefused = 5,
};

enum class CurrencyType : int32_t { Real = 0, Rating = 1, Soft = 2, Hard = 3, AccountExp = 4, HeroExp = 5 };

enum class CurrencyChangeSourceType : int32_t {
    Default = 0,
    LootBox = 1,
    ArenaReward = 2,
    BattlePass = 3,
    Battle = 4,
    ShopReward = 5,
    HeroUpgrade = 6,
    LootBoxSpeedUp = 7,
    CardUpgrade = 8,
    HeroBuy = 9,
    ShopOffer = 10,
    ShopAction = 11,
    ShopBank = 12,
    ShopLootBox = 13,
    DailyDeals = 14,
    CurrencyExchange = 15,
    MissionReward = 16,
    AdvertBox = 17,
};

enum class LootSourceType : int32_t { Default = 0, LootBox = 1, ArenaReward = 2, BattlePass = 3, Battle = 4, Shop = 5 };

/// The operand of game-server message 23.
enum class FastHeroKill : uint8_t { Our = 0, Enemy = 1 };

/// The state of the game-server connection inside the client; never on the wire.
enum class PlayerGameStatus : int32_t {
    Disconnected = 0,
    Connected = 1,
    Authorized = 2,
    Playing = 3,
    Finished = 4,
    Last = 5
};

}  // namespace Tarvex::Database
