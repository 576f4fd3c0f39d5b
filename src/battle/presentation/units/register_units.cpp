/*
 * Enters the unit view's systems and behaviours into the two collections that the caller passes
 * in. One function appends system types to a list, the other adds behaviour types to the scene
 * registry. They share no state, so neither call depends on the other.
 */
#include "battle/presentation/units/register_units.h"

#include "battle/presentation/units/agro_radius_system.h"
#include "battle/presentation/units/init_extensions.h"
#include "battle/presentation/units/minion_binding_system.h"
#include "battle/presentation/units/minion_init_behaviour.h"
#include "battle/presentation/units/minion_materials_behaviour.h"
#include "battle/presentation/units/minion_state_systems.h"
#include "battle/presentation/units/minion_transform_systems.h"
#include "battle/presentation/units/minion_visualization_system.h"
#include "battle/presentation/units/object_pools.h"
#include "battle/presentation/units/skill_stealth_system.h"
#include "battle/presentation/units/unit_state_effects.h"
#include "engine/scene/registry.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

// Appends to whatever the list already holds and looks for no duplicates, so a second call with
// the same list would enter each type twice.
void RegisterUnitSystems(SystemTypeList& types) {
    types.push_back(SystemTypeOf<MinionGameObjectInitializationSystem>());
    types.push_back(SystemTypeOf<MinionVisualizationSystem>());
    types.push_back(SystemTypeOf<MinionStateSpawningSystem>());
    types.push_back(SystemTypeOf<MinionStateWaitingSystem>());
    types.push_back(SystemTypeOf<MinionStateNavigateSystem>());
    types.push_back(SystemTypeOf<MinionStateParalizeSystem>());
    types.push_back(SystemTypeOf<MinionStateDeathSystem>());
    types.push_back(SystemTypeOf<MinionStateSkillsSystem>());
    types.push_back(SystemTypeOf<MinionStateCelebratingSystem>());
    types.push_back(SystemTypeOf<MinionStateAttackSystem>());
    types.push_back(SystemTypeOf<MinionStateChargeSystem>());
    types.push_back(SystemTypeOf<MinionTransformSystem>());
    types.push_back(SystemTypeOf<EffectTransformSystem>());
    types.push_back(SystemTypeOf<WaveTransformSystem>());
    types.push_back(SystemTypeOf<SkillStealthSystem>());
    types.push_back(SystemTypeOf<BattleCardAgroRadiusSystem>());
}

void RegisterUnitBehaviours(Engine::Registry& registry) {
    // ObjectPooler refers to its unit and effect pools through ObjectsPool fields, and BackToPool
    // sits on the effect pool's copies, so these three types go together.
    registry.Add<ObjectPooler>();
    registry.Add<ObjectsPool>();
    registry.Add<BackToPool>();
    registry.Add<InitBehaviour>();
    registry.Add<MinionInitBehaviour>();
    registry.Add<BombTowerInitBehaviour>();
    registry.Add<TrapInitBehaviour>();
    registry.Add<WitchBehaviour>();
    registry.Add<TeamColorBehaviour>();
    registry.Add<ComplexUnit>();
    registry.Add<MinionMaterialsBehaviour>();
    registry.Add<GoblinCatapultMaterialsBehaviour>();
    registry.Add<GolemBehaviour>();
    registry.Add<CentaurRacingScript>();
    registry.Add<TurtleReflectEffectBehaviour>();
    // FrostAuraScript gathers the units near it in the FrostAuraField instance and lights nothing
    // when there is none, so the two types belong together.
    registry.Add<FrostAuraField>();
    registry.Add<FrostAuraScript>();
    registry.Add<AssasinBehaviour>();
    registry.Add<ConnectedUnitBehaviour>();
}

}  // namespace Tarvex::Client
