/*
 * Fills the shop panel that sells the current season's premium pass and carries a purchase through
 * to the profile. InitData reads the season and either builds one tile from it or shows the
 * subtitle instead. A press on the tile looks the season up again and asks the store to buy; the
 * receipt then goes through Bought to the profile, and a delayed routine opens the pass window.
 * The steps share createdOffer, which CreateOffer sets and ClearData unsubscribes, destroys and
 * empties.
 */
#include "economy/pass/battle_pass_shop.h"

#include "client/profile/profile_instance.h"
#include "data/database/shop_tables.h"
#include "economy/shop/shop_window.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/show.h"
#include "engine/scene/templates.h"
#include "services/store/iap_manager.h"
#include "widgets/profile_access.h"

namespace Tarvex::Client {

using Engine::Show;

using Engine::Object;
using Engine::Ref;

// ---- The offer tile ----

void BattlePassOfferBehaviour::Describe(Engine::Schema<BattlePassOfferBehaviour>& s) {
    s.Field("title", &BattlePassOfferBehaviour::title);
    s.Field("buyButton", &BattlePassOfferBehaviour::buyButton);
    s.Field("buyButtonText", &BattlePassOfferBehaviour::buyButtonText);
    s.Field("timer", &BattlePassOfferBehaviour::timer);
    s.Field("boughtImage", &BattlePassOfferBehaviour::boughtImage);
    s.Field("PricePanel", &BattlePassOfferBehaviour::PricePanel);
}

void BattlePassOfferBehaviour::SetTimer(Engine::UtcTime endTime) {
    if (timer) timer->SetFinishedTime(endTime);
}

// Image, price and button switch together: a bought pass shows boughtImage, hides PricePanel and
// blocks the button.
void BattlePassOfferBehaviour::SetBoughtState(bool bought) {
    if (buyButton) buyButton->interactable = !bought;
    Show(boughtImage, bought);
    Show(PricePanel, !bought);
}

// ---- The panel ----

void BattlePassPanelBehaviour::Describe(Engine::Schema<BattlePassPanelBehaviour>& s) {
    DescribePanel(s);
    s.Field("offerPrefab", &BattlePassPanelBehaviour::offerPrefab);
    s.Field("sectionParentNew", &BattlePassPanelBehaviour::sectionParentNew);
    s.Field("sectionSubtitle", &BattlePassPanelBehaviour::sectionSubtitle);
    s.Field("sectionParent", &BattlePassPanelBehaviour::sectionParent);
}

void BattlePassPanelBehaviour::InitData() {
    ShopPanelBehaviour::InitData();
    const std::optional<Database::BinaryBattlePass> season = Database::Shop::Instance().BattlePass().GetCurrent();
    Show(sectionSubtitle, !season);
    if (season) CreateOffer(*season);
}

void BattlePassPanelBehaviour::ClearData() {
    ShopPanelBehaviour::ClearData();
    // With no tile left there is nothing to undo, so repeated calls are harmless to this part; the
    // emptied reference below keeps that true after a destroy.
    if (!createdOffer) return;
    createdOffer->BuyButtonClick.Remove(*this);
    Engine::DestroyNow(createdOffer->object());
    createdOffer = {};
}

void BattlePassPanelBehaviour::CreateOffer(const Database::BinaryBattlePass& battlePass) {
    // Clearing first keeps the panel at one tile when InitData runs again.
    ClearData();
    Object* parent = sectionParentNew ? sectionParentNew.Get() : &object();
    const Ref<Object> made = runtime().templates().Instantiate(offerPrefab, parent);
    // A prefab that cannot be made, or lacks the behaviour, leaves createdOffer empty and the
    // panel without a usable tile.
    createdOffer = made ? made->Get<BattlePassOfferBehaviour>() : Ref<BattlePassOfferBehaviour>{};
    if (!createdOffer) return;
    createdOffer->SetOfferIndex(battlePass.index);
    createdOffer->SetTitle(battlePass.title);
    // Without a store or its metadata the button keeps the text it came with.
    if (const IAPManager* store = IAPManager::Instance()) {
        if (const std::optional<ProductMetadata> product = store->GetBattlePassMetadata()) {
            createdOffer->SetBuyButtonText(*product);
        }
    }
    createdOffer->SetTimer(battlePass.timeEnd);
    // With neither profile at hand the pass counts as not bought, so the button stays pressable.
    const ProfileInstance* profile = GetProfile() ? GetProfile() : ProfileOrNull();
    createdOffer->SetBoughtState(profile && profile->battlePass().isPremiumBought());
    createdOffer->BuyButtonClick.Add(
        *this, [this](uint16_t index, BasicOfferBehaviour* offer) { OnOfferButtonClick(index, offer); });
}

void BattlePassPanelBehaviour::OnOfferButtonClick(uint16_t, BasicOfferBehaviour*) {
    // The season may have ended since the tile was built, so a late press closes the panel instead
    // of buying.
    if (!Database::Shop::Instance().BattlePass().GetCurrent()) {
        if (ShopWindowBehaviour* shop = ParentShop()) shop->CustomPanelClose<BattlePassPanelBehaviour>();
        return;
    }
    IAPManager* store = IAPManager::Instance();
    if (!store) return;
    // The store holds the receipt for half a second and sends it itself should this panel be gone by then.
    store->BuyBattlePass(*this, [this](const std::string& receipt) { Bought(receipt); });
}

void BattlePassPanelBehaviour::Bought(const std::string& receipt) {
    if (ProfileInstance* profile = ProfileOrNull()) profile->BuyBattlePass(receipt);
    // The tile may have been cleared while the purchase ran, hence the check. Only the button
    // changes here; the image and price wait for the next SetBoughtState.
    if (createdOffer && createdOffer->buyButton) createdOffer->buyButton->interactable = false;
    StartRoutine(OpenPassLater());
}

Engine::Routine BattlePassPanelBehaviour::OpenPassLater() {
    co_await Engine::Seconds(kOpenPassDelay);
    // The shop is looked up after the wait, not before, so no pointer is held across the delay.
    if (ShopWindowBehaviour* shop = ParentShop()) shop->OpenBattlePassWindow();
}

}  // namespace Tarvex::Client
