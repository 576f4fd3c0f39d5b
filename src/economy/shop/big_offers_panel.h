#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/database/loot_tables.h"
#include "data/database/shop_tables.h"
#include "economy/shop/shop_panel.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "widgets/loot_box_view.h"
#include "widgets/offers.h"

namespace Tarvex::Client {

/// One reward of a special offer's tile: an amount with its picture, or a loot box.
class BigOffersItemBechaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BigOffersItemBechaviour>& s);

    /// "X" and the text.
    void SetAmount(const std::string& text);
    /// The picture of that name in the bank's currencies.
    void SetImage(const std::string& imageName);
    /// Hides the picture and loads the box's model under `content`, opening, at `scale`.
    void SetChest(const Database::BinaryLoot& loot, float scale);
    Engine::Transform* GetCoinView() const { return &transform(); }
    Engine::Transform* GetHardView() const { return &transform(); }
    LootBoxViewBehaviour* GetLootBoxView() const { return boxView.Get(); }
    void Clear();
    void SetCard() {}

    Engine::Ref<Engine::Text> amount;
    Engine::Ref<Engine::UiImage> mainImage;
    Engine::Ref<Engine::Object> content;
    Engine::Ref<LootBoxViewBehaviour> boxView;
};

/// A special offer's tile: its title, "Arena" and a number, and its reward items in order.
class BigOffersOfferBehaviour : public BasicOfferBehaviour {
public:
    static constexpr const char* IMAGE_SOFT = "Soft_1";
    static constexpr const char* IMAGE_HARD = "Hard_2";
    /// A box shares its tile with both currencies at this scale, else it is shown at kChestScale.
    static constexpr float kChestScaleWithCurrencies = 0.7f, kChestScale = 0.5f;

    static void Describe(Engine::Schema<BigOffersOfferBehaviour>& s);

    void SetArena(const std::string& text);
    void SetType(const std::string& text) { SetArena(text); }
    void CreateItems(const Database::BinaryReward& reward);
    void ClearData();

    Engine::Ref<Engine::Text> arena;
    std::vector<Engine::Ref<Engine::Object>> rewardParents;
    std::string itemPrefab;
    std::vector<Engine::Ref<BigOffersItemBechaviour>> createdItems;
    Engine::Ref<BigOffersItemBechaviour> itemCoin, itemHard, itemLootBox;

private:
    BigOffersItemBechaviour* MakeItem(size_t parent);
};

/// The special offers (ShopMenuType::BigOffers) still on sale: bundles of coins, gems and a box for real money. A
/// purchase sends the offer with its receipt, drops the currencies' particles and, for a box, claims it a moment
/// later and opens it.
class BigOffersPanelBehaviour : public ShopPanelBehaviour {
public:
    static constexpr uint8_t kParticles = 10;

    static void Describe(Engine::Schema<BigOffersPanelBehaviour>& s);

    void InitData() override;
    void ClearData() override;
    void ReDrawPanel();
    void OnOfferBuyButtonClick(uint16_t offerIndex, BasicOfferBehaviour* offerBehaviour);
    const std::vector<Engine::Ref<BigOffersOfferBehaviour>>& offers() const { return createdOffers; }
    bool locked() const { return clickLocked; }

    std::vector<std::string> bigOffersPrefabs;
    std::vector<Engine::Ref<Engine::Object>> bigOffersSectionsPrefabs;

private:
    void CreateOffer(const Database::BinaryAction& action, const std::string& prefab, Engine::Object* rectangle,
                     const Database::BinaryReward& reward);
    void BuyItem(uint16_t offerIndex, BasicOfferBehaviour* tile);
    void BuyOffer(const Database::BinaryAction& offer, const Engine::Ref<BigOffersOfferBehaviour>& tile,
                  const std::string& receipt);
    void CollectOferrsParticles();
    /// The claim has gone: opens the tile's box when the tile is still shown, or redraws the panel.
    void AfterOfferWait();
    void CollectLootBox();

    std::vector<Engine::Ref<BigOffersOfferBehaviour>> createdOffers;
    bool clickLocked = false;
    std::optional<Database::BinaryAction> pendingOffer;
    Engine::Ref<BigOffersOfferBehaviour> pendingOfferBehaviour;
    std::optional<Database::BinaryReward> binaryReward;
};

}  // namespace Tarvex::Client
