/*
 * Adds BattleDataContainer to the registry the caller passes in, and keeps no state itself.
 */
#include "client/battle_result/register_battle_result.h"

#include "client/battle_result/battle_data_container.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

void RegisterBattleResult(Engine::Registry& registry) { registry.Add<BattleDataContainer>(); }

}  // namespace Tarvex::Client
