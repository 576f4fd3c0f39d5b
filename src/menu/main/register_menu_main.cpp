/*
 * Adds the main menu's behaviour types to the engine registry that the caller passes in. Each call
 * names its type as a template argument and passes no object, so the function deals in types only
 * and keeps no state of its own.
 */
#include "menu/main/register_menu_main.h"

#include "menu/main/arena_change_show.h"
#include "menu/main/hero_message_click.h"
#include "menu/main/level_up_shake.h"
#include "menu/main/level_up_window.h"
#include "menu/main/main_background.h"
#include "menu/main/main_window.h"
#include "menu/main/menu_arenas.h"
#include "menu/main/menu_back_key.h"
#include "menu/main/menu_heroes.h"

namespace Tarvex::Client {

void RegisterMenuMain(Engine::Registry& registry) {
    // The list is written out by hand: a behaviour class added to one of the included headers is
    // not picked up here until it gets its own Add line.
    registry.Add<MainWindowBehaviour>();
    registry.Add<MainBGBehaviour>();
    registry.Add<MenuAnimationsBehaviour>();
    registry.Add<MainGiftBehaviour>();
    registry.Add<MainScrollBinder>();
    registry.Add<MenuBackKeyBehaviour>();
    registry.Add<MenuArenasBehaviour>();
    registry.Add<MenuArenaBehaviour>();
    registry.Add<MainMenuArenaChangeBehaviour>();
    registry.Add<LevelUpWindowBehaviour>();
    registry.Add<LevelUpWindowContentBehaviour>();
    registry.Add<LevelUpWindowAnimationsController>();
    registry.Add<MenuHeroesBehaviour>();
    registry.Add<MenuHeroModelBehaviour>();
    registry.Add<RotateHeroBehaviour>();
    registry.Add<RirudavaMenuBehaviour>();
    registry.Add<LevelUpParticleShakeController>();
    registry.Add<OnHeroMessageClickBehaviour>();
}

}  // namespace Tarvex::Client
