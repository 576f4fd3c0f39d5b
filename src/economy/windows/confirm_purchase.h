#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "client/ui/window_manager.h"
#include "data/database/shop_tables.h"
#include "data/profile/profile_records.h"
#include "economy/loot/loot_window.h"
#include "economy/shop/bank_panel.h"
#include "economy/shop/shop_window.h"
#include "engine/animation/animator.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "widgets/offers.h"

namespace Tarvex::Client {

/// What the confirmation's buy button hands back to the panel that asked: the offer's index and tile.
using ConfirmedPurchase = ShopOfferClick;

/// The item shown in the confirmation: a daily deal or a bank pack.
class ConfirmPurchaseBasicCardBehaviour : public Engine::Behaviour {
public:
    void InitData(const Database::PlayerDailyDealsItem& item);
    void InitData(const Database::BinaryBank& item);

    Database::PlayerDailyDealsItem data;
    Database::BinaryBank bankData;

protected:
    virtual void UpdateData() {}
};

/// A daily deal shown as its reward card: the card and its copies, or the coins or gems it pays.
class ConfirmPurchaseCardBehaviour : public ConfirmPurchaseBasicCardBehaviour {
public:
    static constexpr uint8_t kIndexInGrid = 1;
    static void Describe(Engine::Schema<ConfirmPurchaseCardBehaviour>& s);

    /// How a deal's reward card is made: a card deal shows its card, a coins or gems deal the currency (index 0).
    struct CardOf {
        uint16_t index = 0;
        uint32_t count = 0;
        LootCardType type = LootCardType::Cards;
    };
    static CardOf RewardCardOf(const Database::PlayerDailyDealsItem& item);

    Engine::Ref<LootCardBehaviour> lootCard;

protected:
    void UpdateData() override;
};

/// A bank pack shown as its bank tile.
class ConfirmPurchaseCurrencyBehaviour : public ConfirmPurchaseBasicCardBehaviour {
public:
    static void Describe(Engine::Schema<ConfirmPurchaseCurrencyBehaviour>& s);

    Engine::Ref<BankOfferBehaviour> bankOffer;

protected:
    void UpdateData() override;
};

/// The pop-up that shows a daily deal or a coins pack with its price before it is bought; its buy button closes it
/// and hands the purchase back to the panel that asked.
class ConfirmPurchasePopUpBehaviour : public WindowBehaviour, public ShopPurchaseConfirmation {
public:
    static constexpr std::string_view kTitle = "locale:1957";

    static void Describe(Engine::Schema<ConfirmPurchasePopUpBehaviour>& s);

    void Init(std::function<void()> callback) override;
    void SetData(const Database::PlayerDailyDealsItem& item, uint16_t offerIndex, BasicOfferBehaviour* offer,
                 ConfirmedPurchase onButtonClicked) override;
    void SetData(const Database::BinaryBank& bankItem, uint16_t offerIndex, BasicOfferBehaviour* offer,
                 ConfirmedPurchase onButtonClicked) override;
    void SetBuyButtonPrice(uint32_t hard, uint32_t soft);
    void BuyClick();
    void MissClick();
    Engine::Object* CardView() const { return cardView_.Get(); }

    Engine::Ref<Engine::Animator> WindowAnimator;
    std::string LootCard, CurrencyCard;
    Engine::Ref<Engine::Object> CardContainer;
    Engine::Ref<Engine::Text> ButtonPrice, title;
    Engine::Ref<Engine::Object> coinsIcon, gemsIcon;

    std::optional<Database::PlayerDailyDealsItem> item;
    std::optional<Database::BinaryBank> bankItem;
    uint16_t offerIndex = 0;

protected:
    void SelfOpen() override;
    void SelfClose() override;

private:
    void Store(uint16_t index, BasicOfferBehaviour* offer, ConfirmedPurchase onButtonClicked);
    ConfirmPurchaseBasicCardBehaviour* MakeCard(const std::string& address);

    Engine::Ref<BasicOfferBehaviour> offerBehaviour_;
    ConfirmedPurchase onButtonClicked_;
    Engine::Ref<Engine::Object> cardView_;
};

}  // namespace Tarvex::Client
