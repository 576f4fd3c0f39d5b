#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/ui/ui_timer.h"
#include "client/ui/window_manager.h"
#include "economy/shop/deals/daily_deals_offer.h"
#include "economy/shop/deals/deals_shop.h"
#include "economy/shop/shop_panel.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

class ProfileInstance;

/// The daily deals of the shop: the row of deals the server made for the day, built from the profile each time the
/// shop opens and emptied when it closes, with a countdown to the next set. The free deal is taken with a tap and,
/// while the profile allows, once more by an advert; priced deals go through the shop's confirmation or box
/// pop-up. A bought deal is marked at once, before the server answers.
class DailyDealsPanelBehaviour : public ShopPanelBehaviour {
public:
    static constexpr uint8_t kParticles = 10;

    static void Describe(Engine::Schema<DailyDealsPanelBehaviour>& s);

    /// The shop window fills and empties its panels.
    void InitData() override;
    void ClearData() override;

    void OnOfferBuyButtonClick(uint16_t offerIndex, BasicOfferBehaviour* offer);
    void BuyItem(uint16_t offerIndex, BasicOfferBehaviour* offer);
    const std::vector<Engine::Ref<DailyDealsOfferBehaviour>>& Offers() const { return createdOffers; }

    Engine::Ref<UITimerBehaviour> timer;
    std::string freeOfferTemplate, offerTemplate;
    std::string coinsTemplate, gemsTemplate, cardTemplate, lootBoxTemplate;
    Engine::Ref<Engine::Object> sectionParentNew;
    /// The shop that the offers' purchases go through: the one set here, else the shop window above the panel.
    Engine::Ref<WindowBehaviour> shopWindow;

protected:
    void OnDestroy() override;

private:
    void CreateOffer(const Database::PlayerDailyDealsItem& item, const std::string& address, uint16_t index);
    const std::string& ContentTemplate(Database::DailyDealsTreasureType type) const;
    void MakeBuyThings(uint16_t index, DailyDealsOfferBehaviour& offer);
    void ViewFreeAdOffer();
    void ReportPurchase(const Database::PlayerDailyDealsItem& item) const;
    DealsShop* Shop();
    ProfileInstance* Profile() const;

    std::vector<Engine::Ref<DailyDealsOfferBehaviour>> createdOffers;
};

}  // namespace Tarvex::Client
