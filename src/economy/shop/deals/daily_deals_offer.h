#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/profile/profile_records.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "widgets/card_view.h"
#include "widgets/loot_box_view.h"
#include "widgets/offers.h"

namespace Tarvex::Client {

class DailyDealsOfferBehaviour;

/// What a daily deal sells, shown inside its offer: an amount, and the coins, gems, card or box.
class DailyDealsBasicCardBehaviour : public Engine::Behaviour {
public:
    virtual void InitData(const Database::PlayerDailyDealsItem& item, DailyDealsOfferBehaviour& offer);
    /// "X" and the grouped text.
    void SetAmount(const std::string& text);

    Engine::Ref<Engine::Text> amount;
    Engine::Ref<DailyDealsOfferBehaviour> offerParent;
};

class DailyDealsCurrenciesCardBehaviour : public DailyDealsBasicCardBehaviour {
public:
    static constexpr std::string_view COINS_OFFER = "locale:835", GEMS_OFFER = "locale:832";
    static void Describe(Engine::Schema<DailyDealsCurrenciesCardBehaviour>& s);
    void InitData(const Database::PlayerDailyDealsItem& item, DailyDealsOfferBehaviour& offer) override;
};

/// A card deal: the card as the collection shows it, with the owned level and copies.
class DailyDealsCardBehaviour : public DailyDealsBasicCardBehaviour {
public:
    static void Describe(Engine::Schema<DailyDealsCardBehaviour>& s);
    void InitData(const Database::PlayerDailyDealsItem& item, DailyDealsOfferBehaviour& offer) override;
    /// Also on every profile update while the shop shows the deal.
    void UpdateCardData();

    Engine::Ref<CardViewBehaviour> viewBehaviour;
    Engine::Ref<CardTextDataBehaviour> cardText;
    std::optional<Database::BinaryCard> currentCard;
};

/// A box deal: the box itself, at 0.6 of its size.
class DailyDealsLootBoxCardBehaviour : public DailyDealsBasicCardBehaviour {
public:
    static constexpr float kBoxScale = 0.6f;
    static void Describe(Engine::Schema<DailyDealsLootBoxCardBehaviour>& s);
    void InitData(const Database::PlayerDailyDealsItem& item, DailyDealsOfferBehaviour& offer) override;
    /// Opening, or for a bought deal whose free repeat is gone, the full-slots look.
    static BoxState StateFor(const Database::PlayerDailyDealsItem& item, bool canFreeDailyOffer);
    LootBoxViewBehaviour* GetBox() const { return boxView.Get(); }

    Engine::Ref<Engine::Object> boxParent;
    Engine::Ref<LootBoxViewBehaviour> boxView;
};

/// One daily deal: its content, its price (or the free label) and its bought marking. The free deal, once taken,
/// can be taken again by an advert while the profile allows the repeat.
class DailyDealsOfferBehaviour : public BasicOfferBehaviour {
public:
    static constexpr std::string_view OFFER_TYPE_FREE = "type_free", OFFER_TYPE_REGULAR = "type_regular";
    static constexpr std::string_view kAdvertAlert = "locale:1684", kBoughtAlert = "locale:1459";

    static void Describe(Engine::Schema<DailyDealsOfferBehaviour>& s);

    /// The content template made under `cardParent`.
    DailyDealsBasicCardBehaviour* CreateCard(const std::string& address, const Database::PlayerDailyDealsItem& item);
    void SetBoughtState(bool isBought);
    void SetHardCurrencyPrice(bool isHard);
    void SetOfferType(std::string_view type) { offerType = type; }
    DailyDealsBasicCardBehaviour* GetCard() const { return currentCard.Get(); }
    /// After the advert repeat: the bought marking in place of the advert's.
    void SetViewAd();
    bool IsFree() const { return offerType == OFFER_TYPE_FREE; }

    Engine::Ref<Engine::Object> AdLayout, cardParent, boughtItems, freeLabelItems, coinsIcon, gemsIcon, buttonImage;
    Engine::Ref<Engine::UiImage> image;
    std::string boughtSprite;
    Database::PlayerDailyDealsItem offer;
    std::string offerType{OFFER_TYPE_REGULAR};
    Engine::Ref<DailyDealsBasicCardBehaviour> currentCard;
};

/// Whether a rewarded advert would repeat the free deal now: the profile allows it and an advert is ready.
bool FreeDealRepeatReady();

}  // namespace Tarvex::Client
