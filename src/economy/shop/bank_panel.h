#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "data/database/shop_tables.h"
#include "economy/shop/shop_panel.h"
#include "engine/scene/field_codec.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "widgets/offers.h"

namespace Tarvex::Client {

/// A currency pack's tile: its amount and picture over the base tile's title and price.
class BankOfferBehaviour : public BasicOfferBehaviour {
public:
    static void Describe(Engine::Schema<BankOfferBehaviour>& s);

    /// A small "x", a space, and the amount grouped in threes.
    void SetAmount(const std::string& text);
    /// The picture of that name in the bank's currencies.
    void SetMainImage(const std::string& imageName);
    /// The effect's template, made under the picture.
    void SetMainImageVFX(const std::string& prefab);

    Engine::Ref<Engine::Text> amount;
    Engine::Ref<Engine::UiImage> mainImage;
};

/// A visual effect of the bank's tiles, chosen by the pack's picture name.
struct VFXData {
    std::string Name;
    std::string VFXPrefab;
};

/// The bank (ShopMenuType::Coins): coins packs, sold for gems after a confirmation, then gems packs, sold for money
/// through the store. Each purchase is one bank command; the bought tile drops its currency towards the counter.
class BankPanelBehaviour : public ShopPanelBehaviour {
public:
    /// The gems lie at the content's far end: the scroll clamps this to its minimum.
    static constexpr float kGemsSectionPosition = static_cast<float>(std::numeric_limits<int32_t>::min());
    static constexpr uint8_t kParticles = 10;

    static void Describe(Engine::Schema<BankPanelBehaviour>& s);

    void InitData() override;
    void SetOffersOrder() override;
    void ClearData() override;
    float GetGemsSectionPosition() const { return kGemsSectionPosition; }
    float GetCoinsSectionPosition() const { return 0; }
    float GetShardsSectionPosition() const {
        return shardsSectionParent ? shardsSectionParent->GetSectionPosition() : 0;
    }
    void OnOfferBuyButtonClick(uint16_t offerIndex, BasicOfferBehaviour* offerBehaviour);
    /// Starts a purchase; also what the purchase confirmation calls.
    void BuyItem(uint16_t offerIndex, BasicOfferBehaviour* offerBehaviour);
    void SetupShardsOffer(const Database::BinaryBank& offer);
    const std::vector<Engine::Ref<BankOfferBehaviour>>& offers() const { return createdOffers; }

    std::string gemsOfferPrefab1, gemsOfferPrefab2, coinsOfferPrefab1, coinsOfferPrefab2, shardsOfferPrefab;
    Engine::Ref<Engine::Object> gemsSection1, gemsSection2, gemsSection3, coinsSection1, coinsSection2, coinsSection3;
    Engine::Ref<BasicSectionBehaviour> gemsSectionParent, coinsSectionParent, shardsSectionParent;
    std::vector<VFXData> VFXDataList;

private:
    void CreateOffer(const Database::BinaryBank& offer, const std::string& prefab, BasicSectionBehaviour* section,
                     Engine::Object* rectangle);
    void BuyOffer(const Database::BinaryBank& pack, BasicOfferBehaviour* tile, const std::string& receipt);
    void CollectOferrsParticles();

    std::string nameOffer;
    std::vector<Engine::Ref<BankOfferBehaviour>> createdOffers;
    std::optional<Database::BinaryBank> pendingOffer;
    Engine::Ref<BasicOfferBehaviour> pendingOfferBehaviour;
};

}  // namespace Tarvex::Client

template <>
struct Tarvex::Engine::FieldCodec<Tarvex::Client::VFXData> : PlainFieldCodec<Tarvex::Client::VFXData> {
    /// {Name: picture name, VFXPrefab: template}.
    static void Read(Tarvex::Client::VFXData& value, const ContentNode& node, LoadContext& context);
};
