/*
 * Enters each loot behaviour type in the registry passed in, one Add per type in a single call; it
 * keeps no state of its own and relies on the three loot headers for the complete types.
 */
#include "economy/loot/register_loot.h"

#include "economy/loot/loot_box_slots.h"
#include "economy/loot/loot_pop_up.h"
#include "economy/loot/loot_window.h"

namespace Tarvex::Client {

void RegisterLoot(Engine::Registry& registry) {
    registry.Add<LootBoxesBehaviour>();
    registry.Add<LootBoxBehaviour>();
    registry.Add<LootBoxPopUpWindowBehaviour>();
    registry.Add<LootBoxPopUpDataBehaviour>();
    registry.Add<LootSlotBeahaviour>();
    registry.Add<LootCardPopUpBehaviour>();
    registry.Add<BoxTimeSkipBehaviour>();
    registry.Add<LootBoxWindowBehaviour>();
    registry.Add<LootGridBehaviour>();
    registry.Add<LootCardBehaviour>();
}

}  // namespace Tarvex::Client
