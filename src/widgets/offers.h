#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "client/profile/profile_instance.h"
#include "client/ui/tarvex_button.h"
#include "data/database/unit_tables.h"
#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "services/store/purchase_store.h"

namespace Tarvex::Client {

/// The base of every shop offer tile: a title, a buy button with its price, the offer's index and its place among
/// its siblings. A press of the buy button, while the tile is enabled, raises BuyButtonClick for the owning panel.
class BasicOfferBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BasicOfferBehaviour>& s);

    void SetTitle(const std::string& text);
    /// The price grouped in threes.
    void SetBuyButtonText(const std::string& text);
    void SetBuyButtonText(const ProductMetadata& product);
    void DisableBuyButton(bool disable, const std::string& locale);
    void SetOfferIndex(uint16_t offer) { index = offer; }
    uint16_t GetOfferIndex() const { return index; }
    void SaveSiblingIndex(int32_t order) { orderIndex = order; }
    void SetSiblingIndex();

    Engine::Event<uint16_t, BasicOfferBehaviour*> BuyButtonClick;
    Engine::Ref<Engine::Text> title;
    Engine::Ref<TarvexButton> buyButton;
    Engine::Ref<Engine::Text> buyButtonText;
    uint16_t index = 0;
    int32_t orderIndex = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// A price on a button: soft, hard or real money with the currency's icon. A price the player cannot pay is drawn
/// in `NotEnaughColor` and locks the button, whose locked press leads to more of that currency (the bank's gems,
/// the not-enough-coins window) or, for another currency, explains what is missing.
class ButtonWithPriceViewBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ButtonWithPriceViewBehaviour>& s);

    void SetPrice(uint32_t price);
    /// Soft, else hard, else the store's price of the hero's Android key (empty when the store does not know it).
    void SetHeroPrice(const Database::HeroPrice& price);
    void UpdateView();
    void SetGrayMaterial(bool setGray);
    void IsNotLockedClick(bool notLocked) { _isNotLockedClick = notLocked; }
    void IsNotEnoughtCoins(bool notEnough) { _isNotEnoughtCoins = notEnough; }
    /// A locked press runs NotEnoughCoins; the action is not used.
    void LoockedOnClick(const std::function<void()>& action);
    void OpenBankWindow();
    void NotEnoughCoins();
    bool isGray() const;
    TarvexButton* Button() const { return button.Get(); }

    Engine::Ref<Engine::Text> PriceText;
    Engine::Ref<TarvexButton> button;
    Engine::Ref<Engine::UiImage> Icon;
    Engine::Ref<Engine::Graphic> back;
    Engine::Color NotEnaughColor{1, 0.35f, 0.4f, 1};
    CurrencyType type = CurrencyType::Soft;
    uint32_t value = 0;
    std::string realPrice;
    bool _isNotEnoughtCoins = true;
    bool _isNotLockedClick = false;

private:
    ProfileInstance* Profile();
    uint32_t Missing();

    ProfileInstance* profile_ = nullptr;
};

/// Greys a button until the account reaches the level at which game events open.
class EventButtonGraySetter : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<EventButtonGraySetter>& s);

    Engine::Ref<Engine::UiImage> back;
    Engine::Ref<Engine::UiImage> image;
    std::string backSpriteGray, backSpriteRegular, imageSpriteGray, imageSpriteRegular;

protected:
    void OnEnable() override;
};

}  // namespace Tarvex::Client
