/*
 * Hands the behaviour types of the battle's skill interface to the registry it is given, one Add
 * for each type, and keeps no state of its own. The header only forward declares the registry, so
 * its full definition is included here, where the Add template is called. Includes and calls do
 * not pair one to one: sandbox_skills.h supplies both SandboxSkillsListBehaviour and
 * SkillsPositionsBehaviour.
 */
#include "battle/interface/skills/register_skills.h"

#include "battle/interface/skills/arena_zones.h"
#include "battle/interface/skills/battle_skill_behaviour.h"
#include "battle/interface/skills/battle_skill_drag_behaviour.h"
#include "battle/interface/skills/battle_skill_view_behaviour.h"
#include "battle/interface/skills/drag_previews.h"
#include "battle/interface/skills/sandbox_skills.h"
#include "battle/interface/skills/speed_up_arrow.h"
#include "battle/interface/skills/tutorial_skill_row.h"
#include "engine/scene/registry.h"

namespace Tarvex::Client {

void RegisterSkills(Engine::Registry& registry) {
    registry.Add<BattleSkillDragBehaviour>();
    registry.Add<BattleSkillBehaviour>();
    registry.Add<BattleSkillViewBehaviour>();
    registry.Add<SandboxSkillsListBehaviour>();
    registry.Add<SkillsPositionsBehaviour>();
    registry.Add<TutorialSkillRowBehaviour>();
    registry.Add<DragRadiusScale>();
    registry.Add<ZuvAduTrapDragBehaviour>();
    registry.Add<ZuvAduBloodyRazorDragBehaviour>();
    registry.Add<IrvaTotemsDragBehavior>();
    registry.Add<IrvaTsunamyDragBehaviour>();
    registry.Add<MerisTouchOfDeathDragBehaviour>();
    registry.Add<MagmaBallDragBehavior>();
    registry.Add<PiercingArrowDragBehaviour>();
    registry.Add<ArenaZonesBehaviour>();
    registry.Add<SpeedUpSkilArrowController>();
}

}  // namespace Tarvex::Client
