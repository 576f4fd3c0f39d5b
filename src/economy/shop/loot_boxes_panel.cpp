/*
 * Fills the shop's loot-box section with tiles and routes their buy clicks. InitData places the
 * advert box first, if the table has one, then what MarketBoxes picks for the player's arena, and
 * CreateOffer builds each tile and listens to it. A click brings back the offer's index, which is
 * looked up in the table again: a priced box goes to the shop's pop-up, an unpriced one to
 * TakeAdvertBox. ClearData destroys the tiles, so it belongs before the next InitData, which only
 * drops its references to them.
 */
#include "economy/shop/loot_boxes_panel.h"

#include <algorithm>
#include <utility>

#include "client/profile/profile_instance.h"
#include "data/database/loot_tables.h"
#include "economy/shop/shop_loot_pop_up.h"
#include "economy/shop/shop_window.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "services/adverts/advertising_manager.h"

namespace Tarvex::Client {

using Engine::Object;
using Engine::Ref;

void ShopLootBoxesPanelBehaviour::Describe(Engine::Schema<ShopLootBoxesPanelBehaviour>& s) {
    DescribePanel(s);
    s.Field("chestsOfferPrefabs", &ShopLootBoxesPanelBehaviour::chestsOfferPrefabs);
    s.Field("chestsSectionParent", &ShopLootBoxesPanelBehaviour::chestsSectionParent);
    s.Field("sectionParent", &ShopLootBoxesPanelBehaviour::sectionParent);
}

std::vector<Database::BinaryMarketLoot> ShopLootBoxesPanelBehaviour::MarketBoxes(const Database::MarketLoots& table,
                                                                                 uint16_t arenaNumber) {
    // By price, then by place in the table.
    std::vector<std::pair<size_t, Database::BinaryMarketLoot>> found;
    for (const Database::BinaryMarketLoot& box : table.Values()) {
        // The sum is an int, so it cannot wrap: a player in arena 2 gets the boxes marked 3. A
        // price of 0 is left out because OnOfferBuyButtonClick takes it to mean the advert box.
        if (box.arena == arenaNumber + 1 && box.hardPrice != 0) found.emplace_back(found.size(), box);
    }
    // The sort does not keep equal elements in order, so the place breaks ties. Prices 80, 30, 80
    // get places 0, 1, 2 and come out as 30, then the 80 of place 0, then the 80 of place 2.
    std::ranges::sort(found, [](const auto& a, const auto& b) {
        return std::pair(a.second.hardPrice, a.first) < std::pair(b.second.hardPrice, b.first);
    });
    std::vector<Database::BinaryMarketLoot> boxes;
    for (auto& [place, box] : found) boxes.push_back(std::move(box));
    return boxes;
}

void ShopLootBoxesPanelBehaviour::InitData() {
    ShopPanelBehaviour::InitData();
    createdOffers.clear();
    const Database::MarketLoots& table = Database::Shop::Instance().LootBox();
    size_t next = 0;
    if (const std::optional<Database::BinaryMarketLoot> advert = table.GetAdBox();
        advert && !chestsOfferPrefabs.empty()) {
        // The advert box uses up the first template, so four templates leave three for market
        // boxes. Without an advert box the market boxes start at the first template.
        CreateOffer(*advert, chestsOfferPrefabs[next++]);
    }
    // With no profile the panel shows the boxes of the first arena.
    const uint16_t arena = profile ? profile->CurrentArena().number : 0;
    for (const Database::BinaryMarketLoot& box : MarketBoxes(table, arena)) {
        // Boxes beyond the last template are dropped; as the list is sorted by price, those are
        // the dearest.
        if (next >= chestsOfferPrefabs.size()) break;
        CreateOffer(box, chestsOfferPrefabs[next++]);
    }
    RebuildLayout();
}

void ShopLootBoxesPanelBehaviour::CreateOffer(const Database::BinaryMarketLoot& offer, const std::string& prefab) {
    Object* parent = sectionParent ? sectionParent.Get() : &object();
    const Ref<Object> made = runtime().templates().Instantiate(prefab, parent);
    const Ref<LootBoxOfferBehaviour> tile = made ? made->Get<LootBoxOfferBehaviour>() : Ref<LootBoxOfferBehaviour>();
    if (!tile) {
        // The object was already placed under the parent, so it has to go or it would stay in the
        // row as a tile that nobody lists or clears.
        if (made) Engine::DestroyNow(*made);
        Engine::Log::Error("the market tile template '{}' has no LootBoxOfferBehaviour", prefab);
        return;
    }
    // Named by its offer, so that tiles of one template tell apart.
    made->SetName("Box" + std::to_string(offer.index));
    tile->SetTitle(offer.title);
    tile->SetOfferIndex(offer.index);
    tile->SetBuyButtonText(std::to_string(offer.hardPrice));
    tile->SetArena(std::to_string(offer.arena));
    Database::BinaryLoot loot;
    // A loot box that is not in the table gives the tile a default loot, whatever the failed
    // lookup left behind.
    if (!Database::Loots::Instance().Get(offer.lootbox, loot)) loot = {};
    tile->SetChest(loot);
    Listen(tile->BuyButtonClick,
           [this](uint16_t index, BasicOfferBehaviour* clicked) { OnOfferBuyButtonClick(index, clicked); });
    createdOffers.push_back(tile);
}

void ShopLootBoxesPanelBehaviour::OnOfferBuyButtonClick(uint16_t offerIndex, BasicOfferBehaviour* offerBehaviour) {
    Database::BinaryMarketLoot offer;
    if (!Database::Shop::Instance().LootBox().Get(offerIndex, offer)) return;
    // The click is followed only if its tile is still listed, since the pop-up and the advert both
    // need that tile's box.
    const auto tile = std::ranges::find_if(createdOffers, [offerIndex](const Ref<LootBoxOfferBehaviour>& each) {
        return each && each->GetOfferIndex() == offerIndex;
    });
    if (tile == createdOffers.end()) return;
    ShopWindowBehaviour* shop = ParentShop();
    if (offer.hardPrice != 0) {
        if (shop) shop->OpenLootBoxPopUpWindow((*tile)->GetBox(), offer);
        return;
    }
    if (profile && profile->AdvertSecondsLeft(Database::AdvertisingType::AdvertBoxInShop) <= 0) {
        TakeAdvertBox(**tile);
    } else if (offerBehaviour) {
        offerBehaviour->DisableBuyButton(true, AdvertBoxBehaviour::kLockedAlert);
    }
}

void ShopLootBoxesPanelBehaviour::TakeAdvertBox(LootBoxOfferBehaviour& tile) {
    AdvertisingManager* adverts = AdvertisingManager::Instance();
    if (!adverts) return;
    // The advert may end after the shop has closed: the box opens only while this tile lives.
    adverts->ShowRewardedAd(
        [self = Ref<ShopLootBoxesPanelBehaviour>(this), kept = Ref<LootBoxOfferBehaviour>(&tile)] {
            if (!self || !kept || !self->object().activeInHierarchy()) return;
            if (ShopWindowBehaviour* shop = self->ParentShop()) shop->OpenLootBoxWindow(kept->GetBox());
        },
        Database::AdvertisingType::AdvertBoxInShop, 0);
}

void ShopLootBoxesPanelBehaviour::ClearData() {
    ShopPanelBehaviour::ClearData();
    for (const Ref<LootBoxOfferBehaviour>& tile : createdOffers) {
        if (!tile) continue;
        // The listener goes before the tile does, so a tile on its way out can no longer call this
        // panel.
        tile->BuyButtonClick.Remove(*this);
        Engine::Destroy(tile->object());
    }
    createdOffers.clear();
}

}  // namespace Tarvex::Client
