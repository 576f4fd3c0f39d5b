#include "battle/interface/skills/tutorial_skill_row.h"

#include "battle/interface/screens/battle_instance_interface.h"
#include "engine/scene/object.h"

namespace Tarvex::Client {

void TutorialSkillRowBehaviour::Awake() {
    if (row) row->SetActive(false);
    for (const Engine::Ref<BattleSkillBehaviour>& skill : touchSkills) {
        if (skill) skill->object().SetActive(false);
    }
}

void TutorialSkillRowBehaviour::Update() {
    const Engine::Ref<BattleInstanceInterface> root = BattleInstanceInterface::Instance();
    if (!root) return;
    const std::optional<Database::BattleInstance> battle = root->Battle();
    if (!battle || !battle->isTutorial) return;
    if (!initialised_) {
        const auto& skills = root->HeroSkills();
        if (!skills) return;
        Init(*battle, skills->first, skills->second);
    }
    // In a sandbox the timer does not hold a use back: the buttons show ready.
    for (const Engine::Ref<BattleSkillDragBehaviour>& skill : dragSkills) {
        if (skill && skill->object().activeInHierarchy()) skill->UpdateSkill(0, 0, 1, battle->status);
    }
}

void TutorialSkillRowBehaviour::Init(const Database::BattleInstance& battle, const Database::BinarySkill& first,
                                     const Database::BinarySkill& second) {
    initialised_ = true;
    if (row) row->SetActive(true);
    const Database::BinarySkill* records[] = {&first, &second};
    for (size_t index = 0; index < dragSkills.size(); ++index) {
        BattleSkillDragBehaviour* skill = dragSkills[index].Get();
        if (!skill) continue;
        skill->SkillIndex(static_cast<int>(index));
        skill->object().SetActive(battle.isSandbox && index < 2);
        if (index < 2) skill->InitSkillView(*records[index]);
    }
    for (size_t index = 0; index < touchSkills.size(); ++index) {
        BattleSkillBehaviour* skill = touchSkills[index].Get();
        if (!skill) continue;
        skill->_index = static_cast<uint8_t>(index);
        if (index >= 2) continue;
        // A button wakes once shown: it takes its record awake, then waits hidden for its step.
        skill->object().SetActive(true);
        skill->InitSkillView(*records[index]);
        skill->object().SetActive(false);
    }
}

}  // namespace Tarvex::Client
