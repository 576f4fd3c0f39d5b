#include "battle/interface/skills/register_skills.h"

#include "battle/interface/skills/battle_skill_drag_behaviour.h"
#include "battle/interface/skills/battle_skill_view_behaviour.h"
#include "battle/interface/skills/drag_previews.h"
#include "battle/interface/skills/sandbox_skills.h"
#include "engine/scene/registry.h"

namespace Tarvex::Client {

void RegisterSkills(Engine::Registry& registry) {
    registry.Add<BattleSkillDragBehaviour>();
    registry.Add<BattleSkillViewBehaviour>();
    registry.Add<SandboxSkillsListBehaviour>();
    registry.Add<SkillsPositionsBehaviour>();
    registry.Add<DragRadiusScale>();
    registry.Add<ZuvAduTrapDragBehaviour>();
    registry.Add<ZuvAduBloodyRazorDragBehaviour>();
    registry.Add<IrvaTotemsDragBehavior>();
    registry.Add<IrvaTsunamyDragBehaviour>();
    registry.Add<MerisTouchOfDeathDragBehaviour>();
}

}  // namespace Tarvex::Client
