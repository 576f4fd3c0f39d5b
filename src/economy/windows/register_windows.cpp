/*
 * Adds the purchase, name, settings and daily windows to a scene registry, together with the
 * smaller behaviours they are built from.
 */
#include "economy/windows/register_windows.h"

#include "economy/windows/confirm_purchase.h"
#include "economy/windows/meta_windows.h"
#include "economy/windows/name_window.h"
#include "economy/windows/not_enough_coins.h"
#include "economy/windows/settings_window.h"

namespace Tarvex::Client {

// Each type is named explicitly, so a new behaviour for these windows needs its own line here and
// the header that defines it included above.
void RegisterMetaWindows(Engine::Registry& registry) {
    registry.Add<ConfirmPurchasePopUpBehaviour>();
    registry.Add<ConfirmPurchaseCardBehaviour>();
    registry.Add<ConfirmPurchaseCurrencyBehaviour>();
    registry.Add<NotEnoughCoinsWindowBehaviour>();
    registry.Add<NameWindowBehaviour>();
    registry.Add<SettingsWindowBehaviour>();
    registry.Add<SettingsToggleButtonBehaviour>();
    registry.Add<DropDownHandler>();
    registry.Add<AfterUpdateVersionRewardWindowBeh>();
    registry.Add<DaylicsWindowBehaviour>();
    registry.Add<QuestBehaviour>();
}

}  // namespace Tarvex::Client
