#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "client/ui/window_manager.h"
#include "data/database/shop_tables.h"
#include "data/profile/profile_records.h"
#include "economy/loot/loot_home.h"
#include "economy/shop/deals/deals_shop.h"
#include "economy/shop/shop_panel.h"
#include "economy/shop/shop_scroll.h"
#include "engine/core/event.h"
#include "widgets/loot_box_view.h"
#include "widgets/menu_windows.h"
#include "widgets/offers.h"

namespace Tarvex::Client {

class ProfileInstance;

/// A shop purchase handler: the offer's index and tile, as the tiles raise them.
using ShopOfferClick = std::function<void(uint16_t, BasicOfferBehaviour*)>;

/// The purchase confirmation (the shop's child 3) as the shop hands it the offer to confirm.
class ShopPurchaseConfirmation {
public:
    virtual ~ShopPurchaseConfirmation() = default;
    virtual void SetData(const Database::BinaryBank& item, uint16_t offerIndex, BasicOfferBehaviour* offerBehaviour,
                         ShopOfferClick onButtonClicked) = 0;
    virtual void SetData(const Database::PlayerDailyDealsItem& item, uint16_t offerIndex,
                         BasicOfferBehaviour* offerBehaviour, ShopOfferClick onButtonClicked) = 0;
};

/// The shop (child 7 of the main menu): its panels side by side in one scroll, chosen by tabs, arrows or a drag.
/// At every opening it drops for good the panels with nothing to sell, builds the others, and may glide to the
/// daily deals or the advert box on its own. It is the hub of the shop's purchase windows (child 0 the opening
/// window, 1 the battle pass, 2 the shop's loot-box pop-up, 3 the purchase confirmation) and keeps the box view a
/// purchase is about to open.
class ShopWindowBehaviour : public WindowBehaviour,
                            public ShopWindowMarker,
                            public LootBoxViewSource,
                            public DealsShop {
public:
    static constexpr size_t kLootOpening = 0, kBattlePass = 1, kLootPopUp = 2, kConfirmation = 3;
    /// The first redirect waits for the window's first layout.
    static constexpr float kFirstRedirectDelay = 0.1f;

    static void Describe(Engine::Schema<ShopWindowBehaviour>& s);

    void Init(std::function<void()> callback) override;
    /// Opens at a section of the bank or at the loot boxes.
    void RedirectToSection(RedirectMenuSection section) override;
    void OpenLootBoxWindow(LootBoxViewBehaviour* boxToOpen) override;
    void OpenLootBoxPopUpWindow(LootBoxViewBehaviour* boxToOpen, const Database::BinaryMarketLoot& offer);
    void OpenLootBoxPopUpWindow(LootBoxViewBehaviour* boxToOpen, const Database::PlayerDailyDealsItem& item,
                                uint16_t offerIndex, BasicOfferBehaviour* offerBehaviour,
                                ShopOfferClick onButtonClicked) override;
    void OpenBattlePassWindow();
    /// Opens the purchase confirmation (child 3) with a bank pack.
    void OpenConfirmBankPurchasePopup(const Database::BinaryBank& item, uint16_t offerIndex,
                                      BasicOfferBehaviour* offerBehaviour, ShopOfferClick onButtonClicked);
    /// Opens the purchase confirmation (child 3) with a daily deal.
    void OpenConfirmDailyPurchasePopup(const Database::PlayerDailyDealsItem& item, uint16_t offerIndex,
                                       BasicOfferBehaviour* offerBehaviour, ShopOfferClick onButtonClicked) override;
    bool GetClickedBox(Engine::Ref<LootBoxViewBehaviour>& clickedBox) const;
    void SaveClickedData(uint16_t boughtChest, int32_t purchasePrice);
    /// Reports a box bought for gems, then forgets it.
    void SendAnalytic();
    Engine::Ref<LootBoxViewBehaviour> GetClickedBoxView() const override { return BoxToOpen; }
    Database::LootSourceType ClickedBoxSource() const override { return Database::LootSourceType::Shop; }
    /// The opening window shows the bought box: its purchase is reported.
    void BoxTaken() override { SendAnalytic(); }
    /// Removes the first panel of exactly type T, with its tab.
    template <class T>
    void CustomPanelClose() {
        if (const std::optional<size_t> index =
                GetPanelIndex([](ShopPanelBehaviour& p) { return typeid(p) == typeid(T); })) {
            CustomPanelClose(static_cast<uint8_t>(*index));
        }
    }
    void CustomPanelClose(uint8_t index);
    /// The first panel of exactly type T; null when there is none.
    template <class T>
    T* GetPanelOnType() const {
        for (const Engine::Ref<ShopPanelBehaviour>& panel : ShopPanels) {
            if (!panel) continue;
            ShopPanelBehaviour& each = *panel;
            if (typeid(each) == typeid(T)) return static_cast<T*>(&each);
        }
        return nullptr;
    }

    /// Raised at the end of every opening of any shop window.
    static inline Engine::Event<> shopWindowOpened;

    std::vector<Engine::Ref<ShopPanelBehaviour>> ShopPanels;
    std::vector<Engine::Ref<ShopMenuButtonBehaviour>> ShopButtons;
    Engine::Ref<ShopScrollBehaviour> ScrollPanel;
    Engine::Ref<LootBoxViewBehaviour> BoxToOpen;
    uint16_t BoughtChest = 0;
    int32_t PurchasePrice = 0;

protected:
    void SelfOpen() override;
    void SelfClose() override;

private:
    ProfileInstance* Profile();
    std::optional<size_t> GetPanelIndex(const std::function<bool(ShopPanelBehaviour&)>& match) const;
    void RemoveEmptyPanels(ProfileInstance& profile);
    void SetupScrollItems();
    void RedirectIfFreeOffer(ProfileInstance& profile);
    void CheckForRedirect();
    void CallRedirect();
    /// Opens child `index`; the window before it opened a moment ago, which must not refuse it.
    void OpenChild(size_t index);
    /// Keeps the box view under this window, away from the tiles that the closing shop destroys.
    void KeepBox(LootBoxViewBehaviour* box);

    ProfileInstance* profile = nullptr;
    std::optional<RedirectMenuSection> redirectSection;
    bool firstOpenFix = true;
};

}  // namespace Tarvex::Client
