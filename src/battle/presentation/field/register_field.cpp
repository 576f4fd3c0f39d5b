/*
 * Names the battlefield's types to the rest of the client in two separate steps: scene behaviours
 * go into the engine's registry, ECS systems into a list of types. Neither function makes an
 * instance of a behaviour or keeps state of its own.
 */
#include "battle/presentation/field/register_field.h"

#include "battle/presentation/field/battle_timer_system.h"
#include "battle/presentation/field/bridge_behaviour.h"
#include "battle/presentation/field/bridge_capture_effects.h"
#include "battle/presentation/field/camera_position.h"
#include "battle/presentation/field/entity_proxy_behaviour.h"
#include "battle/presentation/field/field_grid.h"
#include "battle/presentation/field/health_slider_behaviour.h"
#include "battle/presentation/field/health_update_system.h"
#include "battle/presentation/field/hero_damage_bar.h"
#include "battle/presentation/field/input_system.h"
#include "battle/presentation/field/minion_health_bar.h"
#include "battle/presentation/field/minion_panel.h"
#include "battle/presentation/field/mobile_input_manager.h"
#include "battle/presentation/field/static_colliders.h"
#include "battle/presentation/field/tag_spacing.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

// Some types here, such as MainCameraMoveBehaviour and FieldTileBehaviour, have no header of their
// own name among the includes and come in through a neighbour's, so an include that looks unneeded
// may still be required.
void RegisterField(Engine::Registry& registry) {
    registry.Add<StaticColliders>();
    registry.Add<TagSpacing>();
    registry.Add<EntityProxyBehaviour>();
    registry.Add<CameraPosition>();
    registry.Add<MainCameraMoveBehaviour>();
    registry.Add<MobileInputManager>();
    registry.Add<HealthSliderBehaviour>();
    registry.Add<MinionPanelManager>();
    registry.Add<HeroDamageBar>();
    registry.Add<MinionPanel>();
    registry.Add<BridgeBehaviour>();
    registry.Add<OnBridgeCapturingEffectsManager>();
    registry.Add<BridgeMultiplierBehaviour>();
    registry.Add<BridgeUIBehaviour>();
    registry.Add<Field>();
    registry.Add<GridBehaviour>();
    registry.Add<FieldTileBehaviour>();
}

// The types are appended behind whatever the list holds, with no check for duplicates: a second
// call would enter all six again. MinionDeathSystem, listed with the sync systems, names
// HealthUpdateSystem in its UpdateAfter, so the two lists belong together.
void RegisterFieldSystems(SystemTypeList& types) {
    types.push_back(SystemTypeOf<BattleTimerSystem>());
    types.push_back(SystemTypeOf<HandSystem>());
    types.push_back(SystemTypeOf<SkillStateUpdateSystem>());
    types.push_back(SystemTypeOf<HealthUpdateSystem>());
    types.push_back(SystemTypeOf<BridgeCaptureSystem>());
    types.push_back(SystemTypeOf<InputSystem>());
}

}  // namespace Tarvex::Client
