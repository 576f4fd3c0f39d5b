/*
 * Gives access to the loot and reward tables held by the DesignData singleton, and derives titles,
 * skip prices and reward types from their records.
 */
#include "data/database/loot_tables.h"

#include <cmath>

#include "data/database/design_data.h"
#include "data/database/locales.h"
#include "engine/core/math.h"

namespace Tarvex::Database {

Loots& Loots::Instance() { return DesignData::Instance().loots; }
Rewards& Rewards::Instance() { return DesignData::Instance().rewards; }

std::string BinaryLoot::GetTitle() const { return Locales::Get(title); }

// Rounds any started shard up: at 10 minutes per shard, 601 seconds is about 1.002 shards and
// costs 2.
uint16_t Loots::PriceToSkip(float secondsToOpen, const LootSettings& settings) {
    const float shards = secondsToOpen / 60.f / static_cast<float>(settings.minutes_per_shard);
    return CeilToInt<uint16_t>(shards);
}

RewardType BinaryReward::Type() const {
    if (lootbox != 0) return RewardType::LootBox;
    if (!cards.empty()) return RewardType::Card;
    if (soft != 0) return RewardType::Soft;
    if (hard != 0) return RewardType::Hard;
    return RewardType::Default;
}

}  // namespace Tarvex::Database
