/*
 * Adds the skill menu's behaviour types to the registry passed in, including both classes of the
 * upgrade show; a new behaviour class needs its own Add line here.
 */
#include "menu/skills/register_menu_skills.h"

#include "menu/skills/skill_upgrade.h"
#include "menu/skills/skill_views.h"

namespace Tarvex::Client {

void RegisterMenuSkills(Engine::Registry& registry) {
    registry.Add<SkillViewBehaviour>();
    registry.Add<SkillParametrBehavior>();
    registry.Add<ShortInfoSkillView>();
    registry.Add<HeroWindowSkillItemBehaviour>();
    registry.Add<FullSkillInfoBehavior>();
    registry.Add<SkillWindowBehaviour>();
    registry.Add<SkillUpgradeBehaviour>();
    registry.Add<SkillUpgradeNimationsController>();
}

}  // namespace Tarvex::Client
