/*
 * Runs the shop's loot-box pop-up and the advert part of the free box tile. For the pop-up, a
 * SetOffer overload stores the offer and the shop, then SelfOpen copies the box, fills in its
 * possible contents and shows the price. BuyClick either hands a daily deal back to its callback
 * or pays for a market box in gems through BuyByHard. The advert part follows the profile's
 * cool-down: UpdateView chooses between available and locked, and Update ends the count-down.
 */
#include "economy/shop/shop_loot_pop_up.h"

#include <string>

#include "client/profile/profile_instance.h"
#include "client/ui/tarvex_helpers.h"
#include "data/database/locales.h"
#include "data/database/loot_tables.h"
#include "economy/shop/shop_window.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/show.h"
#include "engine/scene/templates.h"
#include "widgets/profile_access.h"
#include "widgets/reward_decorations.h"

namespace Tarvex::Client {

using Engine::Show;

using Engine::Object;
using Engine::Ref;

// ---- The pop-up ----

void LootBoxShopPopUpWindowBehaviour::Describe(Engine::Schema<LootBoxShopPopUpWindowBehaviour>& s) {
    DescribeWindow(s);
    s.Field("WindowAnimator", &LootBoxShopPopUpWindowBehaviour::WindowAnimator);
    s.Field("LootDataBehaviour", &LootBoxShopPopUpWindowBehaviour::LootDataBehaviour);
    s.Field("ButtonPrice", &LootBoxShopPopUpWindowBehaviour::ButtonPrice);
    s.Field("BoxContainer", &LootBoxShopPopUpWindowBehaviour::BoxContainer);
    s.Field("ScaleMultiplier", &LootBoxShopPopUpWindowBehaviour::ScaleMultiplier);
    s.Field("coinsIcon", &LootBoxShopPopUpWindowBehaviour::coinsIcon);
    s.Field("gemsIcon", &LootBoxShopPopUpWindowBehaviour::gemsIcon);
    s.Operation("BuyClick", &LootBoxShopPopUpWindowBehaviour::BuyClick);
    s.Operation("MissClick", &LootBoxShopPopUpWindowBehaviour::MissClick);
}

// Fields of an earlier daily deal are left as they were; shopType tells which set of fields is
// valid, so they must not be read without checking it.
void LootBoxShopPopUpWindowBehaviour::SetOffer(LootBoxViewBehaviour* box, const Database::BinaryMarketLoot& offer,
                                               ShopWindowBehaviour& shop) {
    SetOffer(box, shop);
    shopType = ShopType::LootBoxShop;
    boxOffer = offer;
    hardPrice = offer.hardPrice;
    index = offer.index;
}

void LootBoxShopPopUpWindowBehaviour::SetOffer(LootBoxViewBehaviour* box, const Database::PlayerDailyDealsItem& item,
                                               ShopWindowBehaviour& shop, uint16_t dealIndex,
                                               BasicOfferBehaviour* dealBehaviour,
                                               std::function<void(uint16_t, BasicOfferBehaviour*)> onClicked) {
    SetOffer(box, shop);
    shopType = ShopType::DailyDeals;
    dailyItem = item;
    // The pop-up keeps gem prices in 16 bits, so a larger one is capped rather than wrapped: 70000
    // becomes 65535, where a plain cast would give 4464.
    hardPrice = static_cast<uint16_t>(std::min<uint32_t>(item.hard, UINT16_MAX));
    index = item.treasure.tid;
    offerIndex = dealIndex;
    offerBehaviour = dealBehaviour ? Ref<BasicOfferBehaviour>(dealBehaviour) : Ref<BasicOfferBehaviour>();
    onButtonClicked = std::move(onClicked);
}

// Until the pop-up opens, lootBoxView is the caller's own box; CopyBox then replaces it with the
// copy. Each opening therefore needs a SetOffer before it.
void LootBoxShopPopUpWindowBehaviour::SetOffer(LootBoxViewBehaviour* box, ShopWindowBehaviour& shop) {
    lootBoxView = box ? Ref<LootBoxViewBehaviour>(box) : Ref<LootBoxViewBehaviour>();
    shopWindow = Ref<ShopWindowBehaviour>(shop);
}

void LootBoxShopPopUpWindowBehaviour::Init(std::function<void()> callback) {
    // There is nothing to wait for, as the offer arrives through SetOffer, so the callback runs at
    // once.
    if (callback) callback();
}

void LootBoxShopPopUpWindowBehaviour::CopyBox() {
    // A copy that no purchase took (the gems fell short) still stands in the container: it makes way.
    if (ownCopy && BoxContainer && ownCopy->object().parent() == BoxContainer.Get()) {
        Engine::DestroyNow(ownCopy->object());
    }
    ownCopy = {};
    const Ref<LootBoxViewBehaviour> shown = lootBoxView;
    // Emptied before the early returns, so that when no copy can be made the pop-up holds no box
    // at all, rather than the shop's own, which MissClick would destroy.
    lootBoxView = {};
    if (!shown || !BoxContainer) return;
    if (const Ref<RectScaleToBehaviour> scaler = shown->object().Get<RectScaleToBehaviour>()) scaler->Reset();
    const Database::BinaryLoot loot = shown->BinaryData;
    const Ref<Object> made = runtime().templates().Instantiate(LootBoxAddress(loot), BoxContainer.Get());
    lootBoxView = made ? made->Get<LootBoxViewBehaviour>() : Ref<LootBoxViewBehaviour>();
    if (!lootBoxView) return;
    lootBoxView->Init(BoxState::Opening, loot);
    lootBoxView->SetScaleMultiplier(kBoxMultiplier);
    lootBoxView->SetPopUpLayer(true);
    // Remembered apart from lootBoxView, which the next SetOffer overwrites; without it the next
    // opening could not find a leftover copy.
    ownCopy = lootBoxView;
}

void LootBoxShopPopUpWindowBehaviour::SelfOpen() {
    object().SetActive(true);
    CopyBox();
    if (LootDataBehaviour) {
        // Cleared first, so a loot box missing from the table shows nothing instead of the
        // contents of the last one.
        LootDataBehaviour->ResetData();
        Database::BinaryLoot loot;
        if (shopType == ShopType::DailyDeals) {
            const ProfileInstance* profile = ProfileOrNull();
            if (Database::Loots::Instance().Get(dailyItem.treasure.tid, loot)) {
                // A deal's contents are shown for the player's current arena, or 0 without a
                // profile, whereas a market box brings its own arena.
                LootDataBehaviour->Init(loot, profile ? profile->CurrentArena().index : 0, true);
            }
        } else if (Database::Loots::Instance().Get(boxOffer.lootbox, loot)) {
            LootDataBehaviour->Init(loot, boxOffer.arena, true);
        }
    }
    ShowPrice();
    if (WindowAnimator) WindowAnimator->Play("Open");
}

void LootBoxShopPopUpWindowBehaviour::ShowPrice() {
    const auto price = [this](uint32_t value) {
        if (ButtonPrice) ButtonPrice->SetText(TarvexHelpers::FormatByDigits(std::to_string(value)));
    };
    // Gems go before coins: a deal with 0 gems and 500 coins shows the coin icon and 500. The coin
    // branch also checks shopType, because dailyItem may still hold an earlier deal while a market
    // box is shown.
    if (hardPrice != 0) {
        Show(gemsIcon, true);
        Show(coinsIcon, false);
        price(hardPrice);
    } else if (shopType == ShopType::DailyDeals && dailyItem.soft != 0) {
        Show(coinsIcon, true);
        Show(gemsIcon, false);
        price(dailyItem.soft);
    }
}

void LootBoxShopPopUpWindowBehaviour::Close() {
    // ClosePopUp names no window, so it is called only while this pop-up is the current one.
    if (const Ref<WindowManager> manager = WindowManager::Instance(); manager && manager->CurrentWindow() == this) {
        manager->ClosePopUp();
    }
}

void LootBoxShopPopUpWindowBehaviour::BuyClick() {
    // Closing comes first, because what follows may open another window, and Close does nothing
    // once this pop-up is no longer the current one.
    Close();
    const Ref<ShopWindowBehaviour> shop = shopWindow;
    // Saved before the gems are counted, so a click that ends in the gems section is recorded as
    // well.
    if (shopType == ShopType::LootBoxShop && shop) shop->SaveClickedData(boxOffer.lootbox, hardPrice);
    if (shopType == ShopType::DailyDeals) {
        // The callback does the buying for a deal; no balance is checked here.
        if (onButtonClicked) onButtonClicked(offerIndex, offerBehaviour.Get());
        return;
    }
    BuyByHard();
}

void LootBoxShopPopUpWindowBehaviour::BuyByHard() {
    const Ref<ShopWindowBehaviour> shop = shopWindow;
    ProfileInstance* profile = ProfileOrNull();
    if (!shop || !profile) return;
    // Having exactly the price is enough: 80 gems buy a box of 80, while 79 lead to the gems
    // section. The copy then stays in the container until CopyBox removes it at the next opening.
    if (profile->Stock().GetCount(CurrencyType::Hard) < hardPrice) {
        shop->RedirectToSection(RedirectMenuSection::BankGems);
        return;
    }
    // The purchase goes by the market offer's index, not by the id of the loot box inside it.
    profile->BuyLootBox(index);
    shop->OpenLootBoxWindow(lootBoxView.Get());
}

void LootBoxShopPopUpWindowBehaviour::MissClick() {
    // Nobody will take the copy after a refusal, so it is destroyed at once.
    if (lootBoxView) Engine::DestroyNow(lootBoxView->object());
    lootBoxView = {};
    Close();
}

void LootBoxShopPopUpWindowBehaviour::SelfClose() {
    // The copy stays: a purchase hands it to the opening window.
    if (WindowAnimator && object().activeInHierarchy()) {
        WindowAnimator->Play("Close");
    } else {
        // With no animator, or on an inactive object, no closing animation can be played, so its
        // final step is called directly.
        ClosedAnimationFinish();
    }
}

// ---- The advert box ----

void AdvertBoxBehaviour::Describe(Engine::Schema<AdvertBoxBehaviour>& s) {
    s.Field("Offer", &AdvertBoxBehaviour::Offer);
    s.Field("Timer", &AdvertBoxBehaviour::Timer);
    s.Field("WatchText", &AdvertBoxBehaviour::WatchText);
    s.Field("WatchButton", &AdvertBoxBehaviour::WatchButton);
}

void AdvertBoxBehaviour::Awake() {
    if (Offer) Listen(Offer->BoxShown, [this](LootBoxViewBehaviour& box) { UpdateView(box); });
}

int32_t AdvertBoxBehaviour::SecondsLeft() const {
    const ProfileInstance* profile = ProfileOrNull();
    // No profile counts as no cool-down, which makes UpdateView show the box as available.
    return profile ? profile->AdvertSecondsLeft(Database::AdvertisingType::AdvertBoxInShop) : 0;
}

void AdvertBoxBehaviour::UpdateView(LootBoxViewBehaviour& boxView) {
    const int32_t seconds = SecondsLeft();
    if (seconds <= 0) {
        boxView.ChangeState(BoxState::Opened);
        MakeAvailable();
    } else {
        boxView.ChangeState(BoxState::Closed);
        MakeUnavailable(seconds);
    }
}

void AdvertBoxBehaviour::MakeAvailable() {
    // Undoes what MakeUnavailable set, and stops Update from calling this again on every frame.
    available_ = true;
    counting_ = false;
    Show(WatchText, true);
    if (WatchButton) {
        WatchButton->isLocked = false;
        WatchButton->interactable = true;
    }
    if (Timer) Timer->object().SetActive(false);
}

// Expects a positive number of seconds, which UpdateView ensures; a negative one would turn into a
// huge count in the cast for the timer.
void AdvertBoxBehaviour::MakeUnavailable(int32_t seconds) {
    available_ = false;
    counting_ = true;
    if (WatchButton) {
        WatchButton->isLocked = true;
        WatchButton->localeAlert = Database::Locales::Get(kLockedAlert);
    }
    if (Timer) {
        Timer->object().SetActive(true);
        Timer->SetFinishedTime(static_cast<uint32_t>(seconds));
    }
    Show(WatchText, false);
}

void AdvertBoxBehaviour::Update() {
    // The count-down's end: the box can be taken, though its view stays closed until the shop is built again.
    if (counting_ && SecondsLeft() <= 0) MakeAvailable();
}

// ---- The timed gift ----

void TimeGiftBehaviour::Describe(Engine::Schema<TimeGiftBehaviour>& s) {
    s.Field("BoxContainer", &TimeGiftBehaviour::BoxContainer);
    s.Field("Timer", &TimeGiftBehaviour::Timer);
    s.Field("ReadyBorder", &TimeGiftBehaviour::ReadyBorder);
}

}  // namespace Tarvex::Client
