/*
 * Passes one registry through the register functions of the engine, the showcase and the client's
 * layers, in that order. GameHost calls this while it is being built, right after making the
 * runtime that owns the registry and before the templates get their source. Each host has its own
 * runtime, so the whole list runs again for every new host.
 */
#include "app/app/register_all.h"

#include "app/showcase/showcase.h"
#include "battle/interface/hud/register_hud.h"
#include "battle/interface/placement/register_placement.h"
#include "battle/interface/screens/register_screens.h"
#include "battle/interface/skills/register_skills.h"
#include "battle/presentation/effects/register_effects.h"
#include "battle/presentation/field/register_field.h"
#include "battle/presentation/units/register_units.h"
#include "client/app/register_app.h"
#include "client/audio/register_audio.h"
#include "client/battle_result/register_battle_result.h"
#include "client/ui/register_client_ui.h"
#include "economy/arena/register_arena.h"
#include "economy/loot/register_loot.h"
#include "economy/pass/register_pass.h"
#include "economy/shop/deals/register_deals.h"
#include "economy/shop/register_shop.h"
#include "economy/top_panel/register_top_panel.h"
#include "economy/windows/register_windows.h"
#include "engine/animation/register_animation.h"
#include "engine/particles/register_particles.h"
#include "engine/physics/collider.h"
#include "engine/render/graphics.h"
#include "engine/ui/register_ui.h"
#include "menu/cards/register_menu_cards.h"
#include "menu/decks/register_menu_decks.h"
#include "menu/heroes/register_menu_heroes.h"
#include "menu/main/register_menu_main.h"
#include "menu/skills/register_menu_skills.h"
#include "services/register_services_ui.h"
#include "tutorial/register_tutorial.h"
#include "widgets/register_widgets.h"

namespace Tarvex::App {

void RegisterAll(Engine::Registry& registry) {
    // The engine's own groups go first, ahead of the game classes that are built on them.
    Engine::RegisterRender(registry);
    Engine::RegisterPhysics(registry);
    Engine::RegisterUi(registry);
    Engine::RegisterAnimation(registry);
    Engine::RegisterParticles(registry);
    RegisterShowcase(registry);
    // This list covers classes that content names. The systems of the client world are registered
    // separately, in StartClient, through functions with similar names such as RegisterAppSystems.
    // A layer that has both kinds needs a call in both places.
    Client::RegisterAppBehaviours(registry);
    Client::RegisterAudio(registry);
    Client::RegisterClientUi(registry);
    Client::RegisterServicesUi(registry);
    Client::RegisterBattleResult(registry);
    Client::RegisterWidgets(registry);
    Client::RegisterField(registry);
    Client::RegisterHud(registry);
    Client::RegisterTopPanel(registry);
    Client::RegisterLoot(registry);
    Client::RegisterPass(registry);
    Client::RegisterShop(registry);
    Client::RegisterMetaWindows(registry);
    Client::RegisterDeals(registry);
    Client::RegisterArena(registry);
    Client::RegisterMenuMain(registry);
    Client::RegisterMenuCards(registry);
    Client::RegisterMenuDecks(registry);
    Client::RegisterMenuHeroes(registry);
    Client::RegisterMenuSkills(registry);
    Client::RegisterPlacement(registry);
    Client::RegisterScreens(registry);
    Client::RegisterSkills(registry);
    // Units and effects follow the same split: their behaviours are registered here, their systems
    // through RegisterUnitSystems and RegisterEffectSystems at client start.
    Client::RegisterUnitBehaviours(registry);
    Client::RegisterEffectBehaviours(registry);
    Client::RegisterTutorial(registry);
}

}  // namespace Tarvex::App
