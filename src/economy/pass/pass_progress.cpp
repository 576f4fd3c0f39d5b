/*
 * Turns star totals, level sizes and reward records into the numbers and cell states that the
 * battle pass shows. The functions keep no state and touch no scene objects, so they can be called
 * in any order. ReachedLevel is the shared base: TopPanel and ButtonLevelStars both divide through
 * it, which gives them the same handling of a zero level size and of negative stars. Level indices
 * count from 0, except for the menu button's level, which counts from 1.
 */
#include "economy/pass/pass_progress.h"

#include <algorithm>

namespace Tarvex::Client::PassProgress {

using State = BattlePassRewardState;

namespace {

constexpr uint8_t kCardParticles = 5;
constexpr uint16_t kSoftPerParticle = 50;
constexpr uint16_t kHardPerParticle = 10;
constexpr uint16_t kShardsPerParticle = 5;

}  // namespace

int32_t ReachedLevel(int32_t stars, uint8_t starsOnLevel) {
    if (starsOnLevel == 0 || stars < 0) return 0;
    return stars / starsOnLevel;
}

TopPanelNumbers TopPanel(int32_t stars, uint8_t starsOnLevel, int32_t levelCount) {
    const int32_t reached = ReachedLevel(stars, starsOnLevel);
    TopPanelNumbers numbers;
    // The index stops at the last level. With 10 stars a level and 30 levels, 47 stars give level
    // 5 with 7 stars in it, while 300 stars give level 29 with a full 10 instead of an empty next
    // level.
    numbers.nextLevel = reached + 1 >= levelCount ? levelCount - 1 : reached + 1;
    numbers.stars = reached < levelCount ? stars - starsOnLevel * reached : starsOnLevel;
    return numbers;
}

float SliderFill(int32_t starsInLevel, int32_t level, int32_t maxLevel, uint8_t starsOnLevel) {
    if (maxLevel == 0 || starsOnLevel == 0) return 0;
    const float levels = static_cast<float>(maxLevel);
    // Whole levels plus the started part of one: level 4 of 10 with 5 of 10 stars gives 5/10 +
    // 5/100 = 0.55. At the last level the sum can pass 1, hence the clamp.
    const float fill = static_cast<float>(level + 1) / levels +
                       static_cast<float>(starsInLevel) / (levels * static_cast<float>(starsOnLevel));
    return std::min(fill, 1.f);
}

float ScrollTargetX(int32_t active, int32_t count, float contentWidth, float viewWidth, int32_t starsInLevel,
                    uint8_t starsOnLevel) {
    float share = 0;
    if (count != 0 && starsOnLevel != 0) {
        share = static_cast<float>(active) / static_cast<float>(count) +
                static_cast<float>(starsInLevel) / (static_cast<float>(count) * static_cast<float>(starsOnLevel));
    }
    const float half = viewWidth / 2;
    const float p = share * contentWidth - half;
    // The strip stays at 0 until the target point passes 0.625 of the view width, then that point
    // is centred. With a content of 2000 and a view of 800, a share of 0.2 (400) gives 0 and a
    // share of 0.5 (1000) gives -600.
    return 0.75f * half < half - p ? 0.f : -p;
}

ButtonLevel ButtonLevelStars(int32_t stars, int32_t held, uint8_t starsOnLevel, int32_t levelCount) {
    const int32_t shown = stars - held;
    ButtonLevel button;
    button.level = static_cast<uint8_t>(ReachedLevel(shown, starsOnLevel) + 1);
    button.stars =
        button.level >= levelCount ? starsOnLevel : static_cast<uint8_t>(shown - (button.level - 1) * starsOnLevel);
    return button;
}

int32_t CollectableLevels(Database::PlayerProfileBattlePass pass, int32_t currentLevel, int32_t levelCount) {
    // The bound is exclusive, and a level with both rewards waiting counts once.
    const int32_t last = std::min(currentLevel, levelCount - 1);
    int32_t count = 0;
    for (int32_t level = 0; level < last; ++level) {
        const auto key = static_cast<uint16_t>(level);
        if (!pass.HasFreeReward(key) || (pass.isPremiumBought() && !pass.HasPremiumReward(key))) ++count;
    }
    return count;
}

HeldBar BarWithHold(int32_t stars, int32_t held, uint8_t starsOnLevel) {
    HeldBar bar;
    if (starsOnLevel == 0) return bar;
    const int32_t rest = stars % starsOnLevel;
    if (held < 1) {
        bar.shown = static_cast<uint32_t>(std::max(rest, 0));
        return bar;
    }
    const auto before = static_cast<int16_t>(stars - held);
    // The hold is the distance from the old bar position to the new one. With 10 stars a level, 12
    // stars of which 5 are held give 2 - 7 = -5, and adding one level makes 5. With 47 stars the
    // result is still negative after that, so the plain difference 47 - 42 = 5 is taken.
    int32_t hold = rest - before;
    if (hold < 0) hold += starsOnLevel;
    if (hold < 0) hold = stars - before;
    bar.hold = hold;
    // Stars that exactly fill a level show a full bar while particles are held, not an empty one.
    bar.shown = rest == 0 ? starsOnLevel : static_cast<uint32_t>(std::max(rest, 0));
    return bar;
}

uint8_t ParticleCount(BattlePassRewardType type, const Database::BinaryReward& reward) {
    switch (type) {
        // Integer division drops the remainder: 120 soft gives 2 particles, and 49 gives none.
        case BattlePassRewardType::Soft: return static_cast<uint8_t>(reward.soft / kSoftPerParticle);
        case BattlePassRewardType::Hard: return static_cast<uint8_t>(reward.hard / kHardPerParticle);
        case BattlePassRewardType::Shards: return static_cast<uint8_t>(reward.shard / kShardsPerParticle);
        case BattlePassRewardType::Cards: return kCardParticles;
        default: return 0;
    }
}

BattlePassRewardType RewardType(const Database::BinaryReward& reward) {
    if (reward.soft != 0) return BattlePassRewardType::Soft;
    if (reward.hard != 0) return BattlePassRewardType::Hard;
    if (reward.shard != 0) return BattlePassRewardType::Shards;
    if (reward.lootbox != 0) return BattlePassRewardType::LootBox;
    if (!reward.cards.empty()) return BattlePassRewardType::Cards;
    return BattlePassRewardType::Empty;
}

LevelStates BuildStates(int32_t level, int32_t playerLevel, bool freeTaken, bool premiumTaken, bool premiumBought,
                        bool dayAhead) {
    LevelStates states;
    if (freeTaken) states.free = State::Collected;
    if (premiumTaken) states.premium = State::Collected;
    // Levels above the player's leave here, so they stay Locked or Collected and never count down.
    if (level > playerLevel) return states;
    if (states.free != State::Collected) states.free = State::Active;
    if (states.premium != State::Collected) states.premium = premiumBought ? State::Active : State::LockedPremium;
    if (dayAhead) {
        const State timer = level == playerLevel ? State::ActiveTimer : State::CurrentTimer;
        // The timer replaces whatever was chosen above, Collected and LockedPremium included, so
        // this block has to come last.
        states.free = states.premium = timer;
        states.counting = true;
    }
    return states;
}

}  // namespace Tarvex::Client::PassProgress
