#pragma once

#include <cstdint>
#include <functional>

#include "client/ui/tarvex_button.h"
#include "client/ui/ui_timer.h"
#include "client/ui/window_manager.h"
#include "data/database/shop_tables.h"
#include "data/profile/profile_records.h"
#include "economy/loot/loot_pop_up.h"
#include "engine/animation/animator.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "widgets/loot_box_view.h"
#include "widgets/offers.h"

namespace Tarvex::Client {

class ShopWindowBehaviour;

/// The shop's pop-up for a box that can be bought (the shop's child 2): a market box for gems, or a daily deal's
/// box. It shows its own copy of the box, what the box may hold, and one buy button with the price.
class LootBoxShopPopUpWindowBehaviour : public WindowBehaviour {
public:
    enum class ShopType : int32_t { DailyDeals = 0, LootBoxShop = 1 };
    /// The pop-up always shows its box at this multiplier.
    static constexpr float kBoxMultiplier = 0.5f;

    static void Describe(Engine::Schema<LootBoxShopPopUpWindowBehaviour>& s);

    void SetOffer(LootBoxViewBehaviour* box, const Database::BinaryMarketLoot& offer, ShopWindowBehaviour& shop);
    void SetOffer(LootBoxViewBehaviour* box, const Database::PlayerDailyDealsItem& item, ShopWindowBehaviour& shop,
                  uint16_t offerIndex, BasicOfferBehaviour* offerBehaviour,
                  std::function<void(uint16_t, BasicOfferBehaviour*)> onButtonClicked);
    void SetOffer(LootBoxViewBehaviour* box, ShopWindowBehaviour& shop);
    void Init(std::function<void()> callback) override;
    void BuyClick();
    void MissClick();
    LootBoxViewBehaviour* LootBoxView() const { return lootBoxView.Get(); }
    ShopType Type() const { return shopType; }

    Engine::Ref<Engine::Animator> WindowAnimator;
    Engine::Ref<LootBoxPopUpDataBehaviour> LootDataBehaviour;
    Engine::Ref<Engine::Text> ButtonPrice;
    Engine::Ref<Engine::Object> BoxContainer;
    float ScaleMultiplier = 1;
    Engine::Ref<Engine::Object> coinsIcon;
    Engine::Ref<Engine::Object> gemsIcon;

protected:
    void SelfOpen() override;
    void SelfClose() override;

private:
    void CopyBox();
    void ShowPrice();
    void BuyByHard();
    void Close();

    ShopType shopType = ShopType::LootBoxShop;
    Engine::Ref<LootBoxViewBehaviour> lootBoxView;
    /// The copy made at the last opening, until a purchase hands it on.
    Engine::Ref<LootBoxViewBehaviour> ownCopy;
    Engine::Ref<ShopWindowBehaviour> shopWindow;
    Database::BinaryMarketLoot boxOffer;
    Database::PlayerDailyDealsItem dailyItem;
    uint16_t index = 0;
    uint16_t hardPrice = 0;
    uint16_t offerIndex = 0;
    Engine::Ref<BasicOfferBehaviour> offerBehaviour;
    std::function<void(uint16_t, BasicOfferBehaviour*)> onButtonClicked;
};

/// The advert part of the shop's free box tile: whether the advert box can be taken, else a count-down to when it
/// can, from when the cool-down was received or set.
class AdvertBoxBehaviour : public Engine::Behaviour {
public:
    static constexpr const char* kLockedAlert = "locale:1684";

    static void Describe(Engine::Schema<AdvertBoxBehaviour>& s);

    /// The advert box's cool-down left.
    int32_t SecondsLeft() const;
    void UpdateView(LootBoxViewBehaviour& boxView);
    bool available() const { return available_; }

    Engine::Ref<LootBoxOfferBehaviour> Offer;
    Engine::Ref<UITimerBehaviour> Timer;
    Engine::Ref<Engine::Object> WatchText;
    Engine::Ref<TarvexButton> WatchButton;

protected:
    void Awake() override;
    void Update() override;

private:
    void MakeAvailable();
    void MakeUnavailable(int32_t seconds);

    bool available_ = false;
    bool counting_ = false;
};

/// A timed gift of the dailies window; its set-up does nothing.
class TimeGiftBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<TimeGiftBehaviour>& s);
    void Init() {}

    Engine::Ref<Engine::Object> BoxContainer;
    Engine::Ref<UITimerBehaviour> Timer;
    Engine::Ref<Engine::Object> ReadyBorder;
};

}  // namespace Tarvex::Client
