#pragma once

#include <cstdint>

#include "data/database/loot_tables.h"
#include "data/profile/profile_records.h"

namespace Tarvex::Client {

/// The state of one reward cell of a battle pass level.
enum class BattlePassRewardState : int32_t {
    Locked = 0,
    LockedPremium = 1,
    Collected = 2,
    CurrentCollected = 3,
    Active = 4,
    ActiveTimer = 5,
    Current = 6,
    CurrentTimer = 7,
};

/// What a reward cell shows.
enum class BattlePassRewardType : int32_t { Empty = 0, Soft = 1, Hard = 2, Shards = 3, Cards = 4, LootBox = 5 };

/// The numbers of the battle pass that its window, levels and menu button share. S is the stars a level takes,
/// n the season's level count; a zero S or n gives 0 wherever it would divide.
namespace PassProgress {

/// floor(stars / S): the level reached; 0 without a level size or with negative stars.
int32_t ReachedLevel(int32_t stars, uint8_t starsOnLevel);

/// The top panel's next level and the stars shown in it.
struct TopPanelNumbers {
    int32_t nextLevel = 0;
    int32_t stars = 0;
};
TopPanelNumbers TopPanel(int32_t stars, uint8_t starsOnLevel, int32_t levelCount);

/// min((level + 1) / maxLevel + starsInLevel / (maxLevel × S), 1), in single precision.
float SliderFill(int32_t starsInLevel, int32_t level, int32_t maxLevel, uint8_t starsOnLevel);

/// The content's x that brings the first collectable level `active` (with `starsInLevel` of the current level)
/// into view: 0 near the start of the strip.
float ScrollTargetX(int32_t active, int32_t count, float contentWidth, float viewWidth, int32_t starsInLevel,
                    uint8_t starsOnLevel);

/// The menu button's level, counted from 1, and the stars inside it, from the stars that the bar already shows.
struct ButtonLevel {
    uint8_t level = 0;
    uint8_t stars = 0;
};
ButtonLevel ButtonLevelStars(int32_t stars, int32_t held, uint8_t starsOnLevel, int32_t levelCount);

/// The reached levels below `currentLevel` (clamped to n − 1) whose free reward, or with the premium pass whose
/// premium reward, is still to take.
int32_t CollectableLevels(Database::PlayerProfileBattlePass pass, int32_t currentLevel, int32_t levelCount);

/// The menu bar after a battle: the hold it keeps for the stars' particles and the value it shows.
struct HeldBar {
    int32_t hold = 0;
    uint32_t shown = 0;
};
HeldBar BarWithHold(int32_t stars, int32_t held, uint8_t starsOnLevel);

/// The reward particles a claimed cell drops.
uint8_t ParticleCount(BattlePassRewardType type, const Database::BinaryReward& reward);

/// The item a reward shows: the first of soft, hard, shards, loot box and cards.
BattlePassRewardType RewardType(const Database::BinaryReward& reward);

/// The two cells' states as a level is built.
struct LevelStates {
    BattlePassRewardState free = BattlePassRewardState::Locked;
    BattlePassRewardState premium = BattlePassRewardState::Locked;
    /// The level's day has not come: its cells count down.
    bool counting = false;
};
/// `dayAhead`: the level's unlock moment is still to come.
LevelStates BuildStates(int32_t level, int32_t playerLevel, bool freeTaken, bool premiumTaken, bool premiumBought,
                        bool dayAhead);

}  // namespace PassProgress

}  // namespace Tarvex::Client
