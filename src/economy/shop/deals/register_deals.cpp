/*
 * Registers the daily deals' behaviours with the engine: the panel, its offer tile and the three
 * types of content card.
 */
#include "economy/shop/deals/register_deals.h"

#include "economy/shop/deals/daily_deals_panel.h"

namespace Tarvex::Client {

void RegisterDeals(Engine::Registry& registry) {
    registry.Add<DailyDealsPanelBehaviour>();
    registry.Add<DailyDealsOfferBehaviour>();
    registry.Add<DailyDealsCurrenciesCardBehaviour>();
    registry.Add<DailyDealsCardBehaviour>();
    registry.Add<DailyDealsLootBoxCardBehaviour>();
}

}  // namespace Tarvex::Client
