/*
 * Builds the daily deal tiles from the player's profile and carries a click through to the
 * purchase. A tile's place in `createdOffers` equals its deal's index in the profile's list, and
 * clicks, purchases and tile lookups rely on that match. An untaken free deal is bought at once, a
 * taken one may lead to an advert, and a priced one goes through a shop pop-up that calls back
 * into BuyItem. BuyItem checks the balance, marks the tile and then plays the reward.
 */
#include "economy/shop/deals/daily_deals_panel.h"

#include "client/profile/profile_instance.h"
#include "economy/shop/shop_window.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "services/adverts/advertising_manager.h"
#include "services/analytics/analytics_manager.h"
#include "widgets/profile_access.h"
#include "widgets/reward_particles.h"

namespace Tarvex::Client {

using namespace Engine;
using Database::DailyDealsTreasureType;
using Database::PlayerDailyDealsItem;

namespace {

/// Every daily deal is reported as this purchase type.
constexpr std::string_view kPurchaseType = "BuyCards";

// A deal is free only when both prices are 0: soft 0 with hard 30 is priced. This one test picks
// the template, the offer type, the click path and whether the purchase is reported.
bool IsPriced(const PlayerDailyDealsItem& item) { return item.soft != 0 || item.hard != 0; }

}  // namespace

void DailyDealsPanelBehaviour::Describe(Schema<DailyDealsPanelBehaviour>& s) {
    DescribePanel(s);
    s.Field("timer", &DailyDealsPanelBehaviour::timer);
    s.Field("freeOfferTemplate", &DailyDealsPanelBehaviour::freeOfferTemplate);
    s.Field("offerTemplate", &DailyDealsPanelBehaviour::offerTemplate);
    s.Field("coinsTemplate", &DailyDealsPanelBehaviour::coinsTemplate);
    s.Field("gemsTemplate", &DailyDealsPanelBehaviour::gemsTemplate);
    s.Field("cardTemplate", &DailyDealsPanelBehaviour::cardTemplate);
    s.Field("lootBoxTemplate", &DailyDealsPanelBehaviour::lootBoxTemplate);
    s.Field("sectionParentNew", &DailyDealsPanelBehaviour::sectionParentNew);
    s.Field("shopWindow", &DailyDealsPanelBehaviour::shopWindow);
}

// An unset `shopWindow`, or one that is no DealsShop, makes the cast null and falls back to the
// parent shop. Callers check the result for null.
DealsShop* DailyDealsPanelBehaviour::Shop() {
    if (auto* shop = dynamic_cast<DealsShop*>(shopWindow.Get())) return shop;
    return ParentShop();
}

ProfileInstance* DailyDealsPanelBehaviour::Profile() const { return ProfileOrNull(); }

void DailyDealsPanelBehaviour::InitData() {
    // Clearing first lets a repeated call rebuild the tiles instead of adding a second set. It
    // also comes before the profile check, so without a profile the panel ends up empty.
    ClearData();
    const ProfileInstance* profile = Profile();
    if (!profile) return;
    const auto& deals = profile->dailyDeals();
    if (timer) timer->SetFinishedTime(deals.nextGeneration);
    for (size_t i = 0; i < deals.offers.size(); ++i) {
        const PlayerDailyDealsItem& item = deals.offers[i];
        CreateOffer(item, IsPriced(item) ? offerTemplate : freeOfferTemplate, static_cast<uint16_t>(i));
    }
}

// Cards, and a value outside the enum, end at the card template. The result refers to a field of
// the panel, so it must not outlive it.
const std::string& DailyDealsPanelBehaviour::ContentTemplate(DailyDealsTreasureType type) const {
    switch (type) {
        case DailyDealsTreasureType::Soft: return coinsTemplate;
        case DailyDealsTreasureType::Hard: return gemsTemplate;
        case DailyDealsTreasureType::LootBoX: return lootBoxTemplate;
        case DailyDealsTreasureType::Cards: break;
    }
    return cardTemplate;
}

void DailyDealsPanelBehaviour::CreateOffer(const PlayerDailyDealsItem& item, const std::string& address,
                                           uint16_t index) {
    Object& parent = sectionParentNew ? *sectionParentNew : object();
    const Ref<Object> made = runtime().templates().Instantiate(address, &parent);
    const Ref<DailyDealsOfferBehaviour> offer = made ? made->Get<DailyDealsOfferBehaviour>() : nullptr;
    // Skipping a bad tile instead would shift the later ones away from their deal indices.
    if (!offer) throw std::runtime_error(address + " is no daily deal");
    // Named by its place in the list, which is the deal's index on the wire.
    made->SetName("Deal" + std::to_string(index));
    // Has to precede SetBoughtState below, which asks IsFree.
    offer->SetOfferType(IsPriced(item) ? DailyDealsOfferBehaviour::OFFER_TYPE_REGULAR
                                       : DailyDealsOfferBehaviour::OFFER_TYPE_FREE);
    DailyDealsBasicCardBehaviour* content = offer->CreateCard(ContentTemplate(item.type), item);
    // Only card contents follow profile updates, because they show the owned level and copies. The
    // callback checks its reference before use, and ClearData removes the subscription.
    if (auto* card = dynamic_cast<DailyDealsCardBehaviour*>(content)) {
        if (ProfileInstance* profile = Profile()) {
            const Ref<DailyDealsCardBehaviour> shown(card);
            card->Listen(profile->PlayerProfileUpdated, [shown] {
                if (shown) shown->UpdateCardData();
            });
        }
    }
    offer->SetOfferIndex(index);
    offer->SetBoughtState(item.buyed);
    // Gems take precedence when both prices are set. A free deal enters neither branch, so
    // whatever text SetBoughtState gave its button is kept.
    if (item.hard > 0) {
        offer->SetHardCurrencyPrice(true);
        offer->SetBuyButtonText(std::to_string(item.hard));
    } else if (item.soft > 0) {
        offer->SetHardCurrencyPrice(false);
        offer->SetBuyButtonText(std::to_string(item.soft));
    }
    // Registered under the panel itself, which is the key ClearData uses to remove it.
    offer->BuyButtonClick.Add(*this,
                              [this](uint16_t at, BasicOfferBehaviour* tile) { OnOfferBuyButtonClick(at, tile); });
    createdOffers.push_back(offer);
}

void DailyDealsPanelBehaviour::OnOfferBuyButtonClick(uint16_t offerIndex, BasicOfferBehaviour* offer) {
    const ProfileInstance* profile = Profile();
    // The index comes from a tile built earlier, so it is checked against the list as it is now.
    if (!profile || offerIndex >= profile->dailyDeals().offers.size()) return;
    const PlayerDailyDealsItem item = profile->dailyDeals().offers[offerIndex];
    // A pop-up may answer after the panel has gone, so the callback holds a Ref and tests it
    // rather than using a bare `this`.
    const auto buy = [self = Ref<DailyDealsPanelBehaviour>(this)](uint16_t index, BasicOfferBehaviour* tile) {
        if (self) self->BuyItem(index, tile);
    };
    // Free deals need no confirmation. A taken one whose repeat is not ready ignores the click.
    if (!IsPriced(item)) {
        if (!item.buyed) {
            BuyItem(offerIndex, offer);
        } else if (FreeDealRepeatReady()) {
            ViewFreeAdOffer();
        }
        return;
    }
    DealsShop* shop = Shop();
    if (!shop) return;
    if (item.type != DailyDealsTreasureType::LootBoX) {
        shop->OpenConfirmDailyPurchasePopup(item, offerIndex, offer, buy);
        return;
    }
    auto* deal = dynamic_cast<DailyDealsOfferBehaviour*>(offer);
    auto* box = deal ? dynamic_cast<DailyDealsLootBoxCardBehaviour*>(deal->GetCard()) : nullptr;
    // The box pop-up needs the loaded view, so a click before the box has arrived does nothing.
    if (box && box->GetBox()) shop->OpenLootBoxPopUpWindow(box->GetBox(), item, offerIndex, offer, buy);
}

// Can run well after the click, from a pop-up, so the profile, the index and the balance are all
// read afresh. A free deal has both prices at 0 and passes the balance test with any stock.
void DailyDealsPanelBehaviour::BuyItem(uint16_t offerIndex, BasicOfferBehaviour* /*offer*/) {
    ProfileInstance* profile = Profile();
    if (!profile || offerIndex >= profile->dailyDeals().offers.size()) return;
    // Copied before BuyDailyDeal, so the report below uses the deal as it stood before the
    // purchase.
    const PlayerDailyDealsItem item = profile->dailyDeals().offers[offerIndex];
    const uint32_t hard = profile->Stock().GetCount(CurrencyType::Hard);
    const uint32_t soft = profile->Stock().GetCount(CurrencyType::Soft);
    if (hard >= item.hard && soft >= item.soft) {
        profile->BuyDailyDeal(offerIndex);
        // The tile is the panel's own: the one handed back may be gone with a closed pop-up.
        DailyDealsOfferBehaviour* tile = offerIndex < createdOffers.size() ? createdOffers[offerIndex].Get() : nullptr;
        if (tile) tile->SetBoughtState(true);
        if (IsPriced(item)) ReportPurchase(item);
        if (tile) MakeBuyThings(offerIndex, *tile);
        return;
    }
    // Missing gems are handled first. Reaching the other branch means gems suffice and coins fall
    // short, so the subtraction cannot wrap: a price of 500 with 320 owned asks for 180.
    if (hard < item.hard) {
        if (DealsShop* shop = Shop()) shop->RedirectToSection(RedirectMenuSection::BankGems);
    } else if (const Ref<WindowManager> manager = WindowManager::Instance()) {
        manager->OpenNotEnoughCoinsWindow(item.soft - soft, nullptr);
    }
}

void DailyDealsPanelBehaviour::ReportPurchase(const PlayerDailyDealsItem& item) const {
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    if (!analytics) return;
    // One currency is reported per purchase, gems when both are set, matching the price on the
    // tile.
    const bool hard = item.hard != 0;
    analytics->InAppPurchase(std::to_string(item.treasure.tid), kPurchaseType,
                             static_cast<int32_t>(item.treasure.count),
                             static_cast<int32_t>(hard ? item.hard : item.soft), hard ? "Hard" : "Soft");
}

// The type comes from the copy that CreateCard stored in the tile, so the profile's list is not
// needed here. Coins, gems and cards drop particles from the tile's position and finish; a box
// opens in the shop's window instead, if its view has loaded.
void DailyDealsPanelBehaviour::MakeBuyThings(uint16_t /*index*/, DailyDealsOfferBehaviour& offer) {
    const auto drop = [&offer](LootCardType type) {
        if (const Ref<RewardParticlesBehaviour> particles = RewardParticlesBehaviour::Instance())
            particles->Drop(offer.transform().position(), kParticles, type, CardRarity::Common);
    };
    switch (offer.offer.type) {
        case DailyDealsTreasureType::Soft: drop(LootCardType::Soft); return;
        case DailyDealsTreasureType::Hard: drop(LootCardType::Hard); return;
        case DailyDealsTreasureType::Cards: drop(LootCardType::Cards); return;
        case DailyDealsTreasureType::LootBoX: break;
    }
    auto* content = dynamic_cast<DailyDealsLootBoxCardBehaviour*>(offer.GetCard());
    LootBoxViewBehaviour* box = content ? content->GetBox() : nullptr;
    if (!box) return;
    if (DealsShop* shop = Shop()) shop->OpenLootBoxWindow(box);
    const ProfileInstance* profile = Profile();
    const AdvertisingManager* adverts = AdvertisingManager::Instance();
    if (content->GetBox() && profile && !profile->advertising().CanFreeDailyOffer() && adverts &&
        adverts->isRewardedReady()) {
        content->GetBox()->ChangeState(BoxState::SlotsFull);
    }
}

// Returns before the advert ends; the tile changes only in the callback, which checks that the
// panel and its first tile still exist. The callback marks the tile and plays the reward without
// going through BuyItem.
void DailyDealsPanelBehaviour::ViewFreeAdOffer() {
    AdvertisingManager* adverts = AdvertisingManager::Instance();
    if (!adverts) return;
    adverts->ShowRewardedAd(
        [self = Ref<DailyDealsPanelBehaviour>(this)] {
            // The repeat acts on the first deal, which the server puts first as the free one.
            if (!self || self->createdOffers.empty() || !self->createdOffers.front()) return;
            DailyDealsOfferBehaviour& first = *self->createdOffers.front();
            first.SetViewAd();
            self->MakeBuyThings(0, first);
        },
        Database::AdvertisingType::FreeDailyDeal, 0);
}

// Handlers are removed before each tile is destroyed, so neither a click nor a profile update
// stays subscribed to a tile that is going away. The profile may be null here, and the tiles are
// still destroyed.
void DailyDealsPanelBehaviour::ClearData() {
    ProfileInstance* profile = Profile();
    for (const Ref<DailyDealsOfferBehaviour>& offer : createdOffers) {
        if (!offer) continue;
        offer->BuyButtonClick.Remove(*this);
        if (auto* card = dynamic_cast<DailyDealsCardBehaviour*>(offer->GetCard()); card && profile)
            profile->PlayerProfileUpdated.Remove(*card);
        Destroy(offer->object());
    }
    createdOffers.clear();
}

// Just drops the references; removing handlers and destroying tiles is ClearData's work.
void DailyDealsPanelBehaviour::OnDestroy() { createdOffers.clear(); }

}  // namespace Tarvex::Client
