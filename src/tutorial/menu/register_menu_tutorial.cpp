/*
 * Adds the menu tutorial's component types to the registry it is given and keeps no state of its
 * own.
 */
#include "tutorial/menu/register_menu_tutorial.h"

#include "tutorial/menu/arena_name_steps.h"
#include "tutorial/menu/battle_steps.h"
#include "tutorial/menu/loot_box_steps.h"
#include "tutorial/menu/menu_tutorial_pointer.h"
#include "tutorial/menu/on_tutorial_hide.h"
#include "tutorial/menu/soft_tutorial_manager.h"

namespace Tarvex::Client {

void RegisterMenuTutorial(Engine::Registry& registry) {
    registry.Add<SoftTutorialManager>();
    registry.Add<MenuTutorialPointerBehaviour>();
    registry.Add<OnTutorialHideBehaviour>();
    // SoftTutorialBehaviour::Name asks the runtime's registry for a step's type to get its log
    // name, and uses a general name when it gets none.
    registry.Add<StartBattle>();
    registry.Add<StartBattleBlick>();
    registry.Add<UpgradeYourTroopsSoftTutorial>();
    registry.Add<UnlockTutorialLootbox>();
    registry.Add<OpenTutorialLootbox>();
    registry.Add<ButtonUnlockLootbox>();
    registry.Add<TakeArenaRewardSoftTutorial>();
    registry.Add<EnterName>();
}

}  // namespace Tarvex::Client
