/*
 * Registers the shop's behaviours with the engine. The shared base ShopPanelBehaviour is not
 * added, only the panels built on it. The loot-box pop-up, the advert box and the timed gift all
 * come from shop_loot_pop_up.h, and the sections that panels measure themselves by are added here
 * too.
 */
#include "economy/shop/register_shop.h"

#include "economy/shop/bank_panel.h"
#include "economy/shop/big_offers_panel.h"
#include "economy/shop/loot_boxes_panel.h"
#include "economy/shop/shop_alert_box.h"
#include "economy/shop/shop_loot_pop_up.h"
#include "economy/shop/shop_scroll.h"
#include "economy/shop/shop_window.h"

namespace Tarvex::Client {

void RegisterShop(Engine::Registry& registry) {
    registry.Add<ShopWindowBehaviour>();
    registry.Add<ShopScrollBehaviour>();
    registry.Add<ShopMenuButtonBehaviour>();
    registry.Add<BasicSectionBehaviour>();
    registry.Add<BankPanelBehaviour>();
    registry.Add<BankOfferBehaviour>();
    registry.Add<BigOffersPanelBehaviour>();
    registry.Add<BigOffersOfferBehaviour>();
    registry.Add<BigOffersItemBechaviour>();
    registry.Add<ShopLootBoxesPanelBehaviour>();
    registry.Add<LootBoxShopPopUpWindowBehaviour>();
    registry.Add<AdvertBoxBehaviour>();
    registry.Add<TimeGiftBehaviour>();
    registry.Add<ShopAlertBoxBehaviour>();
}

}  // namespace Tarvex::Client
