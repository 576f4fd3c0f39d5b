/*
 * Adds the arena screen's behaviour types to the engine's registry in a single pass and creates no
 * instance itself.
 */
#include "economy/arena/register_arena.h"

#include "economy/arena/arena_content.h"
#include "economy/arena/arena_list.h"
#include "economy/arena/arena_markers.h"
#include "economy/arena/arena_parts.h"
#include "economy/arena/arena_reward.h"
#include "economy/arena/arena_reward_tiles.h"
#include "economy/arena/arena_window.h"

namespace Tarvex::Client {

// A new arena behaviour needs a line of its own here and its header above, since Add takes the
// concrete type as its template argument. The registry is only borrowed for the call.
void RegisterArena(Engine::Registry& registry) {
    registry.Add<ArenaWindowBehaviour>();
    registry.Add<ArenaListBehaviour>();
    registry.Add<ArenaNestedScrollBehaviour>();
    registry.Add<ArenaContentBehaviour>();
    registry.Add<ArenaTitleContentBehaviour>();
    registry.Add<ArenaNewHeroesViewBehaviour>();
    registry.Add<ArenaHeroBehaviour>();
    registry.Add<ArenaNewCardsBehaviour>();
    registry.Add<ArenaSliderBehaviour>();
    registry.Add<ArenaRewardBehaviour>();
    registry.Add<ArenaRewardIsland>();
    registry.Add<ArenaRewardCardsBehaviour>();
    registry.Add<ArenaRewardLootBehaviour>();
    registry.Add<ArenaRewardMaterialBehaviour>();
    registry.Add<ArenaEventsPositionsBehaviour>();
    registry.Add<ArenaRatingEventBehaviour>();
}

}  // namespace Tarvex::Client
