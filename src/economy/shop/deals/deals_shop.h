#pragma once

#include <cstdint>
#include <functional>

#include "data/profile/profile_records.h"
#include "widgets/menu_windows.h"

namespace Tarvex::Client {

class BasicOfferBehaviour;
class LootBoxViewBehaviour;

/// What the daily deals panel asks of the shop window that holds it.
class DealsShop {
public:
    using Purchase = std::function<void(uint16_t, BasicOfferBehaviour*)>;

    virtual ~DealsShop() = default;
    /// The confirmation pop-up for a currency or card deal; `buy` runs when the player confirms.
    virtual void OpenConfirmDailyPurchasePopup(const Database::PlayerDailyDealsItem& item, uint16_t index,
                                               BasicOfferBehaviour* offer, Purchase buy) = 0;
    /// The shop's loot-box pop-up for a box deal, showing `box`; `buy` runs when the player buys.
    virtual void OpenLootBoxPopUpWindow(LootBoxViewBehaviour* box, const Database::PlayerDailyDealsItem& item,
                                        uint16_t index, BasicOfferBehaviour* offer, Purchase buy) = 0;
    /// The opening window on a bought box.
    virtual void OpenLootBoxWindow(LootBoxViewBehaviour* box) = 0;
    virtual void RedirectToSection(RedirectMenuSection section) = 0;
};

}  // namespace Tarvex::Client
