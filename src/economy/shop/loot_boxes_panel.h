#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/database/shop_tables.h"
#include "economy/shop/shop_panel.h"
#include "widgets/loot_box_view.h"

namespace Tarvex::Client {

/// The shop's loot boxes (ShopMenuType::LootBoxes): first the box given for a rewarded advert, then the market
/// boxes of the player's arena, cheapest first, one tile per template. A market box is bought through the shop's
/// loot-box pop-up; the advert box plays the advert and opens.
class ShopLootBoxesPanelBehaviour : public ShopPanelBehaviour {
public:
    static void Describe(Engine::Schema<ShopLootBoxesPanelBehaviour>& s);

    void InitData() override;
    void ClearData() override;
    float GetChestSectionParent() const { return chestsSectionParent ? chestsSectionParent->GetSectionPosition() : 0; }
    void OnOfferBuyButtonClick(uint16_t offerIndex, BasicOfferBehaviour* offerBehaviour);
    const std::vector<Engine::Ref<LootBoxOfferBehaviour>>& offers() const { return createdOffers; }

    /// The market boxes that the panel shows to a player in arena `arenaNumber` (from 0), in order: those of the
    /// next arena number with a price, cheapest first, equal prices in table order.
    static std::vector<Database::BinaryMarketLoot> MarketBoxes(const Database::MarketLoots& table,
                                                               uint16_t arenaNumber);

    std::vector<std::string> chestsOfferPrefabs;
    Engine::Ref<BasicSectionBehaviour> chestsSectionParent;
    Engine::Ref<Engine::Object> sectionParent;

private:
    void CreateOffer(const Database::BinaryMarketLoot& offer, const std::string& prefab);
    void TakeAdvertBox(LootBoxOfferBehaviour& tile);

    std::vector<Engine::Ref<LootBoxOfferBehaviour>> createdOffers;
};

}  // namespace Tarvex::Client
