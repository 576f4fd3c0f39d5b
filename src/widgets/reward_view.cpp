/*
 * Shows a reward's picture on a checkpoint icon and switches its effects as the reward becomes
 * collectable and is collected. SetRewardView comes first, since it puts the state back to
 * Regular; SetCanCollect or SetCollected then sets the state to show.
 */
#include "widgets/reward_view.h"

#include <stdexcept>

#include "client/app/settings_assets.h"
#include "data/database/loot_tables.h"
#include "data/database/records.h"
#include "engine/scene/object.h"
#include "widgets/picture.h"

namespace Tarvex::Client {

namespace {
/// The loot-box icon shown for a box whose own name has none.
constexpr std::string_view kFallbackBoxIcon = "Common_lvl2_";
}  // namespace

void RewardViewBehaviour::Describe(Engine::Schema<RewardViewBehaviour>& s) {
    s.Field("CheckMart", &RewardViewBehaviour::CheckMart);
    s.Field("icon", &RewardViewBehaviour::icon);
    s.Field("Punch", &RewardViewBehaviour::Punch);
    s.Field("CanCollectGlow", &RewardViewBehaviour::CanCollectGlow);
}

void RewardViewBehaviour::SetRewardView(uint16_t index) {
    state_ = RewardIconState::Regular;
    EnableCollectableEffects(false);
    Database::BinaryReward reward;
    // Looked up before the picture is considered, so an unknown index throws even without an icon.
    if (!Database::Rewards::Instance().Get(index, reward)) {
        throw std::runtime_error("Can't find reward with id: " + std::to_string(index) + ".");
    }
    const VisualContent* visual = VisualContent::Instance();
    if (!visual || !icon) return;
    // Only one picture fits, and the first match wins: cards, soft, hard, then loot box. A reward
    // with both cards and soft shows the card. With none of them the icon keeps its picture.
    if (!reward.cards.empty()) {
        const Database::BinaryCardsReward& first = reward.cards.front();
        // A card id of 0 names no particular card; the rarity then comes from the entry itself.
        const CardRarity rarity =
            first.card != 0 ? Database::CardsSettings::GetRarity(first.card) : first.rarity_card.rarity;
        ShowPicture(*icon, visual->GetMiniCardIconRarity(rarity));
    } else if (reward.soft != 0) {
        ShowPicture(*icon, visual->GetCurrencyIcon(CurrencyType::Soft));
    } else if (reward.hard != 0) {
        ShowPicture(*icon, visual->GetCurrencyIcon(CurrencyType::Hard));
    } else if (reward.lootbox != 0) {
        SetBoxView(reward.lootbox);
    }
}

// Unlike SetRewardView, an unknown index is ignored here and the picture stays.
void RewardViewBehaviour::SetBoxView(uint16_t boxIndex) {
    Database::BinaryLoot loot;
    if (!Database::Loots::Instance().Get(boxIndex, loot) || !icon) return;
    const VisualContent* visual = VisualContent::Instance();
    if (!visual) return;
    std::string address = visual->GetLootBoxIcon(loot.prefab);
    if (address.empty()) address = visual->GetLootBoxIcon(kFallbackBoxIcon);
    ShowPicture(*icon, address);
}

void RewardViewBehaviour::SetCanCollect() {
    state_ = RewardIconState::Collectable;
    EnableCollectableEffects(true);
}

void RewardViewBehaviour::SetCollected(bool collected) {
    // Has to be tested before the state is overwritten below.
    if (state_ == RewardIconState::Collectable) EnableCollectableEffects(false);
    state_ = RewardIconState::Collected;
    if (CheckMart) CheckMart->SetActive(collected);
}

// Either effect may be missing from the icon.
void RewardViewBehaviour::EnableCollectableEffects(bool on) {
    if (Punch) Punch->SetEnabled(on);
    if (CanCollectGlow) CanCollectGlow->SetActive(on);
}

}  // namespace Tarvex::Client
