/*
 * Opens, fills and closes the shop, and passes a chosen offer on to its child windows. An opening
 * drops the panels with nothing to sell, builds the offers of the rest, lays them out, lists them
 * in the scroll and then picks the panel to glide to. A redirect to a section lists them again
 * before it scrolls. The purchase calls keep the box view and hand the offer to a child window
 * before that window opens. Closing clears the panels and the scroll, but panels removed with
 * their tabs are not put back.
 */
#include "economy/shop/shop_window.h"

#include <string>

#include "client/app/client_world.h"
#include "client/profile/profile_instance.h"
#include "data/database/design_data.h"
#include "economy/shop/bank_panel.h"
#include "economy/shop/big_offers_panel.h"
#include "economy/shop/loot_boxes_panel.h"
#include "economy/shop/shop_loot_pop_up.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/ui/layout_behaviours.h"
#include "engine/ui/ui_system.h"
#include "services/analytics/analytics_manager.h"
#include "services/analytics/custom_event_types.h"
#include "widgets/profile_access.h"

namespace Tarvex::Client {

using Engine::Object;
using Engine::Ref;

void ShopWindowBehaviour::Describe(Engine::Schema<ShopWindowBehaviour>& s) {
    DescribeWindow(s);
    s.Field("ShopPanels", &ShopWindowBehaviour::ShopPanels);
    s.Field("ShopButtons", &ShopWindowBehaviour::ShopButtons);
    s.Field("ScrollPanel", &ShopWindowBehaviour::ScrollPanel);
}

ProfileInstance* ShopWindowBehaviour::Profile() {
    // A profile once found is kept. While there is none, each call asks again.
    if (!profile) profile = ProfileOrNull();
    return profile;
}

void ShopWindowBehaviour::Init(std::function<void()> callback) {
    Profile();
    // A place of the template left empty is a panel this build lacks: it goes with its tab, as a removed one.
    for (size_t i = ShopPanels.size(); i-- > 0;) {
        // The walk goes from the end, so a removal shifts only places already checked.
        if (!ShopPanels[i]) CustomPanelClose(static_cast<uint8_t>(i));
    }
    if (ScrollPanel) ScrollPanel->Init();
    object().SetActive(true);
    // Init leaves the window hidden; SelfOpen shows it.
    object().SetActive(false);
    if (callback) callback();
}

// Empty places are skipped, so `match` always gets a real panel. The index holds only until the
// next removal.
std::optional<size_t> ShopWindowBehaviour::GetPanelIndex(const std::function<bool(ShopPanelBehaviour&)>& match) const {
    for (size_t i = 0; i < ShopPanels.size(); ++i) {
        if (ShopPanels[i] && match(*ShopPanels[i])) return i;
    }
    return std::nullopt;
}

// A panel and its tab share an index here, so both go together. Later ones move down: after
// closing 1, the former 2 is at 1. Each list has its own bounds check, as their lengths may
// differ.
void ShopWindowBehaviour::CustomPanelClose(uint8_t index) {
    if (index < ShopPanels.size()) {
        if (const Ref<ShopPanelBehaviour> panel = ShopPanels[index]) panel->object().SetActive(false);
        ShopPanels.erase(ShopPanels.begin() + index);
    }
    if (index < ShopButtons.size()) {
        if (const Ref<ShopMenuButtonBehaviour> button = ShopButtons[index]) button->object().SetActive(false);
        ShopButtons.erase(ShopButtons.begin() + index);
    }
}

void ShopWindowBehaviour::RemoveEmptyPanels(ProfileInstance& profile) {
    // The pass and the daily deals are known by their kind: their panels come from elsewhere.
    const auto closeKind = [this](ShopMenuType kind) {
        // The index is looked up at each closing because earlier removals have shifted the places.
        if (const auto index = GetPanelIndex([kind](ShopPanelBehaviour& p) { return p.MenuType == kind; })) {
            CustomPanelClose(static_cast<uint8_t>(*index));
        }
    };
    // The pass panel goes when no pass is current, and also once its premium is bought.
    if (!Database::Shop::Instance().BattlePass().GetCurrent() || profile.battlePass().isPremiumBought()) {
        closeKind(ShopMenuType::BattlePass);
    }
    const auto onSale = profile.actions().GetActualActionsList(Database::Shop::Instance().Actions(),
                                                               Database::BattlePass::currentServTime());
    if (onSale.empty()) CustomPanelClose<BigOffersPanelBehaviour>();
    if (profile.dailyDeals().offers.empty()) closeKind(ShopMenuType::Daily);
}

void ShopWindowBehaviour::SelfOpen() {
    ProfileInstance* current = Profile();
    // Comes before the offers are built, so that a dropped panel builds none.
    if (current) RemoveEmptyPanels(*current);
    // A section asked for at an earlier opening must not steer this one; a redirect has to be
    // requested after it.
    redirectSection.reset();
    object().SetActive(true);
    for (const Ref<ShopPanelBehaviour>& panel : ShopPanels) {
        if (!panel) continue;
        // The profile goes in first, so that it is there for InitData to read.
        panel->profile = current;
        panel->InitData();
    }
    // The window was hidden until now: its rectangles are placed first, so that the glide to the deals knows how far
    // the panels reach.
    if (Engine::UiSystem* ui = Engine::UiSystem::Of(runtime())) ui->LayoutNow();
    SetupScrollItems();
    // The first panel is only the default: the free-offer check that follows can replace the
    // target before the glide has moved anything.
    if (ScrollPanel) ScrollPanel->ScrollToPanel(0);
    if (current) RedirectIfFreeOffer(*current);
    if (shopWindowOpened.ListenerCount() > 0) shopWindowOpened.Invoke();
}

// Runs at an opening and again at each redirect; panels already listed keep their entries and are
// only measured anew.
void ShopWindowBehaviour::SetupScrollItems() {
    if (!ScrollPanel) return;
    Object& content = ScrollPanel->contentTransform ? ScrollPanel->contentTransform->object() : object();
    Engine::LayoutChildren(content);
    for (size_t n = 0; n < ShopButtons.size(); ++n) {
        const Ref<ShopMenuButtonBehaviour> button = ShopButtons[n];
        if (!button) continue;
        // Tab and panel are paired by kind, not by place. The tab's place becomes the panel's
        // number in the scroll.
        const auto index = GetPanelIndex([&](ShopPanelBehaviour& p) { return p.MenuType == button->MenuType; });
        if (!index) continue;
        ShopPanelBehaviour& panel = *ShopPanels[*index];
        ScrollPanel->AddPanelToScrollList(panel, *button, button->MenuType, static_cast<int32_t>(n));
        button->Init(panel);
        panel.SetOffersOrder();
    }
    // Ordering the offers may change what was laid out above, so the content is laid out again
    // before the positions are taken from the panels' widths.
    Engine::LayoutChildren(content);
    ScrollPanel->SetupPanelsPositions();
}

void ShopWindowBehaviour::RedirectIfFreeOffer(ProfileInstance& profile) {
    const auto& deals = profile.dailyDeals().offers;
    // Without deals there is no redirect at all, not even to the advert box, and front() below
    // needs at least one.
    if (deals.empty() || !ScrollPanel) return;
    const Database::PlayerProfileAdvertising& advertising = profile.advertising();
    // The first deal not yet taken, or a free one still to be had, leads to the daily panel.
    // Otherwise the advert box is checked: with 40 seconds left the scroll stays on the first
    // panel, with 0 it goes to the loot boxes.
    if (!deals.front().buyed || advertising.CanFreeDailyOffer()) {
        ScrollPanel->OnShopMenuButtonClick(ShopMenuType::Daily);
    } else if (profile.AdvertSecondsLeft(Database::AdvertisingType::AdvertBoxInShop) <= 0) {
        ScrollPanel->OnShopMenuButtonClick(ShopMenuType::LootBoxes);
    }
}

void ShopWindowBehaviour::RedirectToSection(RedirectMenuSection section) {
    redirectSection = section;
    CheckForRedirect();
}

void ShopWindowBehaviour::CheckForRedirect() {
    if (!redirectSection) return;
    if (firstOpenFix) {
        firstOpenFix = false;
        // Only this window's first redirect waits. The section is read when the delayed call runs,
        // so a newer request made meanwhile wins.
        Invoke(kFirstRedirectDelay, [this] { CallRedirect(); });
        return;
    }
    CallRedirect();
}

void ShopWindowBehaviour::CallRedirect() {
    // Section positions and the scroll's limits depend on the layout, so the panels are measured
    // again before anything is selected.
    SetupScrollItems();
    if (!redirectSection || !ScrollPanel) return;
    switch (*redirectSection) {
        case RedirectMenuSection::BankGems:
            if (BankPanelBehaviour* bank = GetPanelOnType<BankPanelBehaviour>()) {
                // Gems and coins share the panel of kind Coins, so only the section's position
                // tells the two redirects apart. If the bank panel was removed, the scroll stays
                // where it is.
                ScrollPanel->SelectSection(ShopMenuType::Coins, bank->GetGemsSectionPosition());
            }
            break;
        case RedirectMenuSection::BankCoins:
            if (BankPanelBehaviour* bank = GetPanelOnType<BankPanelBehaviour>()) {
                ScrollPanel->SelectSection(ShopMenuType::Coins, bank->GetCoinsSectionPosition());
            }
            break;
        case RedirectMenuSection::BankLoots:
            if (ShopLootBoxesPanelBehaviour* boxes = GetPanelOnType<ShopLootBoxesPanelBehaviour>()) {
                ScrollPanel->SelectSection(ShopMenuType::LootBoxes, boxes->GetChestSectionParent());
            }
            break;
    }
}

void ShopWindowBehaviour::OpenChild(size_t index) {
    const Ref<WindowManager> manager = WindowManager::Instance();
    // A missing manager or child only logs a warning, and the shop stays open.
    if (!manager || index >= childs_windows.size() || !childs_windows[index]) {
        Engine::Log::Warning("the shop has no child window at {} yet", index);
        return;
    }
    manager->NotWait();
    manager->OpenWindow(*childs_windows[index]);
}

void ShopWindowBehaviour::KeepBox(LootBoxViewBehaviour* box) {
    // A null box clears the one kept before, so an earlier choice cannot be opened by mistake.
    BoxToOpen = box ? Ref<LootBoxViewBehaviour>(box) : Ref<LootBoxViewBehaviour>();
}

void ShopWindowBehaviour::OpenLootBoxWindow(LootBoxViewBehaviour* boxToOpen) {
    KeepBox(boxToOpen);
    // The opening window is a full window: the shop closes first and destroys its tiles, the box's too.
    if (BoxToOpen) BoxToOpen->object().SetParent(&object(), Engine::Keep::World);
    OpenChild(kLootOpening);
}

void ShopWindowBehaviour::OpenLootBoxPopUpWindow(LootBoxViewBehaviour* boxToOpen,
                                                 const Database::BinaryMarketLoot& offer) {
    KeepBox(boxToOpen);
    if (kLootPopUp < childs_windows.size()) {
        // A child of another type gets no offer but is still opened below. The offer is set first,
        // so the pop-up has it when it opens.
        if (auto* popUp = dynamic_cast<LootBoxShopPopUpWindowBehaviour*>(childs_windows[kLootPopUp].Get())) {
            popUp->SetOffer(boxToOpen, offer, *this);
        }
    }
    OpenChild(kLootPopUp);
}

void ShopWindowBehaviour::OpenLootBoxPopUpWindow(LootBoxViewBehaviour* boxToOpen,
                                                 const Database::PlayerDailyDealsItem& item, uint16_t offerIndex,
                                                 BasicOfferBehaviour* offerBehaviour, ShopOfferClick onButtonClicked) {
    KeepBox(boxToOpen);
    if (kLootPopUp < childs_windows.size()) {
        if (auto* popUp = dynamic_cast<LootBoxShopPopUpWindowBehaviour*>(childs_windows[kLootPopUp].Get())) {
            // A daily deal also brings its index, its tile and the purchase handler, which is
            // moved into the pop-up and is not to be used here afterwards.
            popUp->SetOffer(boxToOpen, item, *this, offerIndex, offerBehaviour, std::move(onButtonClicked));
        }
    }
    OpenChild(kLootPopUp);
}

void ShopWindowBehaviour::OpenBattlePassWindow() { OpenChild(kBattlePass); }

void ShopWindowBehaviour::OpenConfirmBankPurchasePopup(const Database::BinaryBank& item, uint16_t offerIndex,
                                                       BasicOfferBehaviour* offerBehaviour,
                                                       ShopOfferClick onButtonClicked) {
    if (kConfirmation < childs_windows.size()) {
        // The cast goes from the window to an interface, so the child has to be a window that also
        // derives from ShopPurchaseConfirmation.
        if (auto* confirm = dynamic_cast<ShopPurchaseConfirmation*>(childs_windows[kConfirmation].Get())) {
            confirm->SetData(item, offerIndex, offerBehaviour, std::move(onButtonClicked));
        }
    }
    OpenChild(kConfirmation);
}

void ShopWindowBehaviour::OpenConfirmDailyPurchasePopup(const Database::PlayerDailyDealsItem& item, uint16_t offerIndex,
                                                        BasicOfferBehaviour* offerBehaviour,
                                                        ShopOfferClick onButtonClicked) {
    if (kConfirmation < childs_windows.size()) {
        if (auto* confirm = dynamic_cast<ShopPurchaseConfirmation*>(childs_windows[kConfirmation].Get())) {
            confirm->SetData(item, offerIndex, offerBehaviour, std::move(onButtonClicked));
        }
    }
    OpenChild(kConfirmation);
}

bool ShopWindowBehaviour::GetClickedBox(Ref<LootBoxViewBehaviour>& clickedBox) const {
    // The argument is overwritten even when no box is kept; it is then empty and the result is
    // false.
    clickedBox = BoxToOpen;
    return static_cast<bool>(clickedBox);
}

// Keeps one purchase until SendAnalytic; another one saved before that replaces it.
void ShopWindowBehaviour::SaveClickedData(uint16_t boughtChest, int32_t purchasePrice) {
    BoughtChest = boughtChest;
    PurchasePrice = purchasePrice;
}

void ShopWindowBehaviour::SendAnalytic() {
    // After a save of chest 12 at price 80, this reports "12" once with a count of 1 and 80 as the
    // price. A chest of 0 or a price of 0 or less is not reported.
    if (BoughtChest != 0 && PurchasePrice > 0) {
        if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
            analytics->InAppPurchase(std::to_string(BoughtChest), Engine::EnumName(InAppPurchaseType::BuyChest), 1,
                                     PurchasePrice, Engine::EnumName(CurrencyType::Hard));
        }
    }
    // Cleared even when nothing was sent, so a second call cannot report the same box again.
    BoughtChest = 0;
    PurchasePrice = 0;
}

// The kept box and the saved purchase are left alone, because the opening window asks for them
// after the shop has closed.
void ShopWindowBehaviour::SelfClose() {
    for (const Ref<ShopPanelBehaviour>& panel : ShopPanels) {
        if (panel) panel->ClearData();
    }
    if (ScrollPanel) ScrollPanel->ClearData();
    object().SetActive(false);
}

}  // namespace Tarvex::Client
