/*
 * Decides whether a battle pass reward may be taken, marks it as taken and hands it out.
 * ClaimPassLevel looks up the running season, lets MayClaim check the request against it without
 * changing the profile, and only then calls MarkTaken and gives the reward. A refusal therefore
 * leaves the profile untouched.
 */
#include "devserver/observer/pass_commands.h"

#include <chrono>
#include <optional>

#include "data/database/settings.h"
#include "data/wire/message_types.h"
#include "devserver/observer/rewards.h"

namespace Tarvex::Server {

namespace {

constexpr std::chrono::hours kDay{24};

/// Whether the profile may take that reward now.
bool MayClaim(bool free, uint16_t level, const Database::BinaryBattlePass& season,
              Database::PlayerProfileBattlePass& pass, uint8_t starsOnLevel, Engine::UtcTime now) {
    // The range check comes before the cast, since level 257 would otherwise pass as level 1. A
    // zero star count is refused here because the next line divides by it.
    if (level > UINT8_MAX || !season.tresures.Contains(static_cast<uint8_t>(level)) || starsOnLevel == 0) return false;
    // Whole levels count: at 10 stars a level, 59 stars reach level 5 but not 6.
    if (pass.stars() / starsOnLevel < level) return false;
    // Level 3 opens 72 hours after the season starts.
    if (now < season.timeStart + kDay * level) return false;
    if (!free && !pass.isPremiumBought()) return false;
    return free ? !pass.HasFreeReward(level) : !pass.HasPremiumReward(level);
}

void MarkTaken(bool free, uint16_t level, Database::PlayerProfileBattlePass& pass) {
    auto& items = pass.battlePasses();
    if (!items.ContainsKey(level)) items.Add(level, Database::PlayerBattlePassItem{});
    Database::PlayerBattlePassItem* item = items.GetByIndex(level);
    if (free) {
        item->free(true);
    } else {
        item->premium(true);
    }
}

}  // namespace

void ClaimPassLevel(bool free, uint16_t level, Database::PlayerProfileInstance& profile, Database::DesignData& design,
                    Engine::Random& random, Engine::UtcTime now, CommandOutcome& outcome) {
    const std::optional<Database::BinaryBattlePass> season = design.shop.BattlePass().GetCurrent(now);
    const auto settings = design.components.First<Database::BaseGameSettings>();
    const uint8_t perLevel = settings.bp_stars_on_level;
    if (!season || !MayClaim(free, level, *season, profile.battlePass, perLevel, now)) {
        outcome.refusal = Database::CommandError::LootRefused;
        return;
    }
    // The lookup can be dereferenced because MayClaim has confirmed that the season contains this
    // level.
    const Database::BinaryBattlePassTreasure& treasure = *season->tresures.Find(static_cast<uint8_t>(level));
    const uint16_t rewardIndex = free ? treasure.free : treasure.pay;
    MarkTaken(free, level, profile.battlePass);
    const Database::BinaryReward* reward = design.rewards.Find(rewardIndex);
    if (!reward) return;
    Database::BinaryReward rest = *reward;
    if (rest.lootbox != 0) {
        if (const Database::BinaryLoot* loot = design.loots.Find(rest.lootbox)) {
            const LootSource source{Database::LootSourceType::BattlePass,
                                    Database::CurrencyChangeSourceType::BattlePass, rewardIndex};
            outcome.loot = OpenLoot(*loot, profile, design, random, source, outcome);
        }
        // The box has been dealt with above, so the copy passed on carries just the rest of the
        // reward.
        rest.lootbox = 0;
    }
    GrantReward(rest, profile, design, Database::CurrencyChangeSourceType::BattlePass, rewardIndex, outcome);
}

}  // namespace Tarvex::Server
