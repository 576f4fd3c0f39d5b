/*
 * Adds the behaviours of the battle pass window, levels, reward items, shop panel and menu button
 * to the registry that the caller passes in.
 */
#include "economy/pass/register_pass.h"

#include "economy/pass/battle_pass_button.h"
#include "economy/pass/battle_pass_items.h"
#include "economy/pass/battle_pass_level.h"
#include "economy/pass/battle_pass_shop.h"
#include "economy/pass/battle_pass_window.h"

namespace Tarvex::Client {

void RegisterPass(Engine::Registry& registry) {
    // One Add for each behaviour type. The list is written by hand, so a new behaviour in one of
    // the included headers is not registered until it gets its own line here. Nothing is kept
    // after the call, as the registry belongs to the caller.
    registry.Add<BattlePassWindowBehaviour>();
    registry.Add<BattlePassContentBehaviour>();
    registry.Add<BattlePassScrollContentBehaviour>();
    registry.Add<BattlePassSliderBehaviour>();
    registry.Add<BattlePassTopPanelBehaviour>();
    registry.Add<BattlePassPremiumPassPanelBehaviour>();
    registry.Add<BattlePassLevelBehaviour>();
    registry.Add<BattlePassBasicRewardBehaviour>();
    registry.Add<BattlePassPremiumRewardBehaviour>();
    registry.Add<BattlePassCurrencyRewardItemBehaviour>();
    registry.Add<BattlePassCardRewardItemBehaviour>();
    registry.Add<BattlePassLootBoxItemBehaviour>();
    registry.Add<BattlePassPanelBehaviour>();
    registry.Add<BattlePassOfferBehaviour>();
    registry.Add<BattlePassButtonBehaviour>();
}

}  // namespace Tarvex::Client
