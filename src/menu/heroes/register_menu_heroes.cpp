/*
 * Adds the behaviours of the heroes menu to the caller's registry, one Add for each type, with no
 * conditions.
 */
#include "menu/heroes/register_menu_heroes.h"

#include "menu/heroes/cutscene_window.h"
#include "menu/heroes/hero_plate.h"
#include "menu/heroes/hero_window.h"
#include "menu/heroes/heroes_list.h"
#include "menu/heroes/level_up_hero.h"

namespace Tarvex::Client {

void RegisterMenuHeroes(Engine::Registry& registry) {
    registry.Add<HeroesWindowBehaviour>();
    registry.Add<HeroPanelBehaviour>();
    registry.Add<SmallHeroButtonBehaviour>();
    registry.Add<HeroesScrollBehaviour>();
    registry.Add<HeroesAlertBoxBehaviour>();
    registry.Add<HeroWindowBehaviour>();
    registry.Add<HeroWindowDownButtonsBehaviour>();
    registry.Add<HeroLvlBehaviour>();
    registry.Add<HeroArrowButtonBehaviour>();
    // The show and its animations controller are two separate behaviours that refer to each other
    // through `animationsController` and `show`, so both are registered.
    registry.Add<LevelUpHeroBehavior>();
    registry.Add<HeroLevelUpAnimationsController>();
    registry.Add<CutsceneWindowBehaviour>();
    registry.Add<CutsceneWindow>();
    registry.Add<HeroPlateBehaviour>();
}

}  // namespace Tarvex::Client
