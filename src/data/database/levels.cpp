/*
 * Answers what the next level of a card, a hero or an account costs, from a table with one row a
 * level. The cost queries compare with MaxLevel first and then fetch a row through
 * GetCountFromLevel, where kUnaffordable marks a price that cannot be told. The top level and the
 * cards' start levels come from the settings components, fetched on first use and then kept.
 */
#include "data/database/levels.h"

#include <fmt/format.h>

#include <cmath>

#include "data/database/design_data.h"
#include "data/game_debug.h"
#include "engine/core/enum_names.h"

namespace Tarvex::Database {
namespace {

std::string TypeName(UpgradeCostType type) {
    const std::string_view name = EnumName(type);
    return name.empty() ? std::to_string(static_cast<int32_t>(type)) : std::string(name);
}

}  // namespace

float BinaryLevelField::_value(uint8_t level) const {
    // Each step rounds, so the change builds on whole numbers. With value 22, percent 10 and an
    // increase, level 2 gives 22 + 2 = 24 and level 3 gives 24 + 2 = 26, where unrounded steps
    // would reach 26.62. Levels 0 and 1 both give the rounded base value.
    float result = std::nearbyint(value);
    for (int step = 1; step < level; ++step) {
        const float change = std::nearbyint(result * percent * 0.01f);
        if (type == BinaryPercentType::Increse) result += change;
        if (type == BinaryPercentType::Decrese) result -= change;
    }
    return result;
}

uint32_t BinaryLevel::GetCountToUpgrade(UpgradeCostType type) const {
    switch (type) {
        case UpgradeCostType::CardsCount: return cards_count;
        case UpgradeCostType::CardsSoft: return cards_soft;
        case UpgradeCostType::CardsAccountExp: return cards_account;
        case UpgradeCostType::ExpAccount: return account_exp;
        case UpgradeCostType::HeroSoft: return hero_soft;
        case UpgradeCostType::ExpAccountHero: return account_exp_hero;
    }
    GameDebug::LogError("Unknown LevelCountUpgradeType.");
    return 0;
}

Levels& Levels::Instance() { return DesignData::Instance().levels; }

const DesignData& Levels::Data() const { return data_ ? *data_ : DesignData::Instance(); }

bool Levels::Get(uint8_t level, BinaryLevel& record) const {
    const BinaryLevel* found = _dict.Find(level);
    record = found ? *found : BinaryLevel{};
    return found != nullptr;
}

uint8_t Levels::MaxLevel() {
    // 0 stands for "not fetched yet", so a setting of 0 is looked up again on each call.
    if (maxLevel == 0) maxLevel = Data().components.First<BaseGameSettings>().maxLevel;
    return maxLevel;
}

CardsSettings Levels::CardsSettings() {
    // The legendary start level serves as the mark here: while it is 0, the settings count as not
    // fetched.
    if (cardsSettings.startLevel.legendary == 0) cardsSettings = Data().components.First<Database::CardsSettings>();
    return cardsSettings;
}

bool Levels::GetCountFromLevel(uint8_t level, UpgradeCostType type, uint32_t& result) const {
    // Set before the lookup, so that a missing row and a row holding this value fail the same test
    // below.
    result = kUnaffordable;
    if (const BinaryLevel* row = _dict.Find(level)) result = row->GetCountToUpgrade(type);
    if (result != kUnaffordable) return true;
    GameDebug::LogError(
        fmt::format("Level not found. Try to found level number: {} with type: {}.", level, TypeName(type)));
    return false;
}

// A missing row is logged and priced beyond reach: a cost of 0 would make the upgrade free.
uint32_t Levels::GetToUpgradeCount(uint8_t level, UpgradeCostType type) {
    // This also keeps the next line in range: a level below a one-byte maximum is at most 254, so
    // adding 1 cannot wrap.
    if (level >= MaxLevel()) return 0;
    const uint8_t next = static_cast<uint8_t>(level + 1);
    uint32_t result = 0;
    if (GetCountFromLevel(next, type, result)) return result;
    GameDebug::LogError(
        fmt::format("Not Founded info for new Level UpgradeCount. NextLevel: {}, type: {}.", next, TypeName(type)));
    return kUnaffordable;
}

uint32_t Levels::GetCountToUpgradeCard(uint16_t cardID, uint8_t currentCardLevel, UpgradeCostType type) {
    if (currentCardLevel >= MaxLevel()) return 0;
    int tableLevel = currentCardLevel + 1;
    if (type == UpgradeCostType::CardsCount) {
        const Database::CardsSettings settings = CardsSettings();
        // Card copies are counted in steps from the rarity's start level, with row 2 as the first
        // upgrade. With a start level of 3, a card at level 3 reads row 2 and one at level 5 reads
        // row 4; a card at level 0 gives −1.
        tableLevel = currentCardLevel - settings.GetStartLevel(CardsSettings::GetRarity(cardID, Data().cards)) + 2;
    }
    // A card below its start level would wrap round to a far row; it has no row at all.
    uint32_t result = 0;
    if (tableLevel >= 0 && tableLevel <= UINT8_MAX &&
        GetCountFromLevel(static_cast<uint8_t>(tableLevel), type, result)) {
        return result;
    }
    GameDebug::LogError(
        fmt::format("Not Founded info for new Level CardID: {}. currentCardLevel: {}, type: {}, nextLevel: {}. ",
                    cardID, currentCardLevel, TypeName(type), tableLevel));
    return kUnaffordable;
}

}  // namespace Tarvex::Database
