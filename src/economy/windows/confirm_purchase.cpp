/*
 * Asks the player to confirm a purchase and reports the answer to whoever opened the pop-up.
 * SetData records the offer and its callback, builds a card from a template and fills it, then
 * sets the price. The card classes share one base that stores the record and calls a virtual
 * UpdateData to draw it. BuyClick closes the pop-up and runs the callback, MissClick only closes
 * it, and SelfClose removes the card.
 */
#include "economy/windows/confirm_purchase.h"

#include "client/app/settings_assets.h"
#include "client/ui/tarvex_helpers.h"
#include "data/database/locales.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/show.h"
#include "engine/scene/templates.h"
#include "services/store/iap_manager.h"

namespace Tarvex::Client {

using Engine::Show;

using namespace Engine;
using Database::DailyDealsTreasureType;

// ---- the cards ----

void ConfirmPurchaseBasicCardBehaviour::InitData(const Database::PlayerDailyDealsItem& deal) {
    // The copy has to be in place before UpdateData, which takes no argument and reads the member;
    // the bank overload relies on the same order.
    data = deal;
    UpdateData();
}

void ConfirmPurchaseBasicCardBehaviour::InitData(const Database::BinaryBank& pack) {
    bankData = pack;
    UpdateData();
}

void ConfirmPurchaseCardBehaviour::Describe(Schema<ConfirmPurchaseCardBehaviour>& s) {
    s.Field("lootCard", &ConfirmPurchaseCardBehaviour::lootCard);
}

ConfirmPurchaseCardBehaviour::CardOf ConfirmPurchaseCardBehaviour::RewardCardOf(
    const Database::PlayerDailyDealsItem& deal) {
    // Coins and gems are no card: shown as the currency, not as whatever card their record index names.
    switch (deal.type) {
        case DailyDealsTreasureType::Soft: return {0, deal.treasure.count, LootCardType::Soft};
        case DailyDealsTreasureType::Hard: return {0, deal.treasure.count, LootCardType::Hard};
        // A card deal with tid 12 and count 20 gives {12, 20, Cards}, while 500 coins give {0,
        // 500, Soft}.
        default: return {deal.treasure.tid, deal.treasure.count, LootCardType::Cards};
    }
}

void ConfirmPurchaseCardBehaviour::UpdateData() {
    if (!lootCard) return;
    const CardOf card = RewardCardOf(data);
    lootCard->Init(card.index, card.count, card.type, kIndexInGrid);
}

void ConfirmPurchaseCurrencyBehaviour::Describe(Schema<ConfirmPurchaseCurrencyBehaviour>& s) {
    s.Field("bankOffer", &ConfirmPurchaseCurrencyBehaviour::bankOffer);
}

void ConfirmPurchaseCurrencyBehaviour::UpdateData() {
    if (!bankOffer) return;
    bankOffer->SetAmount(std::to_string(bankData.count));
    bankOffer->SetTitle(bankData.title);
    bankOffer->SetMainImage(bankData.preview);
    bankOffer->SetOfferIndex(bankData.index);
    const IAPManager* store = IAPManager::Instance();
    const auto product =
        bankData.price > 0 && store ? store->GetItemMetadata(bankData.storeKeys.android) : std::nullopt;
    // The store's text wins when there is one. The hard price is printed when the pack has no
    // positive price, there is no store, or the store returns nothing for the key.
    if (product) {
        bankOffer->SetBuyButtonText(*product);
    } else {
        bankOffer->SetBuyButtonText(std::to_string(bankData.hardPrice));
    }
    // Orders count from one and sibling indices from zero: order 3 becomes index 2. Casting before
    // the subtraction keeps it signed, so order 0 gives -1.
    bankOffer->SaveSiblingIndex(static_cast<int32_t>(bankData.order) - 1);
}

// ---- the pop-up ----

void ConfirmPurchasePopUpBehaviour::Describe(Schema<ConfirmPurchasePopUpBehaviour>& s) {
    DescribeWindow(s);
    s.Field("WindowAnimator", &ConfirmPurchasePopUpBehaviour::WindowAnimator);
    s.Field("LootCard", &ConfirmPurchasePopUpBehaviour::LootCard);
    s.Field("CurrencyCard", &ConfirmPurchasePopUpBehaviour::CurrencyCard);
    s.Field("CardContainer", &ConfirmPurchasePopUpBehaviour::CardContainer);
    s.Field("ButtonPrice", &ConfirmPurchasePopUpBehaviour::ButtonPrice);
    s.Field("title", &ConfirmPurchasePopUpBehaviour::title);
    s.Field("coinsIcon", &ConfirmPurchasePopUpBehaviour::coinsIcon);
    s.Field("gemsIcon", &ConfirmPurchasePopUpBehaviour::gemsIcon);
    s.Operation("BuyClick", &ConfirmPurchasePopUpBehaviour::BuyClick);
    s.Operation("MissClick", &ConfirmPurchasePopUpBehaviour::MissClick);
}

void ConfirmPurchasePopUpBehaviour::Init(std::function<void()> callback) {
    if (title) title->SetText(Database::Locales::Get(kTitle));
    // Runs at once, within Init, after the title is set; an empty callback is skipped, as calling
    // one would throw.
    if (callback) callback();
}

void ConfirmPurchasePopUpBehaviour::Store(uint16_t index, BasicOfferBehaviour* offer,
                                          ConfirmedPurchase onButtonClicked) {
    offerIndex = index;
    offerBehaviour_ = offer ? Ref<BasicOfferBehaviour>(offer) : Ref<BasicOfferBehaviour>();
    onButtonClicked_ = std::move(onButtonClicked);
}

ConfirmPurchaseBasicCardBehaviour* ConfirmPurchasePopUpBehaviour::MakeCard(const std::string& address) {
    // The previous card goes first, so repeated SetData calls never leave two cards in the
    // container.
    if (cardView_) Destroy(*cardView_);
    cardView_ = runtime().templates().Instantiate(address, CardContainer ? CardContainer.Get() : &object());
    // Inactive objects are searched too, so a template that starts switched off still yields its
    // card. Null means no instance or no card component; SetData then skips the filling but still
    // sets the price.
    return cardView_ ? cardView_->GetInChildren<ConfirmPurchaseBasicCardBehaviour>(Inactive::Include).Get() : nullptr;
}

void ConfirmPurchasePopUpBehaviour::SetData(const Database::PlayerDailyDealsItem& deal, uint16_t index,
                                            BasicOfferBehaviour* offer, ConfirmedPurchase onButtonClicked) {
    item = deal;
    // Setting one record clears the other, so at most one of `item` and `bankItem` holds a value;
    // the bank overload mirrors this.
    bankItem.reset();
    Store(index, offer, std::move(onButtonClicked));
    if (ConfirmPurchaseBasicCardBehaviour* card = MakeCard(LootCard)) card->InitData(deal);
    SetBuyButtonPrice(deal.hard, deal.soft);
}

void ConfirmPurchasePopUpBehaviour::SetData(const Database::BinaryBank& pack, uint16_t index,
                                            BasicOfferBehaviour* offer, ConfirmedPurchase onButtonClicked) {
    bankItem = pack;
    item.reset();
    Store(index, offer, std::move(onButtonClicked));
    if (ConfirmPurchaseBasicCardBehaviour* card = MakeCard(CurrencyCard)) card->InitData(pack);
    SetBuyButtonPrice(pack.hardPrice, 0);
}

// Hard takes precedence: hard 50 with soft 1000 shows the gems icon and 50. When both are zero,
// the icons and the text stay as they were.
void ConfirmPurchasePopUpBehaviour::SetBuyButtonPrice(uint32_t hard, uint32_t soft) {
    uint32_t price = 0;
    if (hard != 0) {
        Show(gemsIcon, true);
        Show(coinsIcon, false);
        price = hard;
    } else if (soft != 0) {
        Show(coinsIcon, true);
        Show(gemsIcon, false);
        price = soft;
    } else {
        return;
    }
    if (ButtonPrice) ButtonPrice->SetText(TarvexHelpers::FormatByDigits(std::to_string(price)));
}

void ConfirmPurchasePopUpBehaviour::BuyClick() {
    // Closed before the callback runs, so a pop-up that the callback opens is not the one closed
    // here.
    if (const Ref<WindowManager> manager = WindowManager::Instance()) manager->ClosePopUp();
    // The tile may be gone by now: the panel then gets none.
    if (onButtonClicked_) onButtonClicked_(offerIndex, offerBehaviour_.Get());
}

void ConfirmPurchasePopUpBehaviour::MissClick() {
    if (const Ref<WindowManager> manager = WindowManager::Instance()) manager->ClosePopUp();
}

void ConfirmPurchasePopUpBehaviour::SelfOpen() { object().SetActive(true); }

void ConfirmPurchasePopUpBehaviour::SelfClose() {
    if (cardView_) Destroy(*cardView_);
    // Emptied so that CardView() returns null and the next MakeCard does not destroy the same
    // object again.
    cardView_ = {};
    // The Close animation is played only on a pop-up that is active in the hierarchy; otherwise,
    // or without an animator, the finishing step is called directly so that closing still
    // completes.
    if (WindowAnimator && object().activeInHierarchy()) {
        WindowAnimator->Play("Close");
    } else {
        ClosedAnimationFinish();
    }
}

}  // namespace Tarvex::Client
